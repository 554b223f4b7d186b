/*
 * Runs one analysis from the exam check to the commit and gives the counting code its helpers.
 * RunItemAnalysis empties the target table, opens the results, lets the caller's count function
 * build the rows and stores them. That function usually walks the results with ForEachStudent, and
 * the two small converters turn stored texts into numbers it can index with.
 */
#include "analysis/analysis_run.h"

#include <cmath>
#include <limits>

#include "data/exam_tables.h"
#include "text/numbers.h"
#include "text/system_reason.h"

namespace analysis {
namespace {

// The index Kitap of the working recordset, then the exam's results table into resultsRs; false
// when either fails, whatever the cause (in practice: the exam has not been evaluated).
bool OpenResults(app::AppState& state, const AnalysisTarget& target) {
  // Closed first, so that a failed open does not leave the results of an earlier exam in
  // resultsRs.
  state.resultsRs.Close();
  try {
    target.table.SetIndex("Kitap");
    state.resultsRs = target.db.OpenTable(data::ResultTableName(target.examNo));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool RunItemAnalysis(app::AppState& state, app::RunDialogs& dialogs, const AnalysisTarget& target,
                     const CountRows& count) {
  if (target.examNo.empty()) {
    dialogs.Message(kNoExamNumberMessage);
    return false;
  }
  try {
    data::Transaction transaction(target.db);
    target.db.DeleteAllRows(target.tableName);
    if (!OpenResults(state, target)) {
      transaction.Commit();
      dialogs.Message(kNotEvaluatedMessage);
      return false;
    }
    // Counting ends before the appender is opened. An exception from either step leaves the try
    // block and ends the transaction before the handler shows its message, so the message can say
    // that nothing was changed.
    const AnalysisRows rows = count(state.resultsRs);
    data::RowAppender table = target.db.OpenAppender(target.tableName);
    StoreRows(table, rows.Rows());
    transaction.Commit();
    return true;
  } catch (const std::exception& error) {
    dialogs.Message(text::UnchangedFailureMessage(kAnalysisWork, error));
    return false;
  }
}

void ForEachStudent(data::Recordset& results, const std::vector<const char*>& fields,
                    const app::ProgressCallback& progress,
                    const std::function<void(const std::vector<data::Value>& row)>& visit) {
  const long total = results.RecordCount();
  if (total < 1) return;
  std::vector<int> positions;
  for (const char* field : fields) positions.push_back(results.FieldPosition(field));
  // One buffer serves all rows: visit must copy whatever it wants to keep past its call.
  std::vector<data::Value> row(fields.size());
  progress(0, static_cast<double>(total));
  double done = 0;
  for (results.MoveFirst(); !results.Eof(); results.MoveNext()) {
    progress(++done, static_cast<double>(total));
    for (size_t f = 0; f < positions.size(); ++f) row[f] = results.Field(positions[f]);
    visit(row);
  }
}

int QuestionPositions(const std::string& countText) {
  const double value = text::ReadLeadingNumber(countText);
  // Written as a negation so that a NaN gives 0 too.
  if (!(value > 0)) return 0;
  // The limit is applied before the cast, which keeps the cast in range: 12.7 gives 12, 40000
  // gives 32767.
  return static_cast<int>(std::min(std::floor(value), static_cast<double>(std::numeric_limits<std::int16_t>::max())));
}

int BookletOfLetter(std::string_view letter) {
  return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'E' ? letter[0] - 'A' + 1 : 0;
}

}  // namespace analysis
