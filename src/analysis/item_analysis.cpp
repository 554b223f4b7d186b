// The faculty question analysis: the counting pass in rank order, the group pass over the kept
// students, the percentage pass over the rows.
#include "analysis/item_analysis.h"

#include <cstdint>
#include <map>
#include <unordered_map>

#include "analysis/analysis_run.h"
#include "evaluation/characters.h"
#include "evaluation/scoring_rules.h"
#include "keys/booklet_layout.h"

namespace analysis {
namespace {

constexpr size_t kCourseNameLength = 15;

// The rows one kind of student counts into: row i for sheet position i + 1.
using Plan = std::vector<size_t>;

// Where the rows of a plan take their key characters from: none, blanks, or the key of booklet
// 1 to 5.
constexpr int kNoKey = -1;
constexpr int kBlankKey = 0;

struct Student {
  const Plan* plan = nullptr;
  int rankLetter = -1;  // 0 to 4 for "A" to "E" when the student takes a rank position there
  int booklet = 0;      // 1 to 5 when his answers can be right, else 0
  std::u32string marks;
};

// 27 % of N, rounded down.
long GroupSize(long students) { return 27 * students / 100; }

class FacultyCounting {
 public:
  FacultyCounting(const app::AppState& state, const keys::BookletLayout& layout)
      : perBooklet_(state.settings.analysisPerBooklet != 0) {
    for (int c = 1; c <= keys::kCourseSlots; ++c)
      names_[static_cast<size_t>(c)] =
          evaluation::LeftCharacters(state.context.courseTable[static_cast<size_t>(c - 1)].displayName, kCourseNameLength);
    for (int b = 1; b <= keys::kBooklets; ++b) {
      keys_[static_cast<size_t>(b)] = evaluation::DecodeUtf8(state.context.answerKeys[static_cast<size_t>(b - 1)]);
      std::vector<int>& courses = coursesAt_[static_cast<size_t>(b)];
      for (int i = 1; i <= keys::kCourseSlots; ++i) {
        const keys::BlockPlace place = layout.Place(b, i);
        courses.insert(courses.end(), static_cast<size_t>(std::max(place.count, 0)), place.course);
      }
      accepted_[static_cast<size_t>(b)] = AcceptedAnswers(keys_[static_cast<size_t>(b)], courses.size());
    }
  }

  AnalysisRows Count(data::Recordset& results, const app::ProgressCallback& progress, app::RunDialogs& dialogs) {
    const long total = results.RecordCount();
    if (total > 0) results.SetIndex("der_KPS");
    ForEachStudent(results, {"E_KT", "E_CEVSOS"}, progress,
                   [this](const std::vector<data::Value>& row) { CountStudent(row[0], row[1]); });
    progress(0, static_cast<double>(total));
    CountGroups();
    dialogs.SetStatus(kPercentagesStatus);
    SetFigures();
    return std::move(rows_);
  }

 private:
  // The answers of every position of the booklet's sheet that the key character accepts, as a
  // mask over "A" to "Z" (a key no answer satisfies has none).
  static std::vector<std::uint32_t> AcceptedAnswers(const std::u32string& key, size_t positions) {
    std::vector<std::uint32_t> masks(positions, 0);
    for (size_t p = 1; p <= positions; ++p)
      for (char32_t answer = U'A'; answer <= U'Z'; ++answer)
        if (evaluation::ScoreAnswer(evaluation::CharacterAt(key, static_cast<int>(p)), answer) == evaluation::kRight)
          masks[p - 1] |= 1u << (answer - U'A');
    return masks;
  }

  void CountStudent(const data::Value& bookletValue, const data::Value& marksValue) {
    if (marksValue.IsEmpty()) return;  // no sheet: no examinee
    const std::optional<std::string> booklet =
        bookletValue.IsNull() ? std::nullopt : std::optional<std::string>(bookletValue.AsText());
    const std::optional<std::string> letter = perBooklet_ ? booklet : std::optional<std::string>("A");
    if (!letter) return;  // setting on, no booklet letter: counted nowhere
    ++students_[*letter];
    const int own = booklet ? BookletOfLetter(*booklet) : 0;
    const std::string rowLetter = *letter == " " ? "A" : *letter;
    // A row letter outside "A" to "E" gets blanks; with the setting off only booklet-A students
    // write key characters (booklet A's).
    const int keySource = perBooklet_ ? BookletOfLetter(rowLetter) : own == 1 ? 1 : kNoKey;
    Student& student = kept_.emplace_back();
    student.plan = &PlanFor(rowLetter, own ? own : 1, keySource);
    if (perBooklet_) student.rankLetter = own ? own - 1 : -1;
    else student.rankLetter = 0;
    student.booklet = own;
    evaluation::DecodeUtf8(marksValue.AsText(), student.marks);
    const Plan& plan = *student.plan;
    const size_t answered = std::min(plan.size(), student.marks.size());
    std::vector<AnalysisRow>& rows = rows_.Rows();
    for (size_t i = 0; i < answered; ++i) {
      const int field = CountOf(student.marks[i]);
      if (field != kNoCount) ++rows[plan[i]].counts[static_cast<size_t>(field)];
    }
  }

