// Reports of evaluated exams, each timed through its registry entry into a file and, in the same
// run, against its floor: raw sqlite3 reading the same rows and raw libxlsxwriter writing the same
// cells, formats, fills, borders, font sizes, hidden columns and cached values; the best of three
// runs of each side, taken in turn; each case prints layer_s, raw_s and their ratio.
// The exam of 10,000 students has 10 courses (every row carries the counts of all 30 slots, as the
// evaluation writes them; practical points for half of them, some below the threshold): the
// detailed result list, the posting list, the grade list, and the all-courses workbook with all 30
// slots in use. The score list runs on 100,000 students; the all-courses theory-practical list on
// 10,000 students in all 30 slots (practical points for half of them in two slots of every three,
// so that the practical and total columns of the third are hidden). The threshold grade workbook
// (20 slots) and its formula layout (15 slots) run on 10,000 students with 285 page breaks.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/full_name.h"
#include "app/run_dialogs.h"
#include "app/startup.h"
#include "data/delivered_schema.h"
#include "data/exam_tables.h"
#include "data/turkish_collation.h"
#include "reports/column_letters.h"
#include "reports/course_grade.h"
#include "reports/report_registry.h"
#include "report_bench_support.h"

namespace {

namespace fs = std::filesystem;
using data::Value;
using benchsupport::BestAgainstFloor;
using benchsupport::Layer;
using benchsupport::RawRead;
using benchsupport::SilentDialogs;
using benchsupport::SlotField;

constexpr int kStudents = 10000;
constexpr int kScoreListStudents = 100000;
constexpr int kCourses = 10;
constexpr int kSlots = 30;
constexpr int kQuestions = 20;
// PracticalQuery spells out the practical table's name with this number in it, so a change here
// needs the same change there.
constexpr const char* kExam = "0001";

std::string CourseName(int k) { return "Ders " + std::to_string(k); }
// One to five words, so that the grade list splits every way.
std::string StudentName(int i) {
  static const char* const words[] = {"Ali", "Can", "Ece", "Naz", "Şen"};
  // Student i gets i % 5 + 1 words. For i = 7 the first is words[2], then words[(1 + 1) % 5] and
  // words[(1 + 2) % 5], which gives "Ece Ece Naz".
  std::string name = words[i % 5];
  for (int w = 1; w <= i % 5; ++w) name += std::string(" ") + words[(i / 5 + w) % 5];
  return name;
}

// A program folder started as the program starts, with the steps of this benchmark's exams.
struct BenchFolder : benchsupport::BenchFolder {
  using benchsupport::BenchFolder::BenchFolder;

