// The two entry stops of every analysis run and what its table holds after each.
#include "analysis/analysis_fixture.h"
#include "analysis/analysis_run.h"
#include "analysis/group_item_analysis.h"
#include "analysis/item_analysis.h"

namespace analysistest {
namespace {

// Puts the four analysis entry points through one test body, so each row of the table has to name
// the function, the mode that picks its database and exam number, and the table it fills. For each
// entry the test adds an old row, runs without an exam number, then restores the number and runs
// again with no results table. Both calls return false with one message, but only the second
// removes the old row.
struct RunCase {
  const char* name;
  bool (*run)(app::AppState&, app::RunDialogs&, const app::ProgressCallback&);
  bool vocational;
  const char* table;
};

const RunCase kRuns[] = {
    {"ComputeItemAnalysis", &analysis::ComputeItemAnalysis, false, "Frekans"},
    {"ComputeVocationalItemAnalysis", &analysis::ComputeVocationalItemAnalysis, true, "Frekans"},
    {"ComputeItemAnalysisByGroup", &analysis::ComputeItemAnalysisByGroup, false, "Frekans1"},
    {"ComputeVocationalItemAnalysisByGroup", &analysis::ComputeVocationalItemAnalysisByGroup, true, "Frekans1"},
};

class AnalysisStopsTest : public AnalysisTest {};

TEST_F(AnalysisStopsTest, NoExamLeavesTheTableAndNotEvaluatedEmptiesIt) {
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.name);
    data::Database& db = c.vocational ? state.dbsDb : state.sinavDb;
    std::string& examNo = c.vocational ? state.context.currentVocationalExamNo : state.context.currentExamNo;
    AddEarlierRow(db, c.table);
    // The number is kept so that the second call can pass the exam number check and reach the next
    // stop.
    const std::string exam = examNo;
    examNo.clear();
    dialogs.messages.clear();
    EXPECT_FALSE(c.run(state, dialogs, Progress()));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{analysis::kNoExamNumberMessage});
    EXPECT_EQ(Rows(db, c.table).size(), 1u);

    // No results table: the emptied table is kept.
    examNo = exam;
    dialogs.messages.clear();
    EXPECT_FALSE(c.run(state, dialogs, Progress()));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{analysis::kNotEvaluatedMessage});
    EXPECT_TRUE(Rows(db, c.table).empty());
  }
}

}  // namespace
}  // namespace analysistest
