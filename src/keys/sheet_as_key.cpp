/*
 * Stores the answers of a sheet on screen as the key of one booklet, adding the exam's row if it
 * is lacking. The booklet and the current exam are checked before the database is touched, and the
 * held copy is refreshed after the commit.
 */
#include "keys/sheet_as_key.h"

#include "data/database.h"
#include "keys/answer_key_string.h"
#include "keys/key_row.h"
#include "text/system_reason.h"

namespace keys {

SheetKeyResult StoreSheetAsKey(app::AppState& state, app::Mode mode, const std::string& booklet,
                               const std::vector<std::string>& answerRows) {
  SheetKeyResult result;
  const int bookletNumber = BookletNumber(booklet);
  if (bookletNumber == 0) return result;
  if (app::CurrentExamNumber(state.context, mode).empty()) {
    result.outcome = SheetKeyOutcome::NoExam;
    result.message = kNoExamChosenMessage;
    return result;
  }
  // The transaction must run on the database that holds the mode's key table, or it would not
  // cover the writes below.
  data::Database& db = mode == app::Mode::Faculty ? state.sinavDb : state.dbsDb;
  const std::string key = JoinKeyRows(answerRows);
  try {
    {
      // The added row and its key are stored together or not at all.
      data::Transaction transaction(db);
      // Found or added, the row is current afterwards, as WriteBookletField needs.
      EnsureKeyRow(state, mode);
      WriteBookletField(KeyRecordset(state, mode), bookletNumber, key);
      transaction.Commit();
    }
    // Set before the refresh, so an error there still reports the key as stored.
    result.outcome = SheetKeyOutcome::Stored;
    RefreshHeldKey(state, mode, bookletNumber, key);
  } catch (const std::exception& e) {
    if (result.outcome != SheetKeyOutcome::Stored) result.outcome = SheetKeyOutcome::Failed;
    result.message = text::ExceptionReason(e);
  }
  return result;
}

std::string SheetKeyPromptPrefix() { return std::string(kSheetKeyAssignedMessage) + app::kLineBreak; }

}  // namespace keys