  // The exam's sabit row: courses 1 to `courses`, each of `questions` questions.
  void AddExamRow(int courses, int questions) {
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.AddNew();
    sabit.SetField("s_no", Value(kExam));
    sabit.SetField("Aciklama", Value("Final"));
    // Courses past `courses` get neither a name nor a question count. The callers run this inside
    // their own transaction, before the result tables are filled.
    for (int k = 1; k <= courses; ++k) {
      sabit.SetField("Munit" + std::to_string(k), Value(CourseName(k)));
      sabit.SetField("Munit" + std::to_string(k) + "ss", Value(questions));
    }
    sabit.Update();
  }
  // Student i's number, name and rank, in a row being added.
  static void SetStudent(data::Recordset& rs, int i, const std::string& number) {
    // The caller has called AddNew and calls Update later; this fills only the fields the three
    // exams have in common. The rank is i + 1, so rows are added in rank order while their numbers
    // are scattered.
    rs.SetField("s_no", Value(kExam));
    rs.SetField("E_Grno", Value(number));
    rs.SetField("E_Adi", Value(StudentName(i)));
    rs.SetField("der_KPS", Value(static_cast<double>(i + 1)));
  }
  // The exam current in the context with courses 1 to `courses`, as choosing it leaves them.
  void MakeExamCurrent(int courses, int questions) {
    // Written straight into the context, without the program's own step for choosing an exam.
    // courseCount is not set here: TheoryFolder and AllSlotsInUse set it themselves.
    auto& c = state.context;
    c.currentExamNo = kExam;
    c.examDescription = "Final";
    c.institutionName = "Fakülte";
    for (int k = 1; k <= courses; ++k) {
      // Courses count from 1 and the context's arrays from 0.
      c.courseNames[k - 1] = CourseName(k);
      c.courseTable[k - 1] = {CourseName(k), questions};
    }
  }
};

// The program folder with the evaluated exam of `students` students, built once.
struct Folder : BenchFolder {
  explicit Folder(int students) : BenchFolder(std::to_string(students)) {
    data::Database& db = state.sinavDb;
    // One transaction around the whole filling, so that the rows are not committed one at a time.
    // The context is set only after the commit.
    data::Transaction transaction(db);
    AddExamRow(kCourses, kQuestions);
    {
      data::Recordset flags = db.OpenTable("sabit2");
      flags.AddNew();
      flags.SetField("s_no", Value(kExam));
      // Courses 1, 3, 5, 7 and 9 carry the threshold flag. Thresholds repeats this choice for the
      // raw side, and the two must stay alike.
      for (int k = 1; k <= kCourses; k += 2) flags.SetField("bar" + std::to_string(k), Value(1.0));
      flags.Update();
    }
    const std::string results = data::ResultTableName(kExam), practical = data::PracticalTableName(kExam);
    data::CreateExamResultTable(db, results);
    data::AddNumberIndex(db, results);
    data::CreatePracticalTable(db, practical);
    std::mt19937 random(17);
    data::Recordset rs = db.OpenTable(results);
    data::Recordset ps = db.OpenTable(practical);
    for (int i = 0; i < students; ++i) {
      // 7919 shares no factor with 10,000 or 100,000, so no number comes twice, yet they do not
      // follow the rank: i = 1 gives 20247919 and i = 2 gives 20245838. The largest product, about
      // 792 million for 100,000 students, still fits an int.
      const std::string number = std::to_string(20240000 + (i * 7919) % students);
      rs.AddNew();
      SetStudent(rs, i, number);
      // The score falls as i grows, in step with the rank. The trip through float leaves a value
      // that single precision can hold.
      rs.SetField("E_KPPUAN", Value(static_cast<double>(static_cast<float>((students - i) * 0.37))));
      for (int k = 1; k <= kSlots; ++k) {
        const int correct = static_cast<int>(random() % (kQuestions + 1));
        // Drawn from what the correct answers leave over, so correct + wrong never exceeds the 20
        // questions and the blanks worked out later are never negative.
        const int wrong = static_cast<int>(random() % (kQuestions - correct + 1));
        // Position of the first of the slot's three fields, which are set by index here. The run
        // is broken after slot 12: slot 12 starts at 49 and slot 13 at 60, with eight other fields
        // between them.
        const int first = k <= 12 ? 13 + 3 * k : 21 + 3 * k;
        rs.SetField(first, Value(static_cast<double>(correct)));
        rs.SetField(first + 1, Value(static_cast<double>(wrong)));
        // A quarter point is lost for each wrong answer: 12 correct and 5 wrong give 10.75.
        rs.SetField(first + 2, Value(static_cast<double>(static_cast<float>(correct - wrong / 4.0))));
      }
      rs.Update();
      // Students with an even i get a practical row, the others none, so both the found and the
      // missing case of the lookup are exercised.
      if (i % 2 == 0) {
        ps.AddNew();
        ps.SetField("E_Grno", Value(number));
        // Points run from -5 to 24. The inner cast to int matters: the generator is unsigned, and
        // taking 5 from a 2 would wrap round to a huge number. The field for course k sits at
        // index k + 1.
        for (int k = 1; k <= kCourses; ++k)
          ps.SetField(k + 1, Value(static_cast<double>(static_cast<int>(random() % 30) - 5)));
        ps.Update();
      }
    }
    transaction.Commit();
    MakeExamCurrent(kCourses, kQuestions);
  }
};

Folder& TheFolder(int students) {
  static std::map<int, std::unique_ptr<Folder>> folders;
  // The lookup inserts an empty pointer for a new size, which is then filled. Benchmarks of the
  // same size share one folder, so what one changes in its context it has to put back.
  auto& folder = folders[students];
  if (!folder) folder = std::make_unique<Folder>(students);
  return *folder;
}

// The practical points of every slot, by student number.
std::string PracticalQuery(int slots) {
  // In the result, column k - 1 holds slot k. The student number is bound to ?1, and if a number
  // had several rows the one with the lowest row id would be taken.
  std::string points;
  for (int k = 1; k <= slots; ++k) points += std::string(k > 1 ? ", " : "") + "\"" + SlotField(k, 'P') + "\"";
  return "SELECT " + points + " FROM \"poss0001\" WHERE \"E_Grno\" = ?1 ORDER BY \"_rowid\" LIMIT 1";
}

// ---- Detailed result list

// The same rows and cells with sqlite3 and libxlsxwriter alone.
void RawDetailedResultList(Folder& folder, const std::array<double, 30>& flags, const std::array<double, 30>& thresholds) {
  // The column order fixes the arithmetic below: slot k has its correct count at 3k - 1, its wrong
  // count at 3k and its net at 3k + 1, after the number and name in columns 0 and 1.
  std::vector<std::string> fields = {"E_Grno", "E_Adi"};
  for (int k = 1; k <= kCourses; ++k)
    for (char kind : {'D', 'Y', 'N'}) fields.push_back(SlotField(k, kind));
  RawRead read(folder, fields);
  sqlite3_stmt* practical = read.Prepare(PracticalQuery(kCourses));

  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "1");
  lxw_format* money = workbook_add_format(workbook);
  format_set_num_format(money, "#0.00");
  lxw_format* mark = workbook_add_format(workbook);
  format_set_pattern(mark, LXW_PATTERN_SOLID);
  format_set_bg_color(mark, 0xF2DDDC);
  lxw_format* summary = workbook_add_format(workbook);
  format_set_num_format(summary, "#0.00");
  format_set_pattern(summary, LXW_PATTERN_SOLID);
  format_set_bg_color(summary, 0xC2D69A);
  format_set_font_size(summary, 14);
  // Column 4 is left out and keeps the default width; it is also the one the null title skips.
  const std::pair<int, double> widths[] = {{0, 3.57}, {1, 5.56}, {2, 5.29}, {3, 3.43}, {5, 9.43}, {6, 5.71}, {7, 4.86}, {8, 8.29}};
  for (const auto& [column, width] : widths) worksheet_set_column(sheet, column, column, width, nullptr);
  worksheet_write_string(sheet, 1, 1, "Fakülte", nullptr);
  worksheet_write_string(sheet, 2, 1, "Final", nullptr);
  const char* titles[] = {"Doğru", "Yanlış", "Boş", nullptr, "Soru Sayısı", "Baraj?", "Baraj", "Durum", "Net", "PSP", "Toplam"};
  int r = 3;  // 0-based row 3 is sheet row 4
  while (read.Next()) {
    const std::string number = reinterpret_cast<const char*>(sqlite3_column_text(read.rows, 0));
    sqlite3_bind_text(practical, 1, number.c_str(), -1, SQLITE_TRANSIENT);
    // Without a practical row the student's column K stays empty and counts as 0.
    const bool found = sqlite3_step(practical) == SQLITE_ROW;
    worksheet_write_string(sheet, r, 0, (number + " " + reinterpret_cast<const char*>(sqlite3_column_text(read.rows, 1))).c_str(), nullptr);
    worksheet_write_string(sheet, r, 5, "Teorik", nullptr);
    worksheet_write_string(sheet, r, 10, "Pratik", nullptr);
    ++r;
    for (int c = 0; c < 11; ++c)
      if (titles[c]) worksheet_write_string(sheet, r, c + 1, titles[c], nullptr);
    ++r;
    // Kept for the SUM ranges below: the 0-based row of this student's first course.
    const int f = r;
    double sumJ = 0, sumK = 0, sumL = 0;
    for (int k = 1; k <= kCourses; ++k) {
      const double correct = sqlite3_column_double(read.rows, 3 * k - 1), wrong = sqlite3_column_double(read.rows, 3 * k);
      const double value = sqlite3_column_double(read.rows, 3 * k + 1);
      worksheet_write_string(sheet, r, 0, CourseName(k).c_str(), nullptr);
      worksheet_write_number(sheet, r, 1, correct, nullptr);
      worksheet_write_number(sheet, r, 2, wrong, nullptr);
      worksheet_write_number(sheet, r, 3, kQuestions - correct - wrong, nullptr);
      worksheet_write_number(sheet, r, 5, kQuestions, nullptr);
      const bool on = flags[k - 1] != 0;
      worksheet_write_string(sheet, r, 6, on ? "Var" : "Yok", nullptr);
      // A course without a flag shows "Yok" and a threshold of 0, whatever the threshold array
      // holds for it.
      worksheet_write_number(sheet, r, 7, on ? thresholds[k - 1] : 0, money);
      // Strictly below: with a threshold of 10, nine correct answers are marked and ten are not.
      if (on && correct < thresholds[k - 1]) worksheet_write_string(sheet, r, 8, "Baraj Altı", mark);
      worksheet_write_number(sheet, r, 9, value, money);
      double practicalPoints = 0;
      if (found) {
        // Both an empty value and a negative one count as 0 here, so a stored -3 is shown and
        // summed as 0. The posting list adds negative points as they are.
        const double p = sqlite3_column_type(practical, k - 1) == SQLITE_NULL ? 0 : sqlite3_column_double(practical, k - 1);
        practicalPoints = p > 0 ? p : 0;
        worksheet_write_number(sheet, r, 10, practicalPoints, money);
      }
      // Formulas use sheet rows, which count from 1, while the library's calls count from 0.
      const std::string row = std::to_string(r + 1);
      // The value is stored beside the formula, so a reader that does not recalculate still shows
      // the total.
      worksheet_write_formula_num(sheet, r, 11, ("J" + row + "+K" + row).c_str(), nullptr, value + practicalPoints);
      sumJ += value;
      sumK += practicalPoints;
      sumL += value + practicalPoints;
      ++r;
    }
    // The statement has to be reset before the next student's number can be bound to it.
    sqlite3_reset(practical);
    // r now stands one past the last course, which as a 1-based number is the last course itself.
    // The first student has f = 5 and r = 15, so the sums cover rows 6 to 15.
    const std::string first = std::to_string(f + 1), last = std::to_string(r);
    worksheet_write_formula_num(sheet, r, 9, ("SUM(J" + first + ":J" + last + ")").c_str(), money, sumJ);
    worksheet_write_formula_num(sheet, r, 10, ("SUM(K" + first + ":K" + last + ")").c_str(), money, sumK);
    const std::string sumText = "SUM(L" + first + ":L" + last + ")";
    worksheet_write_formula_num(sheet, r, 11, ("IF(" + sumText + ">0," + sumText + ",0)").c_str(), summary,
                                sumL > 0 ? sumL : 0);
    // Passes the sum row and leaves one empty row. A student thus takes 14 rows: heading, titles,
    // ten courses, sums and the gap.
    r += 2;
  }
  // The library puts the file together when the workbook is closed, so this call carries much of
  // the raw side's writing and has to stay inside the timed function.
  workbook_close(workbook);
}

// The thresholds the prologue computes: ratio 50 of 20 questions, on the flagged odd slots.
struct Thresholds {
  std::array<double, 30> flags{}, values{};
  Thresholds() {
    // The same odd courses that Folder flags in sabit2, at 0-based positions. The thresholds are
    // filled for all 30 slots, but the two reports use them for flagged courses alone.
    for (int k = 1; k <= kCourses; k += 2) flags[k - 1] = 1;
    values.fill(kQuestions / 2);
  }
};

void DetailedResultList(benchmark::State& state) {
  // The folder is fetched before the measuring starts, so building the exam falls on neither side.
  Folder& folder = TheFolder(kStudents);
  const Thresholds thresholds;
  BestAgainstFloor(state, [&] { Layer(folder, "Command26"); },
                   [&] { RawDetailedResultList(folder, thresholds.flags, thresholds.values); });
}