  // The rows of one row letter over the sheet of one booklet, made at the first student who
  // counts into them, in the order he meets them.
  const Plan& PlanFor(const std::string& rowLetter, int booklet, int keySource) {
    std::string name = rowLetter;
    name += '\x1f';
    name += static_cast<char>('0' + booklet);
    name += static_cast<char>('1' + keySource);
    const auto [at, added] = plans_.try_emplace(std::move(name));
    Plan& plan = at->second;
    if (!added) return plan;
    const std::vector<int>& courses = coursesAt_[static_cast<size_t>(booklet)];
    plan.reserve(courses.size());
    for (size_t i = 0; i < courses.size(); ++i) {
      const int p = static_cast<int>(i + 1);
      const size_t row = rows_.Find(rowLetter, std::nullopt, names_[static_cast<size_t>(courses[i])], p);
      AnalysisRow& stored = rows_.Rows()[row];
      stored.hasGroupCounts = true;
      if (keySource == kBlankKey) stored.key.emplace(1, ' ');
      else if (keySource != kNoKey)
        stored.key = evaluation::EncodeUtf8(std::u32string(1, evaluation::CharacterAt(keys_[static_cast<size_t>(keySource)], p)));
      plan.push_back(row);
    }
    return plan;
  }

  // Rank positions per letter in rank order; the upper 27 % and the lower 27 % count their right
  // answers.
  void CountGroups() {
    std::array<long, keys::kBooklets> groupSize{}, lowerStart{}, position{};
    for (int b = 0; b < keys::kBooklets; ++b) {
      const long n = StudentsOf(std::string(1, static_cast<char>('A' + b)));
      groupSize[static_cast<size_t>(b)] = GroupSize(n);
      lowerStart[static_cast<size_t>(b)] = n - GroupSize(n) + 1;
    }
    std::vector<AnalysisRow>& rows = rows_.Rows();
    for (const Student& student : kept_) {
      if (student.rankLetter < 0) continue;
      const auto g = static_cast<size_t>(student.rankLetter);
      const long rank = ++position[g];
      const bool upper = rank <= groupSize[g];
      const bool lower = rank >= lowerStart[g];
      if ((!upper && !lower) || student.booklet == 0) continue;
      const std::vector<std::uint32_t>& accepted = accepted_[static_cast<size_t>(student.booklet)];
      const Plan& plan = *student.plan;
      const size_t answered = std::min({plan.size(), student.marks.size(), accepted.size()});
      for (size_t i = 0; i < answered; ++i) {
        char32_t answer = student.marks[i];
        if (answer >= U'a' && answer <= U'e') answer -= U'a' - U'A';
        if (answer < U'A' || answer > U'Z' || !(accepted[i] & (1u << (answer - U'A')))) continue;
        AnalysisRow& row = rows[plan[i]];
        if (upper) ++row.upperRight;
        if (lower) ++row.lowerRight;
      }
    }
  }

  void SetFigures() {
    for (AnalysisRow& row : rows_.Rows()) {
      const long n = StudentsOf(row.booklet);
      SetPercentages(row, n, true);
      // Only the letters "A" to "E" have rank positions.
      const long g = BookletOfLetter(row.booklet) ? GroupSize(n) : 0;
      row.difficulty = g > 0 ? (row.upperRight + row.lowerRight) / static_cast<double>(2 * g) : 0.0;
      row.discrimination = g > 0 ? (row.upperRight - row.lowerRight) / static_cast<double>(2 * g) : 0.0;
    }
  }

  long StudentsOf(const std::string& letter) const {
    const auto found = students_.find(letter);
    return found == students_.end() ? 0 : found->second;
  }

  bool perBooklet_;
  std::array<std::string, keys::kCourseSlots + 1> names_;
  std::array<std::u32string, keys::kBooklets + 1> keys_;
  std::array<std::vector<int>, keys::kBooklets + 1> coursesAt_;  // the course of each sheet position
  std::array<std::vector<std::uint32_t>, keys::kBooklets + 1> accepted_;
  std::map<std::string, long> students_;  // N by letter exactly
  std::unordered_map<std::string, Plan> plans_;
  std::vector<Student> kept_;
  AnalysisRows rows_;
};

}  // namespace

bool ComputeItemAnalysis(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress) {
  const AnalysisTarget target{state.sinavDb, state.recordsets.frekansRs, "Frekans", state.context.currentExamNo};
  return RunItemAnalysis(state, dialogs, target, [&](data::Recordset& results) {
    const keys::CourseCountsResult counts = keys::ReadCourseQuestionCounts(state.recordsets.sabitRs, target.examNo);
    if (counts.outcome == keys::ConstantsOutcome::NoExamRow) dialogs.Message(keys::kNoConstantsForExamMessage);
    // Without the exam's row no booklet holds a question.
    const keys::BookletLayout layout =
        keys::LoadBookletLayout(state.sinavDb, target.examNo,
                                counts.outcome == keys::ConstantsOutcome::Found ? counts.counts : keys::CourseQuestionCounts{});
    return FacultyCounting(state, layout).Count(results, progress, dialogs);
  });
}

}  // namespace analysis
