// The course workbooks of an evaluated exam against their floors: the all-courses workbook with
// all 30 slots in use and the all-courses theory-practical list, of 10,000 students.
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <array>

#include "report_bench/report_exam.h"

namespace reportbench {
namespace {

// ---- All-courses workbook, all 30 slots in use

// The exam context with every slot in use for the life of the object.
class AllSlotsInUse {
 public:
  // Copies the whole context in the initializer list, before the body overwrites it, so saved_
  // holds the state to go back to. Slot k lives at index k - 1, and the count is raised along with
  // the names and the table so that the three agree.
  explicit AllSlotsInUse(app::ExamContext& context) : context_(context), saved_(context) {
    for (int k = 1; k <= kSlots; ++k) {
      context.courseNames[k - 1] = CourseName(k);
      context.courseTable[k - 1] = {CourseName(k), kQuestions};
    }
    context.courseCount = kSlots;
  }
  // Puts back the complete context, not only the fields changed here. TheFolder hands the same
  // folder to later benchmarks, which would otherwise run with 30 courses instead of 10.
  ~AllSlotsInUse() { context_ = saved_; }

 private:
  // Held by reference, so the context has to outlive this object.
  app::ExamContext& context_;
  app::ExamContext saved_;
};

// Writes the heading grid, then one row per student while adding up the columns, then the averages
// row from those sums. Nothing is read twice, so the cached averages depend on the sums being
// complete when the read loop ends.
void RawAllCourses(Folder& folder) {
  // Slot k takes the 0-based columns 3k to 3k + 2: slot 1 has 3 to 5 and slot 30 has 90 to 92.
  // Puan follows at 93, which makes 94 columns.
  constexpr int kColumns = 3 * kSlots + 4;   // to the Puan column
  // 96 columns, two past Puan. Those two hold no data but still get blank cells that carry the
  // small font.
  constexpr int kFontColumns = 3 * (kSlots + 2);
  // The order of the fields fixes the reading below: number and name are fields 0 and 1, then
  // three per slot, then the score. Sheet column c therefore reads field c - 1, for example column
  // 3 from field 2 and Puan, column 93, from field 92.
  std::vector<std::string> fields = {"E_Grno", "E_Adi"};
  for (int k = 1; k <= kSlots; ++k)
    for (char kind : {'D', 'Y', 'N'}) fields.push_back(SlotField(k, kind));
  fields.push_back("E_KPPUAN");
  RawRead read(folder, fields);

  lxw_workbook* workbook = NewRawWorkbook(folder.path / "raw.xlsx");
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sayfa 1");
  // Size 6 everywhere; "0.00" on values and totals; a left line from row 8 on every third column.
  lxw_format* formats[2][2];  // [line][two decimals]
  // A cell takes one format only, so each combination of border and decimals needs a format of its
  // own.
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
  worksheet_set_column(sheet, 75, 75, 2.86, nullptr);
  worksheet_set_column(sheet, 76, 3 * kSlots + 2, 1.43, nullptr);
  // Rows and columns are 0-based here. The line falls on the first column of each slot (3, 6, ...
  // 90) and also on Puan, since 93 is divisible by 3 and below 94.
  const auto lineAt = [](int row, int column) { return row >= 7 && column >= 3 && column < kColumns && column % 3 == 0; };
  // Rows 1 to 8, every cell of the font range.
  std::vector<std::string> top[8];
  // An empty text marks a cell without content; it is still written below, as a blank with its
  // format.
  for (auto& row : top) row.assign(kFontColumns, "");
  top[2][3] = "Rapor Adı";
  top[2][6] = "Final";
  top[3][3] = "İlan Tarihi";
  top[3][6] = "01.01.2026";
  top[4][3] = "Sınav Tarihi";
  for (int k = 1; k <= kSlots; ++k) {
    // The name stands over the D column and the question count over the N column; the cell between
    // them stays blank.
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
      // libxlsxwriter keeps a blank cell only when it has a format, and here there is one for each
      // cell.
      if (top[r][c].empty()) worksheet_write_blank(sheet, r, c, format);
      else worksheet_write_string(sheet, r, c, top[r][c].c_str(), format);
    }
  // Indexed by sheet column, so entries 0 to 2 stay zero.
  std::vector<double> sums(kColumns, 0);
  int r = 8;
  while (read.Next()) {
    worksheet_write_number(sheet, r, 0, r - 7, formats[0][0]);
    worksheet_write_string(sheet, r, 1, read.Text(0).c_str(), formats[0][0]);
    worksheet_write_string(sheet, r, 2, read.Text(1).c_str(), formats[0][0]);
    for (int c = 3; c < kColumns; ++c) {
      const double value = read.Number(c - 1);
      sums[c] += value;
      // Two decimals go to the N columns (c % 3 == 2, so 5, 8, ... 92) and to Puan; the D and Y
      // counts keep the general number format.
      worksheet_write_number(sheet, r, c, value, formats[lineAt(r, c)][c % 3 == 2 || c == kColumns - 1]);
    }
    for (int c = kColumns; c < kFontColumns; ++c) worksheet_write_blank(sheet, r, c, formats[0][0]);
    ++r;
  }
  // After the loop r is the 0-based row of the averages, which equals the 1-based number of the
  // last student row. With 10,000 students r is 10008 and the formula tail becomes "10008)/10000".
  const int students = r - 8;
  const std::string to = std::to_string(r) + ")/" + std::to_string(students);
  for (int c = 0; c < kFontColumns; ++c) {
    // The averages cover columns 3 to 92. Puan is left out and gets a blank with its left line.
    lxw_format* format = formats[lineAt(r, c)][c >= 3 && c < kColumns - 1];
    if (c == 1) {
      worksheet_write_string(sheet, r, c, "Ortalamalar", format);
    } else if (c >= 3 && c < kColumns - 1) {
      // Room for three letters and the terminator, the longest column name a sheet can have.
      char letters[4];
      lxw_col_to_name(letters, static_cast<lxw_col_t>(c), 0);
      // Column 3 gets =SUM(D9:D10008)/10000. libxlsxwriter does not calculate, so the result is
      // passed along to be stored with the formula.
      worksheet_write_formula_num(sheet, r, c, ("=SUM(" + std::string(letters) + "9:" + letters + to).c_str(), format,
                                  sums[c] / students);
    } else {
      worksheet_write_blank(sheet, r, c, format);
    }
  }
  // Writes the file and frees the workbook with its sheets and formats, so none of these pointers
  // may be used afterwards.
  workbook_close(workbook);
}

// The guard spans both sides of the comparison and restores the context on return. RawAllCourses
// takes its slot count from kSlots, not from the context.
void AllCoursesWorkbook(benchmark::State& state) {
  Folder& folder = TheFolder(kStudents);
  AllSlotsInUse allSlots(folder.state.context);
  BestAgainstFloor(state, [&] { Layer(folder, "Command12"); }, [&] { RawAllCourses(folder); });
}

// With manual time the benchmark reports the time handed to the state, not the duration of the
// whole body. One iteration is enough because the comparison repeats each side itself.
BENCHMARK(AllCoursesWorkbook)
    ->Name("all-courses workbook at 10,000, 30 slots")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- the all-courses theory-practical list

constexpr int kSlotQuestions = 20;
// 20 * 50 / 100 gives 10. The comparison is strict, so a net of exactly 10 is not tinted.
constexpr float kSlotThreshold = kSlotQuestions * 50.0f / 100.0f;  // no ratio row: 50 %

// Practical points only in two slots of every three: the third slot's columns hide.
bool SlotHasPoints(int k) { return k % 3 != 0; }

// Creates the exam row, both tables and the student rows in one transaction, and only then makes
// the exam current in the context.
struct TheoryFolder : ExamFolder {
  TheoryFolder() : ExamFolder("theory") {
    data::Database& db = state.sinavDb;
    data::Transaction transaction(db);
    AddExamRow(kSlots, kSlotQuestions);
    const std::string results = data::ResultTableName(kExam), practical = data::PracticalTableName(kExam);
    data::CreateExamResultTable(db, results);
    data::CreatePracticalTable(db, practical);
    // A fixed seed, reduced with % rather than a standard distribution, gives the same data on
    // each platform. Adding, removing or reordering a draw changes all values after it.
    std::mt19937 random(29);
    data::Recordset rs = db.OpenTable(results);
    data::Recordset ps = db.OpenTable(practical);
    for (int i = 0; i < kStudents; ++i) {
      // 7919 shares no factor with 10,000, so the numbers are distinct but not in rank order: i =
      // 1 gives 20247919 and i = 2 gives 20245838.
      const std::string number = std::to_string(20240000 + (i * 7919) % kStudents);
      rs.AddNew();
      SetStudent(rs, i, number);
      // One student in fifty was absent: no course values.
      if (i % 50 != 49)
        for (int k = 1; k <= kSlots; ++k) {
          const int correct = static_cast<int>(random() % (kSlotQuestions + 1));
          // Wrong answers are drawn from what the correct ones leave, so the two never exceed 20
          // together. With 12 correct, wrong lies between 0 and 8.
          const int wrong = static_cast<int>(random() % (kSlotQuestions - correct + 1));
          // Four wrong answers cancel one correct one: 12 correct and 6 wrong give 10.5. Quarters
          // of this size are exact in float, so the narrowing loses nothing.
          rs.SetField("E_" + data::CourseSlotStem(k) + "N", Value(static_cast<double>(static_cast<float>(correct - wrong / 4.0))));
        }
      rs.Update();
      // Absent students have an odd i (49, 99, ...), so none of them gets a practical row.
      if (i % 2 == 0) {
        ps.AddNew();
        ps.SetField("E_Grno", Value(number));
        // A skipped field stays unset, which the list must tell apart from 0 points. The short
        // circuit also means that the third slots consume no random draws.
        for (int k = 1; k <= kSlots; ++k)
          if (SlotHasPoints(k) && random() % 10 != 0) ps.SetField(k + 1, Value(static_cast<double>(random() % 21)));
        ps.Update();
      }
    }
    transaction.Commit();
    MakeExamCurrent(kSlots, kSlotQuestions);
    // MakeExamCurrent fills the names and the course table but leaves the count alone, so it is
    // set here.
    state.context.courseCount = kSlots;
  }
};

// The same list with sqlite3 and libxlsxwriter alone: the results rows in rank order, each
// student's practical row by key, the cells with their formats, fills and cached values, the
// averages row and the hidden columns.
void RawTheoryPractical(TheoryFolder& folder) {
  // The net of slot k is field k + 1, after the number and the name.
  std::vector<std::string> fields = {"E_Grno", "E_Adi"};
  for (int k = 1; k <= kSlots; ++k) fields.push_back(SlotField(k, 'N'));
  RawRead read(folder, fields);
  sqlite3_stmt* practical = read.Prepare(PracticalQuery(kSlots));

  lxw_workbook* workbook = NewRawWorkbook(folder.path / "raw.xlsx");
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "A");
  lxw_format* money = workbook_add_format(workbook);
  format_set_num_format(money, "#0.00");
  // Repeats the number format because a tinted cell uses this format in place of money, not on top
  // of it.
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
  // Column letters by 1-based column: 1 is A, 26 is Z, 27 is AA and 95, the grand total, is CQ.
  // Index 0 is unused.
  std::array<std::string, 3 * kSlots + 6> letters;
  for (int c = 1; c < static_cast<int>(letters.size()); ++c) {
    letters[c] = c <= 26 ? std::string(1, static_cast<char>('A' + c - 1))
                         : std::string(1, static_cast<char>('A' + (c - 1) / 26 - 1)) + static_cast<char>('A' + (c - 1) % 26);
  }
  const int grandTotal = 3 * kSlots + 5;  // 0-based columns below are these minus 1
  for (int k = 1; k <= kSlots; ++k) {
    // 1-based column of the slot's net; practical points and total follow. Slot 1 has 5, 6 and 7
    // (E, F, G), written at the 0-based c - 1, c and c + 1.
    const int c = 3 * k + 2;
    worksheet_write_string(sheet, 6, c - 1, CourseName(k).c_str(), nullptr);
    worksheet_write_string(sheet, 6, c, "PR", nullptr);
    worksheet_write_string(sheet, 6, c + 1, "T", nullptr);
  }
  worksheet_write_string(sheet, 6, grandTotal - 1, "T.Puan", nullptr);
  for (int k = 1; k <= kSlots; ++k) worksheet_write_number(sheet, 7, 3 * k + 1, kSlotQuestions, count);
  worksheet_write_string(sheet, 7, 0, "S/N", nullptr);
  worksheet_write_string(sheet, 7, 1, "No", nullptr);
  worksheet_write_string(sheet, 7, 2, "Ad Soyad", nullptr);

