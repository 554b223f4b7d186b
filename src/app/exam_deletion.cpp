#include "app/exam_deletion.h"

#include "app/exam_context.h"
#include "data/exam_tables.h"
#include "data/names.h"
#include "text/turkish.h"
#include "text/system_reason.h"

namespace app {

const std::string kRefusedCurrentMessage =
    std::string("Şu an aktif olan dosyayı silmeye çalıştınız.") + kLineBreak + "Sınav No Değiştirdikten sonra deneyiniz.";

namespace {

// Deletes every row of the exam in `table` (matched as the look-ups match: without regard to case
// and trailing blanks). A table an older database lacks holds nothing to delete.
bool DeleteRowsOf(data::Database& db, std::string_view table, const std::string& number) {
  if (!db.HasTable(table)) return false;
  data::Recordset rows = db.OpenTable(table);
  const std::vector<data::Criterion> ofExam = {{"s_no", data::Criterion::Op::Equals, data::Value(number)}};
  bool deleted = false;
  for (rows.FindFirst(ofExam); !rows.NoMatch(); rows.FindFirst(ofExam)) {
    rows.Delete();
    deleted = true;
  }
  return deleted;
}

bool DropIfPresent(AppState& state, data::Database& db, const std::string& table) {
  if (!db.HasTable(table)) return false;
  if (state.resultsRs.IsOpen() && text::TurkishEquals(state.resultsRs.TableName(), table)) state.resultsRs.Close();
  db.DropTable(table);
  return true;
}

DeletionOutcome DeleteFacultyExam(AppState& state, const std::string& number) {
  if (!SeekExamRow(state.recordsets.sabitRs, number)) return DeletionOutcome::NothingFound;
  // Both files in their own transaction; sinav.mdb commits first, so a failure before the last
  // commit leaves both as they were.
  data::Transaction dbsWork(state.dbsDb);
  DeleteRowsOf(state.dbsDb, "PuanTablo", number);
  data::Transaction sinavWork(state.sinavDb);
  DropIfPresent(state, state.sinavDb, data::ResultTableName(number));
  DropIfPresent(state, state.sinavDb, data::PracticalTableName(number));
  for (const char* table : {"Cevap", "sabit2", "sabit3", "Sorular", "sabit"})
    DeleteRowsOf(state.sinavDb, table, number);
  sinavWork.Commit();
  dbsWork.Commit();
  return DeletionOutcome::Deleted;
}

DeletionOutcome DeleteVocationalExam(AppState& state, const std::string& number) {
  bool found = SeekExamRow(state.recordsets.dbsSabitRs, number);
  data::Transaction work(state.dbsDb);
  if (found)
    for (const char* table : {"Cevap", "sabit"}) DeleteRowsOf(state.dbsDb, table, number);
  // The results table goes also when the exam has no constants row.
  bool dropped = DropIfPresent(state, state.dbsDb, data::ResultTableName(number));
  work.Commit();
  return found || dropped ? DeletionOutcome::Deleted : DeletionOutcome::NothingFound;
}

}  // namespace

DeletionResult DeleteExam(AppState& state, Mode mode, std::string_view typedText) {
  const std::string number(text::Trim(typedText));
  if (number.empty()) return {DeletionOutcome::Empty, ""};
  // Only an exam number names a table to drop: "genel" never reaches ossgenel.
  if (!data::IsValidExamNumber(number)) return {DeletionOutcome::InvalidNumber, kInvalidExamNumberMessage};
  const std::string& current = CurrentExamNumber(state.context, mode);
  // Compared as the look-up compares ("000a" is the current "000A") and as table names compare
  // ("000i" names the tables of the current "000I").
  if (!current.empty() && (text::TurkishEquals(number, current) ||
                           data::NamesEqual(number, text::TrimRight(current))))
    return {DeletionOutcome::RefusedCurrent, kRefusedCurrentMessage};
  try {
    DeletionOutcome outcome =
        mode == Mode::Faculty ? DeleteFacultyExam(state, number) : DeleteVocationalExam(state, number);
    return {outcome, ""};
  } catch (const std::exception& e) {
    return {DeletionOutcome::Failed, "Sınav silinemedi, hiçbir şey değişmedi: " + text::ExceptionReason(e)};
  }
}

}  // namespace app
