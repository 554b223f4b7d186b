/*
 * Counts answers per student number and booklet letter, for the faculty and the vocational exam.
 * Both entry points only fill a GroupRun; RunByGroup does the work inside the frame of
 * RunItemAnalysis. During one pass over the results, GroupCounts counts the students of each group
 * and BlockCounting their answers, and the percentages follow once both are complete.
 */
#include "analysis/group_item_analysis.h"

#include <unordered_map>

#include "analysis/analysis_run.h"
#include "analysis/block_counting.h"

namespace analysis {
namespace {

// Holds mostly references into the application state, so it must not outlive the call it is built
// for.
struct GroupRun {
  data::Database& db;
  data::Recordset& table;
  const std::string& examNo;
  const std::array<std::string, 5>& keys;
  std::vector<std::string> sections;
  int positions;
  bool numberRequired;  // the vocational run passes over students without a number
};

// The keys met so far, with their positions in the kept list, and this run's students per key.
class GroupCounts {
 public:
  // Keys kept from earlier runs start at 0 students here. New keys go straight into the caller's
  // list, so they stay there even when the run fails and its table is rolled back.
  explicit GroupCounts(std::vector<std::string>& keys) : keys_(keys) {
    for (size_t i = 0; i < keys_.size(); ++i) positions_.try_emplace(keys_[i], i);
    students_.assign(keys_.size(), 0);
  }
  void Add(const std::string& key) {
    // The list and the counts grow together, so one position serves both: with 5 keys kept, a new
    // one gets position 5.
    const auto [at, added] = positions_.try_emplace(key, keys_.size());
    if (added) {
      keys_.push_back(key);
      students_.push_back(0);
    }
    ++students_[at->second];
  }
  long StudentsOf(const std::string& key) const {
    const auto found = positions_.find(key);
    return found == positions_.end() ? 0 : students_[found->second];
  }

 private:
  std::vector<std::string>& keys_;
  std::unordered_map<std::string, size_t> positions_;
  std::vector<long> students_;
};

bool RunByGroup(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress,
                const GroupRun& run) {
  const AnalysisTarget target{run.db, run.table, "Frekans1", run.examNo};
  return RunItemAnalysis(state, dialogs, target, [&](data::Recordset& results) {
    BlockCounting counting(run.keys, run.sections, run.positions);
    GroupCounts groups(state.groupKeys);
    ForEachStudent(results, {"E_KT", "E_Grno", "E_CEVSOS"}, progress, [&](const std::vector<data::Value>& row) {
      // A student passed over here is missing from the group's size as well as from its counters.
      if (row[0].IsEmpty() || (run.numberRequired && row[1].IsEmpty())) return;
      const std::string booklet = row[0].AsText();
      const std::optional<std::string> number = row[1].IsNull() ? std::nullopt : std::optional(row[1].AsText());
      groups.Add(number.value_or("") + booklet);
      // A blank letter is still recorded as a group key, but it gets no rows.
      if (booklet != " ") counting.Count(booklet, number, row[2].AsText());
    });
    // The key must be joined exactly as in the pass above, number then letter ("12" and "A" give
    // "12A"), or the lookup returns 0 and the percentages become Null.
    for (AnalysisRow& row : counting.Rows().Rows())
      SetPercentages(row, groups.StudentsOf(row.group.value_or("") + row.booklet), false);
    return std::move(counting.Rows());
  });
}

}  // namespace

bool ComputeItemAnalysisByGroup(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress) {
  // Courses of 20 and 15 questions give 35 positions and, with two sections, 70 rows per group.
  // The sum goes through text so that QuestionPositions applies its limits to it.
  long total = 0;
  for (const app::CourseEntry& course : state.context.courseTable) total += course.questionCount;
  const int positions = QuestionPositions(std::to_string(total));
  return RunByGroup(state, dialogs, progress,
                    {state.sinavDb, state.recordsets.frekans1Rs, state.context.currentExamNo, state.context.answerKeys,
                     {"Sözel", "Sayısal"}, positions, false});
}

bool ComputeVocationalItemAnalysisByGroup(app::AppState& state, app::RunDialogs& dialogs,
                                          const app::ProgressCallback& progress) {
  const app::ExamContext& context = state.context;
  return RunByGroup(state, dialogs, progress,
                    {state.dbsDb, state.recordsets.dbsFrekans1Rs, context.currentVocationalExamNo,
                     context.vocationalAnswerKeys, {context.vocationalCourseName},
                     QuestionPositions(context.vocationalQuestionCount), true});
}

}  // namespace analysis
