// The vocational question analysis: every student in the table's own order into the rows of his
// booklet letter as stored, then the percentages over the students of that letter.
#include <map>

#include "analysis/analysis_run.h"
#include "analysis/block_counting.h"
#include "analysis/item_analysis.h"

namespace analysis {

bool ComputeVocationalItemAnalysis(app::AppState& state, app::RunDialogs& dialogs,
                                   const app::ProgressCallback& progress) {
  const app::ExamContext& context = state.context;
  const AnalysisTarget target{state.dbsDb, state.recordsets.dbsFrekansRs, "Frekans", context.currentVocationalExamNo};
  return RunItemAnalysis(state, dialogs, target, [&](data::Recordset& results) {
    BlockCounting counting(context.vocationalAnswerKeys, {context.vocationalCourseName},
                           QuestionPositions(context.vocationalQuestionCount));
    std::map<std::string, long> students;  // by booklet letter exactly
    ForEachStudent(results, {"E_KT", "E_CEVSOS"}, progress, [&](const std::vector<data::Value>& row) {
      if (row[0].IsEmpty()) return;
      const std::string booklet = row[0].AsText();
      ++students[booklet];
      if (booklet != " ") counting.Count(booklet, std::nullopt, row[1].AsText());
    });
    dialogs.SetStatus(kPercentagesStatus);
    for (AnalysisRow& row : counting.Rows().Rows()) SetPercentages(row, students[row.booklet], false);
    return std::move(counting.Rows());
  });
}

}  // namespace analysis