  // Indexed by 1-based column like the letters, up to 94, the total of slot 30.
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
      // Missing values count as zero in the totals and averages although their cells show nothing.
      double value = 0, points = 0;
      if (read.IsNull(k + 1)) {
        worksheet_write_blank(sheet, r, c - 1, money);
      } else {
        value = read.Number(k + 1);
        worksheet_write_number(sheet, r, c - 1, value, static_cast<float>(value) < kSlotThreshold ? tinted : money);
      }
      // Without a practical row the cell is not written at all; with a row but no points it
      // becomes a formatted blank.
      if (found) {
        if (sqlite3_column_type(practical, k - 1) == SQLITE_NULL) {
          worksheet_write_blank(sheet, r, c, money);
        } else {
          points = sqlite3_column_double(practical, k - 1);
          worksheet_write_number(sheet, r, c, points, money);
        }
      }
      // Slot 1 of the first student gets SUM(E9+F9), also when both cells are empty.
      worksheet_write_formula_num(sheet, r, c + 1, ("SUM(" + letters[c] + row + "+" + letters[c + 1] + row + ")").c_str(),
                                  money, value + points);
      sums[c] += value;
      sums[c + 1] += points;
      sums[c + 2] += value + points;
      // Chains the slot totals, for row 9 SUM(G9+J9+...+CP9), closing the bracket after the last
      // slot.
      grand += letters[c + 2] + row + (k < kSlots ? "+" : ")");
      grandValue += value + points;
    }
    worksheet_write_formula_num(sheet, r, grandTotal - 1, grand.c_str(), nullptr, grandValue);
    // SQLite refuses a new binding on a statement that has been stepped and not reset, so this
    // must come before the next student.
    sqlite3_reset(practical);
    ++r;
  }
  const int students = r - 8;
  worksheet_write_string(sheet, r, 1, "Ortalamalar", nullptr);
  const std::string range = "9:", divisor = std::to_string(r) + ")/" + std::to_string(students);
  // Covers the slot columns only; the grand total has no average. The divisor is the number of
  // listed students, absent ones included.
  for (int c = 5; c <= 3 * kSlots + 4; ++c) {
    const double average = sums[c] / students;
    worksheet_write_formula_num(sheet, r, c - 1, ("SUM(" + letters[c] + range + letters[c] + divisor).c_str(), mean,
                                average);
    // Columns divisible by 3 hold practical points. Points here are never negative, so a zero
    // average means that nobody scored. Slot 3 has its points in column 12, and the call hides the
    // 0-based columns 11 and 12, points and total.
    if (c % 3 == 0 && average == 0) {
      lxw_row_col_options hidden{};
      hidden.hidden = 1;
      worksheet_set_column_opt(sheet, c - 1, c, LXW_DEF_COL_WIDTH, nullptr, &hidden);
    }
  }
  workbook_close(workbook);
}

// The static folder is built on the first call and kept until the program ends.
void TheoryPracticalAllCourses(benchmark::State& state) {
  static TheoryFolder folder;
  BestAgainstFloor(state, [&] { Layer(folder, "Command31"); }, [&] { RawTheoryPractical(folder); });
}

BENCHMARK(TheoryPracticalAllCourses)
    ->Name("theory-practical all-courses list at 10,000")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace reportbench