// One iteration is enough because the repeated runs of both sides are made inside
// BestAgainstFloor.
BENCHMARK(DetailedResultList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Posting list

void RawPostingList(Folder& folder, const Thresholds& thresholds) {
  // Holds 1, 3, 5, 7 and 9 for this exam. Position i in this list is column 4 + i of the query,
  // after the four fixed fields.
  std::vector<int> slots;  // with questions and flagged
  for (int k = 1; k <= kCourses; ++k)
    if (thresholds.flags[k - 1] != 0) slots.push_back(k);
  std::vector<std::string> fields = {"E_Grno", "E_Adi", "tt", "E_KPPUAN"};
  for (int k : slots) fields.push_back(SlotField(k, 'D'));
  RawRead read(folder, fields);
  // All 30 slots are read although this exam fills ten; the empty ones are passed over in the sum.
  sqlite3_stmt* practical = read.Prepare(PracticalQuery(kSlots));

  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sayfa 1");
  lxw_format* total = workbook_add_format(workbook);
  format_set_num_format(total, "0.00");
  const double widths[] = {3.57, 14.43, 20, 10.29, 40.29};
  for (int c = 0; c < 5; ++c) worksheet_set_column(sheet, c, c, widths[c], nullptr);
  const char* header[][2] = {{"Rapor Adı", "Final"}, {"İlan Tarihi", "01.01.2026"}, {"Sınav Tarihi", nullptr}};
  for (int r = 0; r < 3; ++r) {
    worksheet_write_string(sheet, r + 2, 2, header[r][0], nullptr);
    if (header[r][1]) worksheet_write_string(sheet, r + 2, 3, header[r][1], nullptr);
  }
  const char* titles[] = {"S/N", "No", "Ad Soyad", "Top.Puan", "Baraj Altı olan Dersler"};
  for (int c = 0; c < 5; ++c) worksheet_write_string(sheet, 7, c, titles[c], nullptr);
  int r = 8;
  while (read.Next()) {
    const std::string number = read.Text(0);
    worksheet_write_number(sheet, r, 0, r - 7, nullptr);
    worksheet_write_string(sheet, r, 1, number.c_str(), nullptr);
    worksheet_write_string(sheet, r, 2, read.Text(1).c_str(), nullptr);
    // A row with tt equal to 1 gets a total of 0 and "Girmedi", whatever score it has. The
    // practical statement has not been touched at this point, so leaving early needs no reset.
    if (read.Number(2) == 1) {
      worksheet_write_number(sheet, r, 3, 0, total);
      worksheet_write_string(sheet, r, 4, "Girmedi", nullptr);
      ++r;
      continue;
    }
    // Sum over the practical slots with their signs kept, so a -5 lowers the total.
    double points = 0;
    sqlite3_bind_text(practical, 1, number.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(practical) == SQLITE_ROW)
      for (int k = 0; k < kSlots; ++k)
        if (sqlite3_column_type(practical, k) != SQLITE_NULL) points += sqlite3_column_double(practical, k);
    sqlite3_reset(practical);
    worksheet_write_number(sheet, r, 3, read.Number(3) + points, total);
    std::string below;
    // Collects the flagged courses whose correct count is below the threshold, separated by
    // commas. An empty count is not treated as below, so such a course is not listed.
    for (size_t i = 0; i < slots.size(); ++i) {
      if (read.IsNull(4 + static_cast<int>(i)) || read.Number(4 + static_cast<int>(i)) >= thresholds.values[slots[i] - 1])
        continue;
      if (!below.empty()) below += ", ";
      below += CourseName(slots[i]);
    }
    // A student with nothing below the threshold has no cell at all in this column.
    if (!below.empty()) worksheet_write_string(sheet, r, 4, below.c_str(), nullptr);
    ++r;
  }
  workbook_close(workbook);
}

void PostingList(benchmark::State& state) {
  Folder& folder = TheFolder(kStudents);
  const Thresholds thresholds;
  BestAgainstFloor(state, [&] { Layer(folder, "Command27"); }, [&] { RawPostingList(folder, thresholds); });
}

BENCHMARK(PostingList)->Name("posting list at 10,000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Grade list

void RawGradeList(Folder& folder) {
  // This list takes the stored score as it is and reads no practical points.
  RawRead read(folder, {"E_Grno", "E_Adi", "E_KPPUAN"});
  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sayfa 1");
  lxw_format* grade = workbook_add_format(workbook);
  format_set_num_format(grade, "0.00");
  const double widths[] = {15.14, 20, 20, 10.29};
  for (int c = 0; c < 4; ++c) worksheet_set_column(sheet, c, c, widths[c], nullptr);
  const char* titles[] = {"Öğrenci No", "Ad", "Soyad", "Notu"};
  for (int c = 0; c < 4; ++c) worksheet_write_string(sheet, 0, c, titles[c], nullptr);
  int r = 1;
  while (read.Next()) {
    worksheet_write_string(sheet, r, 0, read.Text(0).c_str(), nullptr);
    std::string name = read.Text(1);
    // The raw side uses the program's own SplitFullName, so that both workbooks hold the same
    // parts of the name.
    const std::string first = app::SplitFullName(name, 1), surname = app::SplitFullName(name, 2);
    // An empty part leaves its cell unwritten.
    if (!first.empty()) worksheet_write_string(sheet, r, 1, first.c_str(), nullptr);
    if (!surname.empty()) worksheet_write_string(sheet, r, 2, surname.c_str(), nullptr);
    worksheet_write_number(sheet, r, 3, read.Number(2), grade);
    ++r;
  }
  workbook_close(workbook);
}

void GradeList(benchmark::State& state) {
  Folder& folder = TheFolder(kStudents);
  BestAgainstFloor(state, [&] { Layer(folder, "Command39"); }, [&] { RawGradeList(folder); });
}

BENCHMARK(GradeList)->Name("grade list at 10,000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- All-courses workbook, all 30 slots in use

// The exam context with every slot in use for the life of the object.
class AllSlotsInUse {
 public:
  // The copy is taken in the initializer list, before the body overwrites the context.
  explicit AllSlotsInUse(app::ExamContext& context) : context_(context), saved_(context) {
    for (int k = 1; k <= kSlots; ++k) {
      context.courseNames[k - 1] = CourseName(k);
      context.courseTable[k - 1] = {CourseName(k), kQuestions};
    }
    // The stored exam has ten courses, so it is the context that brings all 30 slots into the
    // report; the result rows already carry counts for them.
    context.courseCount = kSlots;
  }
  // The folder is shared with the other reports of 10,000 students, which expect its ten courses
  // again afterwards.
  ~AllSlotsInUse() { context_ = saved_; }

 private:
  // Only a reference: the folder that owns the context must outlive this object.
  app::ExamContext& context_;
  app::ExamContext saved_;
};

void RawAllCourses(Folder& folder) {
  // 94 columns, so the last one, Puan, has index 93. The font range below is 96 wide, which leaves
  // two blank but formatted columns to the right of it.
  constexpr int kColumns = 3 * kSlots + 4;   // to the Puan column
  constexpr int kFontColumns = 3 * (kSlots + 2);
  std::vector<std::string> fields = {"E_Grno", "E_Adi"};
  // With this order sheet column c is query column c - 1: the first count is 2 and goes to column
  // 3, and the score is 92 and goes to column 93.
  for (int k = 1; k <= kSlots; ++k)
    for (char kind : {'D', 'Y', 'N'}) fields.push_back(SlotField(k, kind));
  fields.push_back("E_KPPUAN");
  RawRead read(folder, fields);

  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sayfa 1");
  // Size 6 everywhere; "0.00" on values and totals; a left line from row 8 on every third column.
  lxw_format* formats[2][2];  // [line][two decimals]
  // Four formats are made once and shared by all the cells; lineAt and the kind of value choose
  // among them.
  for (int line = 0; line < 2; ++line)
    for (int decimals = 0; decimals < 2; ++decimals) {
      lxw_format* format = workbook_add_format(workbook);
      format_set_font_size(format, 6);
      if (line) format_set_left(format, LXW_BORDER_THIN);
      if (decimals) format_set_num_format(format, "0.00");
      formats[line][decimals] = format;
    }
  worksheet_set_column(sheet, 0, 0, 1.57, nullptr);
  worksheet_set_column(sheet, 1, 1, 10.29, nullptr);
  worksheet_set_column(sheet, 2, 2, 12.86, nullptr);
  worksheet_set_column(sheet, 3, 74, 1.43, nullptr);
  // Column 75, where slot 25 begins, is wider than its neighbours, which is why the narrow range
  // is set in two pieces.
  worksheet_set_column(sheet, 75, 75, 2.86, nullptr);
  worksheet_set_column(sheet, 76, 3 * kSlots + 2, 1.43, nullptr);
  // Takes 0-based positions. True from row 7 down on columns 3, 6 and so on to 93: the first
  // column of each slot, and Puan.
  const auto lineAt = [](int row, int column) { return row >= 7 && column >= 3 && column < kColumns && column % 3 == 0; };
  // Rows 1 to 8, every cell of the font range.
  std::vector<std::string> top[8];
  // Cells start as empty text, so that the loop below can tell a blank from a title and still give
  // it the font.
  for (auto& row : top) row.assign(kFontColumns, "");
  top[2][3] = "Rapor Adı";
  top[2][6] = "Final";
  top[3][3] = "İlan Tarihi";
  top[3][6] = "01.01.2026";
  top[4][3] = "Sınav Tarihi";
  for (int k = 1; k <= kSlots; ++k) {
    // Slot k owns columns 3k to 3k + 2. The course name stands over the first and the question
    // count over the third.
    top[6][3 * k] = CourseName(k);
    top[6][3 * k + 2] = "{" + std::to_string(kQuestions) + "}";
    top[7][3 * k] = "D";
    top[7][3 * k + 1] = "Y";
    top[7][3 * k + 2] = "N";
  }
  top[6][3 * kSlots + 3] = "Puan";
  top[7][0] = "S/N";
  top[7][1] = "No";
  top[7][2] = "Ad Soyad";
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < kFontColumns; ++c) {
      lxw_format* format = formats[lineAt(r, c)][0];
      // A blank cell has to be written explicitly to carry a format; skipping it would lose its
      // size and its left line.
      if (top[r][c].empty()) worksheet_write_blank(sheet, r, c, format);
      else worksheet_write_string(sheet, r, c, top[r][c].c_str(), format);
    }
  std::vector<double> sums(kColumns, 0);
  int r = 8;
  while (read.Next()) {
    worksheet_write_number(sheet, r, 0, r - 7, formats[0][0]);
    worksheet_write_string(sheet, r, 1, read.Text(0).c_str(), formats[0][0]);
    worksheet_write_string(sheet, r, 2, read.Text(1).c_str(), formats[0][0]);
    for (int c = 3; c < kColumns; ++c) {
      const double value = read.Number(c - 1);
      sums[c] += value;
      // Two decimals go to the net, the third column of a slot, and to the score in the last
      // column. The correct and wrong counts keep the plain format.
      worksheet_write_number(sheet, r, c, value, formats[lineAt(r, c)][c % 3 == 2 || c == kColumns - 1]);
    }
    for (int c = kColumns; c < kFontColumns; ++c) worksheet_write_blank(sheet, r, c, formats[0][0]);
    ++r;
  }
  const int students = r - 8;
  // Tail of the average formulas. After 10,000 students r is 10008, which as a sheet row is the
  // last student, so column D gets =SUM(D9:D10008)/10000.
  const std::string to = std::to_string(r) + ")/" + std::to_string(students);
  for (int c = 0; c < kFontColumns; ++c) {
    // Averages run from the first slot column up to, but not including, Puan. That column, the
    // first and third ones and the two extra ones get a formatted blank.
    lxw_format* format = formats[lineAt(r, c)][c >= 3 && c < kColumns - 1];
    if (c == 1) {
      worksheet_write_string(sheet, r, c, "Ortalamalar", format);
    } else if (c >= 3 && c < kColumns - 1) {
      // Room for three letters and the terminator. The last argument, 0, asks for the name without
      // a dollar sign.
      char letters[4];
      lxw_col_to_name(letters, static_cast<lxw_col_t>(c), 0);
      worksheet_write_formula_num(sheet, r, c, ("=SUM(" + std::string(letters) + "9:" + letters + to).c_str(), format,
                                  sums[c] / students);
    } else {
      worksheet_write_blank(sheet, r, c, format);
    }
  }
  workbook_close(workbook);
}

void AllCoursesWorkbook(benchmark::State& state) {
  Folder& folder = TheFolder(kStudents);
  // Alive for both sides of the measurement, and undone when the function returns.
  AllSlotsInUse allSlots(folder.state.context);
  BestAgainstFloor(state, [&] { Layer(folder, "Command12"); }, [&] { RawAllCourses(folder); });
}

BENCHMARK(AllCoursesWorkbook)
    ->Name("all-courses workbook at 10,000, 30 slots")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- Score list

// The score list's cells with sqlite3 and libxlsxwriter alone: the header, then per student the
// running number, number, name, total and the rounding formula with its value.
void RawScoreList(Folder& folder) {
  RawRead read(folder, {"E_Grno", "E_Adi", "E_KPPUAN"});
  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sayfa 1");
  lxw_format* total = workbook_add_format(workbook);
  format_set_num_format(total, "0.00");
  lxw_format* rounded = workbook_add_format(workbook);
  // This format shows a zero as an empty cell, though the value is still there.
  format_set_num_format(rounded, "###");
  const std::pair<int, double> widths[] = {{0, 3.57}, {1, 14.43}, {2, 20}, {3, 10.29}};
  for (const auto& [column, width] : widths) worksheet_set_column(sheet, column, column, width, nullptr);
  const char* header[][2] = {{"Rapor Adı", "Final"}, {"İlan Tarihi", "01.01.2026"}, {"Sınav Tarihi", ""}};
  for (int r = 0; r < 3; ++r) {
    worksheet_write_string(sheet, 2 + r, 2, header[r][0], nullptr);
    worksheet_write_string(sheet, 2 + r, 3, header[r][1], nullptr);
  }
  int column = 0;
  for (const char* title : {"S/N", "No", "Ad Soyad", "Puan", "Puan"}) worksheet_write_string(sheet, 7, column++, title, nullptr);
  int r = 8;  // 0-based row 8 is sheet row 9
  while (read.Next()) {
    // Rows start at index 8, so r - 7 counts the students from 1.
    worksheet_write_number(sheet, r, 0, r - 7, nullptr);
    worksheet_write_string(sheet, r, 1, read.Text(0).c_str(), nullptr);
    worksheet_write_string(sheet, r, 2, read.Text(1).c_str(), nullptr);
    const double points = read.Number(2);
    worksheet_write_number(sheet, r, 3, points, total);
    // For the first student the formula is =ROUND(D9,0). std::round takes halves away from zero,
    // as the sheet's ROUND does, so the stored value matches a recalculated one.
    worksheet_write_formula_num(sheet, r, 4, ("=ROUND(D" + std::to_string(r + 1) + ",0)").c_str(), rounded,
                                std::round(points));
    ++r;
  }
  workbook_close(workbook);
}

void ScoreList(benchmark::State& state) {
  // A folder of its own, apart from the one for 10,000 students, because TheFolder keeps one per
  // size.
  Folder& folder = TheFolder(kScoreListStudents);
  BestAgainstFloor(state, [&] { Layer(folder, "Command25"); }, [&] { RawScoreList(folder); });
}

BENCHMARK(ScoreList)->Name("score list at 100,000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the all-courses theory-practical list

constexpr int kSlotQuestions = 20;
// Equals 10 as a float. The net is narrowed to float before it is compared with this, so both
// sides have the same precision.
constexpr float kSlotThreshold = kSlotQuestions * 50.0f / 100.0f;  // no ratio row: 50 %

// Practical points only in two slots of every three: the third slot's columns hide.
bool SlotHasPoints(int k) { return k % 3 != 0; }

struct TheoryFolder : BenchFolder {
  TheoryFolder() : BenchFolder("theory") {
    data::Database& db = state.sinavDb;
    data::Transaction transaction(db);
    AddExamRow(kSlots, kSlotQuestions);
    const std::string results = data::ResultTableName(kExam), practical = data::PracticalTableName(kExam);
    data::CreateExamResultTable(db, results);
    data::CreatePracticalTable(db, practical);
    std::mt19937 random(29);
    data::Recordset rs = db.OpenTable(results);
    data::Recordset ps = db.OpenTable(practical);
    for (int i = 0; i < kStudents; ++i) {
      // The numbering scheme of Folder, so ranks and numbers are scattered in the same way.
      const std::string number = std::to_string(20240000 + (i * 7919) % kStudents);
      rs.AddNew();
      SetStudent(rs, i, number);
      // One student in fifty was absent: no course values.
      if (i % 50 != 49)
        for (int k = 1; k <= kSlots; ++k) {
          const int correct = static_cast<int>(random() % (kSlotQuestions + 1));
          const int wrong = static_cast<int>(random() % (kSlotQuestions - correct + 1));
          // Just the net of each slot is stored here, because the raw side of this list reads no
          // correct or wrong counts.
          rs.SetField("E_" + data::CourseSlotStem(k) + "N", Value(static_cast<double>(static_cast<float>(correct - wrong / 4.0))));
        }
      rs.Update();
      if (i % 2 == 0) {
        ps.AddNew();
        ps.SetField("E_Grno", Value(number));
        // Values run from 0 to 20, and about one in ten stays empty. For slots 3, 6 and so on the
        // test stops before the draw, so they store nothing and use up no random number.
        for (int k = 1; k <= kSlots; ++k)
          if (SlotHasPoints(k) && random() % 10 != 0) ps.SetField(k + 1, Value(static_cast<double>(random() % 21)));
        ps.Update();
      }
    }
    transaction.Commit();
    MakeExamCurrent(kSlots, kSlotQuestions);
    // MakeExamCurrent leaves the count alone, so it is set here for all 30 slots.
    state.context.courseCount = kSlots;
  }
};

// The same list with sqlite3 and libxlsxwriter alone: the results rows in rank order, each
// student's practical row by key, the cells with their formats, fills and cached values, the
// averages row and the hidden columns.
void RawTheoryPractical(TheoryFolder& folder) {
  std::vector<std::string> fields = {"E_Grno", "E_Adi"};
  // The net of slot k is query column k + 1.
  for (int k = 1; k <= kSlots; ++k) fields.push_back(SlotField(k, 'N'));
  RawRead read(folder, fields);
  sqlite3_stmt* practical = read.Prepare(PracticalQuery(kSlots));

  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "A");
  lxw_format* money = workbook_add_format(workbook);
  format_set_num_format(money, "#0.00");
  lxw_format* tinted = workbook_add_format(workbook);
  format_set_num_format(tinted, "#0.00");
  format_set_pattern(tinted, LXW_PATTERN_SOLID);
  format_set_bg_color(tinted, 0xF2DDDC);
  lxw_format* count = workbook_add_format(workbook);
  format_set_num_format(count, "#0");
  lxw_format* mean = workbook_add_format(workbook);
  format_set_num_format(mean, "0.00");
  const std::pair<int, double> widths[] = {{0, 3.57}, {1, 15}, {2, 25.14}, {3, 10.35}};
  for (const auto& [column, width] : widths) worksheet_set_column(sheet, column, column, width, nullptr);
  const char* header[][2] = {{"Rapor Adı", "Final"}, {"İlan Tarihi", "01.01.2026"}, {"Sınav Tarihi", nullptr}};
  for (int i = 0; i < 3; ++i) {
    worksheet_write_string(sheet, 2 + i, 3, header[i][0], nullptr);
    if (header[i][1]) worksheet_write_string(sheet, 2 + i, 4, header[i][1], nullptr);
  }
  std::array<std::string, 3 * kSlots + 6> letters;
  // Letters by 1-based column; entry 0 stays empty. Column 27 gives 26 / 26 - 1 = 0 and 26 % 26 =
  // 0, hence "AA", and column 95, the grand total, gives "CQ". Two letters are enough for this
  // width.
  for (int c = 1; c < static_cast<int>(letters.size()); ++c) {
    letters[c] = c <= 26 ? std::string(1, static_cast<char>('A' + c - 1))
                         : std::string(1, static_cast<char>('A' + (c - 1) / 26 - 1)) + static_cast<char>('A' + (c - 1) % 26);
  }
  const int grandTotal = 3 * kSlots + 5;  // 0-based columns below are these minus 1
  for (int k = 1; k <= kSlots; ++k) {
    // The 1-based column of the slot's net: 5 for slot 1 and 92 for slot 30. The practical points
    // and the slot total follow it. Used as a 0-based index, c therefore means the practical
    // column.
    const int c = 3 * k + 2;
    worksheet_write_string(sheet, 6, c - 1, CourseName(k).c_str(), nullptr);
    worksheet_write_string(sheet, 6, c, "PR", nullptr);
    worksheet_write_string(sheet, 6, c + 1, "T", nullptr);
    worksheet_write_number(sheet, 7, c - 1, kSlotQuestions, count);
  }
  worksheet_write_string(sheet, 6, grandTotal - 1, "T.Puan", nullptr);
  worksheet_write_string(sheet, 7, 0, "S/N", nullptr);
  worksheet_write_string(sheet, 7, 1, "No", nullptr);
  worksheet_write_string(sheet, 7, 2, "Ad Soyad", nullptr);

  // Indexed by 1-based column. The highest one used is the total of slot 30 at 94, which is the
  // array's last entry.
  std::array<double, 3 * kSlots + 5> sums{};
  int r = 8;  // sheet row 9
  while (read.Next()) {
    const std::string number = read.Text(0);
    sqlite3_bind_text(practical, 1, number.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(practical) == SQLITE_ROW;
    const std::string row = std::to_string(r + 1);
    worksheet_write_number(sheet, r, 0, r - 7, nullptr);
    worksheet_write_string(sheet, r, 1, number.c_str(), nullptr);
    worksheet_write_string(sheet, r, 2, read.Text(1).c_str(), nullptr);
    std::string grand = "SUM(";
    double grandValue = 0;
    for (int k = 1; k <= kSlots; ++k) {
      const int c = 3 * k + 2;
      double value = 0, points = 0;
      // An absent student's net stays a formatted blank and adds 0 to the sums, but the student
      // still counts in the divisor of the averages.
      if (read.IsNull(k + 1)) {
        worksheet_write_blank(sheet, r, c - 1, money);
      } else {
        value = read.Number(k + 1);
        // The tint goes to a net below 10; exactly 10 is not tinted.
        worksheet_write_number(sheet, r, c - 1, value, static_cast<float>(value) < kSlotThreshold ? tinted : money);
      }
      // Three cases: no practical row leaves the cell unwritten, an empty value in a found row
      // gives a formatted blank, and anything else gives the number. The slot total takes the
      // first two as 0.
      if (found) {
        if (sqlite3_column_type(practical, k - 1) == SQLITE_NULL) {
          worksheet_write_blank(sheet, r, c, money);
        } else {
          points = sqlite3_column_double(practical, k - 1);
          worksheet_write_number(sheet, r, c, points, money);
        }
      }
      // For slot 1 of the first student this is SUM(E9+F9), written into column G.
      worksheet_write_formula_num(sheet, r, c + 1, ("SUM(" + letters[c] + row + "+" + letters[c + 1] + row + ")").c_str(),
                                  money, value + points);
      sums[c] += value;
      sums[c + 1] += points;
      sums[c + 2] += value + points;
      // Adds up the slot totals alone, from G9 to CP9 for the first student. The last slot closes
      // the bracket in place of another plus sign.
      grand += letters[c + 2] + row + (k < kSlots ? "+" : ")");
      grandValue += value + points;
    }
    worksheet_write_formula_num(sheet, r, grandTotal - 1, grand.c_str(), nullptr, grandValue);
    sqlite3_reset(practical);
    ++r;
  }
  const int students = r - 8;
  worksheet_write_string(sheet, r, 1, "Ortalamalar", nullptr);
  const std::string range = "9:", divisor = std::to_string(r) + ")/" + std::to_string(students);
  // Covers each slot's three columns, E to CP; the grand total gets no average.
  for (int c = 5; c <= 3 * kSlots + 4; ++c) {
    const double average = sums[c] / students;
    worksheet_write_formula_num(sheet, r, c - 1, ("SUM(" + letters[c] + range + letters[c] + divisor).c_str(), mean,
                                average);
    // Columns divisible by 3 hold the practical points. When their average is 0, that column and
    // the slot total after it are hidden, which here falls on slots 3, 6 and so on to 30. Their
    // average formulas are written all the same.
    if (c % 3 == 0 && average == 0) {
      lxw_row_col_options hidden{};
      hidden.hidden = 1;
      worksheet_set_column_opt(sheet, c - 1, c, LXW_DEF_COL_WIDTH, nullptr, &hidden);
    }
  }
  workbook_close(workbook);
}

void TheoryPracticalAllCourses(benchmark::State& state) {
  // A static local, so the exam is built on the first call and not at all when a filter leaves
  // this benchmark out.
  static TheoryFolder folder;
  BestAgainstFloor(state, [&] { Layer(folder, "Command31"); }, [&] { RawTheoryPractical(folder); });
}

BENCHMARK(TheoryPracticalAllCourses)
    ->Name("theory-practical all-courses list at 10,000")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- The threshold grade workbook (20 slots) and its formula layout (15 slots) of 10,000
// students: 285 page breaks, practical points for half of them, some values empty.

constexpr int kGradeSlots = 20;
// The formula layout covers the first 15 of the exam's 20 courses, and the raw side reads just
// those.
constexpr int kFormulaSlots = 15;
constexpr std::uint32_t kGrey = 0xE0E0E0;

// Slot k: 20 questions, coefficient 0.5 + (k % 4) / 2, maximum 10 on odd slots, 0 else.
float GradeCoefficient(int k) { return 0.5f + static_cast<float>(k % 4) / 2.0f; }
// Half of this is the limit for the grey fill: 5 on odd slots and 0 on even ones. As points run
// from 0 to 10, an even slot never turns grey.
float GradeMaximum(int k) { return k % 2 == 1 ? 10.0f : 0.0f; }
// No ratio row: half the questions.
constexpr float kGradeThreshold = kQuestions * 50.0f / 100.0f;

struct GradeFolder : BenchFolder {
  GradeFolder() : BenchFolder("grades") {
    data::Database& db = state.sinavDb;
    data::Transaction transaction(db);
    AddExamRow(kGradeSlots, kQuestions);
    {
      data::Recordset sabit = db.OpenTable("sabit");
      // The row to edit is taken to be the table's first, so no other sabit row may come before
      // the exam's.
      sabit.MoveFirst();
      sabit.Edit();
      for (int k = 1; k <= kGradeSlots; ++k) sabit.SetField("Munit" + std::to_string(k) + "ks", Value(GradeCoefficient(k)));
      sabit.Update();
      data::Recordset maxima = db.OpenTable("sabit2");
      maxima.AddNew();
      maxima.SetField("s_no", Value(kExam));
      // The maxima live in sabit2, apart from the coefficients, which are in the exam's own row.
      for (int k = 1; k <= kGradeSlots; ++k) maxima.SetField("pra" + std::to_string(k), Value(GradeMaximum(k)));
      maxima.Update();
    }
    const std::string results = data::ResultTableName(kExam), practical = data::PracticalTableName(kExam);
    data::CreateExamResultTable(db, results);
    data::AddNumberIndex(db, results);
    data::CreatePracticalTable(db, practical);
    data::Recordset rs = db.OpenTable(results);
    data::Recordset ps = db.OpenTable(practical);
    std::mt19937 random(23);
    for (int i = 0; i < kStudents; ++i) {
      const std::string number = std::to_string(20240000 + (i * 7919) % kStudents);
      rs.AddNew();
      SetStudent(rs, i, number);
      // Every 50th student was added from the roster: no counts.
      if (i % 50 != 49)
        for (int k = 1; k <= kGradeSlots; ++k)
          rs.SetField(SlotField(k, 'D'), Value(static_cast<double>(random() % (kQuestions + 1))));
      rs.Update();
      if (i % 2 == 0) {
        ps.AddNew();
        ps.SetField("E_Grno", Value(number));
        // Empty practical values follow a fixed pattern and not the generator: for i = 0 they fall
        // on slots 9 and 18. The test comes before the draw, so an empty slot uses up no random
        // number.
        for (int k = 1; k <= kGradeSlots; ++k)
          if ((i + k) % 9 != 0) ps.SetField(SlotField(k, 'P'), Value(static_cast<double>(random() % 11)));
        ps.Update();
      }
    }
    transaction.Commit();
    MakeExamCurrent(kGradeSlots, kQuestions);
    // The other folders set no exam date. Both raw layouts repeat this text in their headers, so
    // it has to be changed in all three places.
    state.context.examDate = "02.01.2026";
  }
};

// What both raw layouts read: the rows in rank order with the practical row of each student.
class RawGradeRows : public RawRead {
 public:
  // Fields has to be static because it runs before the base class is built. The practical
  // statement can be prepared only after that, in the body.
  RawGradeRows(const BenchFolder& folder, int slots) : RawRead(folder, Fields(slots)) {
    practical_ = Prepare(PracticalQuery(slots));
  }
  bool Next() {
    // Reset first, whatever the previous student left: a statement that has been stepped cannot
    // take a new binding.
    sqlite3_reset(practical_);
    if (!RawRead::Next()) return false;
    sqlite3_bind_text(practical_, 1, reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), -1, SQLITE_TRANSIENT);
    // Remembered for Points, which needs to tell a missing row from an empty value in a found one.
    found_ = sqlite3_step(practical_) == SQLITE_ROW;
    return true;
  }
  bool Correct(int k, double& value) const {
    // On an empty count `value` is left as it was, so callers start it at 0.
    if (IsNull(k + 1)) return false;
    value = Number(k + 1);
    return true;
  }
  // The practical value of slot k: 0 without a row, false for an empty one of a found row.
  bool Points(int k, double& value) const {
    // Zeroed before either early return, so a caller that ignores the answer, as
    // RawThresholdGrades does, still reads 0 for an empty value.
    value = 0;
    if (!found_) return true;
    if (sqlite3_column_type(practical_, k - 1) == SQLITE_NULL) return false;
    value = sqlite3_column_double(practical_, k - 1);
    return true;
  }

 private:
  static std::vector<std::string> Fields(int slots) {
    std::vector<std::string> fields = {"E_Grno", "E_Adi"};
    // Slot k's correct count is query column k + 1, after the number and the name; Correct relies
    // on that.
    for (int k = 1; k <= slots; ++k) fields.push_back(SlotField(k, 'D'));
    return fields;
  }
  sqlite3_stmt* practical_ = nullptr;
  bool found_ = false;
};

struct RawFormats {
  // The formats belong to the workbook, which frees them when it is closed. MakeRawFormats fills
  // them by position, so the order here must not change alone.
  lxw_format *count, *countGrey, *points, *pointsGrey, *step, *sum, *mean, *plain;
};

lxw_format* RawFormat(lxw_workbook* workbook, const char* number, bool grey, bool centred) {
  lxw_format* format = workbook_add_format(workbook);
  // Without a number format the cell keeps the general one.
  if (number) format_set_num_format(format, number);
  if (grey) {
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, kGrey);
  }
  if (centred) format_set_align(format, LXW_ALIGN_CENTER);
  return format;
}

RawFormats MakeRawFormats(lxw_workbook* workbook, bool centred, const char* sumFormat) {
  // Given in the order of the members of RawFormats. `plain` is null in the layout that is not
  // centred, and the library takes a null format as none.
  return {RawFormat(workbook, "#0", false, centred),      RawFormat(workbook, "#0", true, centred),
          RawFormat(workbook, "#0.00", false, centred),   RawFormat(workbook, "#0.00", true, centred),
          RawFormat(workbook, "#0.0", false, centred),    RawFormat(workbook, sumFormat, false, centred),
          RawFormat(workbook, "0.0", false, centred),     centred ? RawFormat(workbook, nullptr, false, true) : nullptr};
}

// The sheet "@" with its widths, header and the title rows of a plan of `width` columns per slot.
struct RawGradeSheet {
  lxw_workbook* workbook;
  lxw_worksheet* sheet;
  // `total` is the 1-based column of T.Puan; Notu is the one after it.
  int width, slots, total;
  std::vector<std::string> titles;  // per sheet column from D, "" none

  RawGradeSheet(const fs::path& file, int width, int slots, const std::vector<const char*>& suffixes,
                const char* const header[6])
      : width(width), slots(slots) {
    workbook = workbook_new(file.c_str());
    sheet = workbook_add_worksheet(workbook, "@");
    const std::pair<int, double> widths[] = {{0, 3.57}, {1, 15}, {2, 25.14}, {3, 10.35}};
    for (const auto& [column, w] : widths) worksheet_set_column(sheet, column, column, w, nullptr);
    for (int i = 0; i < 3; ++i) {
      worksheet_write_string(sheet, 2 + i, 1, header[2 * i], nullptr);
      worksheet_write_string(sheet, 2 + i, 2, header[2 * i + 1], nullptr);
    }
    // Three columns to the left are S/N, No and Ad Soyad, so slots begin at column 4. With 20
    // slots of 3 columns the total is column 64, and with 15 slots of 7 it is column 109.
    total = 4 + width * slots;
    titles.assign(static_cast<size_t>(total - 2), "");
    for (int k = 1; k <= slots; ++k) {
      // Title index 0 is column 4. In the three-column layout slot 2 starts at column 7, so its
      // titles are at indexes 3, 4 and 5. `suffixes` must hold width - 1 texts, because the first
      // title is built from the course name and its question count.
      const int c = 4 + width * (k - 1);
      titles[c - 4] = CourseName(k) + " (" + std::to_string(kQuestions) + ")";
      for (int i = 0; i < width - 1; ++i) titles[c - 3 + i] = CourseName(k) + suffixes[i];
    }
    titles[total - 4] = "T.Puan";
    titles[total - 3] = "Notu";
  }
  void TitleRow(int row, lxw_format* centred) {
    // `row` is a sheet row counted from 1, hence the - 1. The first title row is 7, and the same
    // titles are repeated after a page break.
    worksheet_write_string(sheet, row - 1, 0, "S/N", nullptr);
    worksheet_write_string(sheet, row - 1, 1, "No", nullptr);
    worksheet_write_string(sheet, row - 1, 2, "Ad Soyad", nullptr);
    for (size_t i = 0; i < titles.size(); ++i)
      worksheet_write_string(sheet, row - 1, static_cast<lxw_col_t>(i + 3), titles[i].c_str(), centred);
  }
};

// Student rows with a break and the title row before every 35th; returns the averages row.
template <typename Cells>
int RawGradeStudents(RawGradeRows& rows, RawGradeSheet& out, lxw_format* centredTitles, std::vector<lxw_row_t>& breaks,
                     int& n, Cells cells) {
  // The page counter starts at 1 and goes up before the test, so the first page holds 34 students
  // and later ones 35. Breaks come before students 35, 70 and so on, which makes 285 for 10,000.
  int row = 8, page = 1;
  n = 0;
  while (rows.Next()) {
    ++page;
    ++n;
    if (page > 35) {
      page = 1;
      // At the first break `row` is 42. That row stays empty, the break is stored as 42 and falls
      // before row 43, the titles go to row 44 and student 35 to row 45. A break therefore costs
      // three rows.
      row += 1;
      breaks.push_back(static_cast<lxw_row_t>(row - 1));
      row += 1;
      out.TitleRow(row, centredTitles);
      row += 1;
    }
    worksheet_write_number(out.sheet, row - 1, 0, n, nullptr);
    worksheet_write_string(out.sheet, row - 1, 1, rows.Text(0).c_str(), nullptr);
    worksheet_write_string(out.sheet, row - 1, 2, rows.Text(1).c_str(), nullptr);
    // The layout's own columns are written by the callback, which gets the 1-based sheet row.
    cells(row);
    ++row;
  }
  return row;
}

// Command33 with sqlite3 and libxlsxwriter alone.
void RawThresholdGrades(GradeFolder& folder) {
  RawGradeRows rows(folder, kGradeSlots);
  const char* const header[6] = {"Rapor Adı", "Final", "İlan Tarihi", "01.01.2026", "Sınav Tarihi", "02.01.2026"};
  // Three columns per slot: the correct count, the practical points and the grade. The grade is
  // worked out here and written as a plain number, where the other layout writes formulas.
  RawGradeSheet out(folder.path / "raw.xlsx", 3, kGradeSlots, {" lab", " NOT"}, header);
  const RawFormats f = MakeRawFormats(out.workbook, true, "#0.00");
  const int total = out.total;
  std::vector<std::string> letters(static_cast<size_t>(total + 2));
  // Indexed by 1-based column, up to Notu; entry 0 is unused.
  for (int c = 1; c <= total + 1; ++c) letters[static_cast<size_t>(c)] = reports::ColumnLetters(c);
  std::vector<double> sums(static_cast<size_t>(total + 2), 0.0);
  double notuSum = 0;
  std::vector<lxw_row_t> breaks;
  int n = 0;
  out.TitleRow(7, f.plain);
  const int r = RawGradeStudents(rows, out, f.plain, breaks, n, [&](int row) {
    const std::string digits = std::to_string(row);
    std::string sum = "SUM(";
    double totalValue = 0;
    for (int k = 1; k <= kGradeSlots; ++k) {
      const int c = 4 + 3 * (k - 1);
      if (k > 1) sum += '+';
      sum += letters[static_cast<size_t>(c + 2)] + digits;
      double correct = 0, points = 0;
      const bool hasCorrect = rows.Correct(k, correct);
      // The answer is ignored on purpose of the layout: an empty practical value is written as 0,
      // where the formula layout leaves a blank.
      rows.Points(k, points);
      const float got = static_cast<float>(points);
      if (hasCorrect)
        worksheet_write_number(out.sheet, row - 1, c - 1, correct, correct < kGradeThreshold ? f.countGrey : f.count);
      else
        worksheet_write_blank(out.sheet, row - 1, c - 1, f.count);
      // With a maximum of 10, 4 points are grey and 5 are not.
      worksheet_write_number(out.sheet, row - 1, c, got, got < GradeMaximum(k) / 2.0f ? f.pointsGrey : f.points);
      sums[static_cast<size_t>(c)] += correct;
      sums[static_cast<size_t>(c + 1)] += got;
      if (hasCorrect) {
        // Single precision throughout, from the coefficient to the grade, so the steps are rounded
        // as floats and only the sums are kept as doubles.
        const float totalPoints = GradeCoefficient(k) * static_cast<float>(correct) + got;
        const float half = (GradeCoefficient(k) * static_cast<float>(kQuestions) + GradeMaximum(k)) / 2.0f;
        const float d = totalPoints - half;
        // (d - |d|) / 2 is d when negative and 0 otherwise, so a shortfall is taken off a second
        // time. Slot 1 has coefficient 1 and maximum 10, so half is 15: 8 correct and 4 points
        // make 12, d is -3 and the grade 9. With 14 correct and 6 points the 20 stays.
        const float grade = totalPoints + (d - std::fabs(d)) / 2.0f;
        worksheet_write_number(out.sheet, row - 1, c + 1, grade, f.step);
        sums[static_cast<size_t>(c + 2)] += grade;
        totalValue += grade;
      } else {
        // Without a correct count there is no grade, and the practical points alone do not reach
        // the student's total.
        worksheet_write_blank(out.sheet, row - 1, c + 1, f.step);
      }
    }
    sum += ')';
    worksheet_write_formula_num(out.sheet, row - 1, total - 1, sum.c_str(), f.sum, totalValue);
    // Two decimals, as in the formula written next. The cell's format shows whole numbers, but the
    // stored value keeps its decimals.
    const double rounded = std::round(totalValue * 100) / 100;
    worksheet_write_formula_num(out.sheet, row - 1, total, ("ROUND(" + letters[static_cast<size_t>(total)] + digits + ",2)").c_str(),
                                f.count, rounded);
    sums[static_cast<size_t>(total)] += totalValue;
    notuSum += rounded;
  });
  worksheet_write_string(out.sheet, r - 1, 1, "Ortalamalar", nullptr);
  // r is the averages row, so r - 1 is the last student: 10862 for 10,000 students with 285
  // breaks. The range runs over the repeated title rows too, but SUM passes over text, and the
  // divisor is the student count and not the number of rows.
  const std::string range = "8:", last = std::to_string(r - 1) + ")/" + std::to_string(n);
  for (int c = 4; c <= total; ++c) {
    const std::string& l = letters[static_cast<size_t>(c)];
    worksheet_write_formula_num(out.sheet, r - 1, c - 1, ("SUM(" + l + range + l + last).c_str(), f.mean,
                                sums[static_cast<size_t>(c)] / n);
  }
  const std::string& notu = letters[static_cast<size_t>(total + 1)];
  // Notu alone gets an array formula, a rounded average of the already rounded grades; that is why
  // its sum is kept apart.
  worksheet_write_array_formula_num(out.sheet, r - 1, total, r - 1, total,
                                    ("{=ROUND(AVERAGE(" + notu + "8:" + notu + std::to_string(r - 1) + "),2)}").c_str(),
                                    f.mean, std::round(notuSum / n * 100) / 100);
  lxw_row_col_options hidden{};
  hidden.hidden = 1;
  for (int c = 4; c <= total + 1; ++c) {
    // The grade columns are always hidden and the practical ones when they sum to 0. The bound c <
    // total keeps T.Puan and Notu in view.
    const bool hide = c < total && ((c - 4) % 3 == 2 || ((c - 4) % 3 == 1 && sums[static_cast<size_t>(c)] == 0));
    // Setting a column again replaces its earlier options, so the width of column D is given a
    // second time along with the centred format.
    worksheet_set_column_opt(out.sheet, c - 1, c - 1, c == 4 ? 10.35 : LXW_DEF_COL_WIDTH, f.plain, hide ? &hidden : nullptr);
  }
  // The library reads the breaks up to a zero, so this must come after the last real one.
  breaks.push_back(0);
  worksheet_set_h_pagebreaks(out.sheet, breaks.data());
  workbook_close(out.workbook);
}

// Command32 with sqlite3 and libxlsxwriter alone.
void RawThresholdGradeFormulas(GradeFolder& folder) {
  RawGradeRows rows(folder, kFormulaSlots);
  const char* const header[6] = {"Rapor Adı", "Öğrenci Ders Ayrıntıları", "Tarih", "01.01.2026", "Sınav Tarihi",
                                 "02.01.2026"};
  // Seven columns per slot. Apart from the correct count and the practical points, each is a
  // formula on the columns before it.
  RawGradeSheet out(folder.path / "raw.xlsx", 7, kFormulaSlots, {" teo", " lab", " Top", " eksi (ham)", " eksi", " NOT"},
                    header);
  const RawFormats f = MakeRawFormats(out.workbook, false, "#0.0");
  const int total = out.total;
  std::vector<std::string> letters(static_cast<size_t>(total + 2));
  for (int c = 1; c <= total + 1; ++c) letters[static_cast<size_t>(c)] = reports::ColumnLetters(c);
  std::vector<std::string> coefficients, halves;
  std::vector<double> coefficientValues, halfValues;
  for (int k = 1; k <= kFormulaSlots; ++k) {
    // The numbers are turned into the text the formulas hold and then read back from that text, so
    // the stored values are computed with exactly the figures a recalculation would use.
    coefficients.push_back(reports::SingleLiteral(GradeCoefficient(k)));
    halves.push_back(reports::SingleLiteral(reports::FormulaHalfMark(GradeCoefficient(k), kQuestions, GradeMaximum(k))));
    coefficientValues.push_back(std::stod(coefficients.back()));
    halfValues.push_back(std::stod(halves.back()));
  }
  std::vector<double> sums(static_cast<size_t>(total + 2), 0.0);
  std::vector<lxw_row_t> breaks;
  int n = 0;
  out.TitleRow(7, nullptr);
  const int r = RawGradeStudents(rows, out, nullptr, breaks, n, [&](int row) {
    const std::string digits = std::to_string(row);
    // Address of a 1-based column in the current row, such as D8.
    const auto at = [&](int c) { return letters[static_cast<size_t>(c)] + digits; };
    std::string sum = "SUM(";
    double totalValue = 0;
    for (int k = 1; k <= kFormulaSlots; ++k) {
      const int c = 4 + 7 * (k - 1);
      if (k > 1) sum += '+';
      // The last column of the slot holds its grade, so the total adds J, Q and so on.
      sum += at(c + 6);
      double correct = 0, points = 0;
      const bool hasCorrect = rows.Correct(k, correct);
      const bool hasPoints = rows.Points(k, points);
      if (hasCorrect)
        worksheet_write_number(out.sheet, row - 1, c - 1, correct, correct < kGradeThreshold ? f.countGrey : f.count);
      else
        worksheet_write_blank(out.sheet, row - 1, c - 1, f.count);
      const double theory = correct * coefficientValues[k - 1];
      // From here the 0-based target index c is the second column of the slot, while at(c) still
      // names the first: slot 1 writes D8 times the coefficient into E8.
      worksheet_write_formula_num(out.sheet, row - 1, c, (at(c) + "*" + coefficients[k - 1]).c_str(), f.step, theory);
      const float got = static_cast<float>(points);
      if (hasPoints)
        worksheet_write_number(out.sheet, row - 1, c + 1, got, got < GradeMaximum(k) / 2.0f ? f.pointsGrey : f.points);
      else
        worksheet_write_blank(out.sheet, row - 1, c + 1, f.points);
      // The rule of the other layout, split over visible steps. With a half mark of 15, a top of
      // 12 gives raw -3, shortfall -3 and a grade of 9; a top of 20 gives raw 5, shortfall 0 and
      // stays 20. An empty count goes in as 0, so here such a student still gets a grade.
      const double top = theory + got, raw = top - halfValues[k - 1], shortfall = (raw - std::fabs(raw)) / 2;
      worksheet_write_formula_num(out.sheet, row - 1, c + 2, (at(c + 1) + "+" + at(c + 2)).c_str(), f.step, top);
      worksheet_write_formula_num(out.sheet, row - 1, c + 3, (at(c + 3) + "-" + halves[k - 1]).c_str(), f.step, raw);
      worksheet_write_formula_num(out.sheet, row - 1, c + 4, ("(" + at(c + 4) + "-ABS(" + at(c + 4) + "))/2").c_str(),
                                  f.step, shortfall);
      worksheet_write_formula_num(out.sheet, row - 1, c + 5, (at(c + 3) + "+" + at(c + 5)).c_str(), f.step, top + shortfall);
      // In the order of the slot's columns, so entry i belongs to column c + i.
      const double values[7] = {correct, theory, got, top, raw, shortfall, top + shortfall};
      for (int i = 0; i < 7; ++i) sums[static_cast<size_t>(c + i)] += values[i];
      totalValue += top + shortfall;
    }
    sum += ')';
    worksheet_write_formula_num(out.sheet, row - 1, total - 1, sum.c_str(), f.sum, totalValue);
    // Rounded to a whole number, where the other layout keeps two decimals.
    const double rounded = std::round(totalValue);
    worksheet_write_formula_num(out.sheet, row - 1, total, ("ROUND(" + at(total) + ",0)").c_str(), f.count, rounded);
    sums[static_cast<size_t>(total)] += totalValue;
    sums[static_cast<size_t>(total + 1)] += rounded;
  });
  worksheet_write_string(out.sheet, r - 1, 1, "Ortalamalar", nullptr);
  const std::string range = "8:", last = std::to_string(r - 1) + ")/" + std::to_string(n);
  // Includes Notu, which in this layout has the same average formula as the other columns.
  for (int c = 4; c <= total + 1; ++c) {
    const std::string& l = letters[static_cast<size_t>(c)];
    worksheet_write_formula_num(out.sheet, r - 1, c - 1, ("SUM(" + l + range + l + last).c_str(), f.mean,
                                sums[static_cast<size_t>(c)] / n);
  }
  lxw_row_col_options hidden{};
  hidden.hidden = 1;
  for (int c = 4; c < total; ++c) {
    const int i = (c - 4) % 7;
    // Of a slot's seven columns, the correct count always stays in view and the practical points
    // unless they sum to 0. The five calculated columns are hidden, though the visible total is
    // still built on them.
    const bool hide = i == 1 || i >= 3 || (i == 2 && sums[static_cast<size_t>(c)] == 0);
    // Columns that are neither hidden nor D are left alone, since no format has to be given to
    // them here.
    if (hide || c == 4) worksheet_set_column_opt(out.sheet, c - 1, c - 1, c == 4 ? 10.35 : LXW_DEF_COL_WIDTH, nullptr,
                                                 hide ? &hidden : nullptr);
  }
  breaks.push_back(0);
  worksheet_set_h_pagebreaks(out.sheet, breaks.data());
  workbook_close(out.workbook);
}

GradeFolder& TheGradeFolder() {
  // Shared by both grade benchmarks and built on first use. Neither raw side changes it; they only
  // read the database and overwrite raw.xlsx.
  static GradeFolder folder;
  return folder;
}

void ThresholdGrades(benchmark::State& state) {
  GradeFolder& folder = TheGradeFolder();
  BestAgainstFloor(state, [&] { Layer(folder, "Command33"); }, [&] { RawThresholdGrades(folder); });
}

void ThresholdGradeFormulas(benchmark::State& state) {
  GradeFolder& folder = TheGradeFolder();
  BestAgainstFloor(state, [&] { Layer(folder, "Command32"); }, [&] { RawThresholdGradeFormulas(folder); });
}

BENCHMARK(ThresholdGrades)
    ->Name("threshold grades, 20 slots, at 10,000")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(ThresholdGradeFormulas)
    ->Name("threshold grade formulas, 15 slots, at 10,000")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
