/*
 * Finds the exam's row in the key recordset of the mode, reads or writes one booklet field of it,
 * and copies a stored key into what the program holds. The functions share the recordset's current
 * position: FindKeyRow or EnsureKeyRow must have made the row current before WriteBookletField
 * edits it.
 */
#include "keys/key_row.h"

#include "data/database.h"
#include "keys/answer_key_string.h"

namespace keys {
namespace {

// Turns booklet 1 to 5 into index 0 to 4; the range is not checked, so callers must keep to it.
std::size_t Slot(int booklet) { return static_cast<std::size_t>(booklet - 1); }

// Expects an Edit or AddNew already begun. A failed update is cancelled, so the shared recordset
// is not left in the middle of an edit, and the error goes on to the caller.
void UpdateOrCancel(data::Recordset& rs) {
  try {
    rs.Update();
  } catch (...) {
    rs.CancelUpdate();
    throw;
  }
}

}  // namespace

data::Recordset& KeyRecordset(app::AppState& state, app::Mode mode) {
  return mode == app::Mode::Faculty ? state.recordsets.cevapRs : state.recordsets.dbsCevapRs;
}

bool FindKeyRow(app::AppState& state, app::Mode mode) {
  const std::string& number = app::CurrentExamNumber(state.context, mode);
  if (number.empty()) return false;
  data::Recordset& rs = KeyRecordset(state, mode);
  if (rs.RecordCount() == 0) return false;
  rs.MoveFirst();
  rs.FindFirst({{"s_no", data::Criterion::Op::Equals, data::Value(number)}});
  return !rs.NoMatch();
}

bool EnsureKeyRow(app::AppState& state, app::Mode mode) {
  if (FindKeyRow(state, mode)) return false;
  data::Recordset& rs = KeyRecordset(state, mode);
  rs.AddNew();
  rs.SetField("s_no", data::Value(app::CurrentExamNumber(state.context, mode)));
  UpdateOrCancel(rs);
  // Makes the added row the current one, so that a following WriteBookletField edits it and not
  // the row that was current before.
  rs.SetBookmark(rs.LastModified());
  return true;
}

std::optional<std::vector<std::string>> LoadBookletKeyRows(app::AppState& state, app::Mode mode, int booklet) {
  if (!FindKeyRow(state, mode)) return std::nullopt;
  return SplitKeyRows(KeyRecordset(state, mode).Field(kKeyFields[Slot(booklet)]), KeyRowCount(mode));
}

void WriteBookletField(data::Recordset& keyRow, int booklet, const std::string& key) {
  keyRow.Edit();
  keyRow.SetField(kKeyFields[Slot(booklet)], data::Value(key));
  UpdateOrCancel(keyRow);
}

void RefreshHeldKey(app::AppState& state, app::Mode mode, int booklet, const std::string& key) {
  if (mode == app::Mode::Vocational) {
    state.context.vocationalAnswerKeys[Slot(booklet)] = key;
    return;
  }
  state.context.answerKeys[Slot(booklet)] = key;
  data::Recordset& firstRow = state.recordsets.gecicicevapRs;
  if (!firstRow.IsOpen() || firstRow.RecordCount() == 0) return;
  firstRow.MoveFirst();
  WriteBookletField(firstRow, booklet, key);
}

bool StoreBookletKey(app::AppState& state, app::Mode mode, int booklet, const std::vector<std::string>& rows) {
  if (!FindKeyRow(state, mode)) return false;
  const std::string key = JoinKeyRows(rows);
  // The write comes first: if it throws, the held key keeps its old value.
  WriteBookletField(KeyRecordset(state, mode), booklet, key);
  RefreshHeldKey(state, mode, booklet, key);
  return true;
}

}  // namespace keys
