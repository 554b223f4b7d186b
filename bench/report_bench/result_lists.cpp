// The result lists of an evaluated exam against their floors: the detailed result list, the
// posting list and the grade list of 10,000 students, the score list of 100,000.
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <array>
#include <cmath>

#include "app/full_name.h"

#include "report_bench/report_exam.h"

namespace reportbench {
namespace {

// ---- Detailed result list

// The same rows and cells with sqlite3 and libxlsxwriter alone.
void RawDetailedResultList(Folder& folder, const std::array<double, 30>& flags, const std::array<double, 30>& thresholds) {
  // Slot k has its D, Y and N in fields 3k - 1, 3k and 3k + 1; for slot 1 these are 2, 3 and 4.
  std::vector<std::string> fields = {"E_Grno", "E_Adi"};
  for (int k = 1; k <= kCourses; ++k)
    for (char kind : {'D', 'Y', 'N'}) fields.push_back(SlotField(k, kind));
  RawRead read(folder, fields);
  sqlite3_stmt* practical = read.Prepare(PracticalQuery(kCourses));

  lxw_workbook* workbook = NewRawWorkbook(folder.path / "raw.xlsx");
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
  const std::pair<int, double> widths[] = {{0, 3.57}, {1, 5.56}, {2, 5.29}, {3, 3.43}, {5, 9.43}, {6, 5.71}, {7, 4.86}, {8, 8.29}};
  for (const auto& [column, width] : widths) worksheet_set_column(sheet, column, column, width, nullptr);
  worksheet_write_string(sheet, 1, 1, "Fakülte", nullptr);
  worksheet_write_string(sheet, 2, 1, "Final", nullptr);
  // Titles start in column 1. The null entry leaves column 4 empty, between the counts and the
  // threshold part.
  const char* titles[] = {"Doğru", "Yanlış", "Boş", nullptr, "Soru Sayısı", "Baraj?", "Baraj", "Durum", "Net", "PSP", "Toplam"};
  // Each student takes 14 rows: name, titles, ten courses, sums and an empty row. The first block
  // starts at row 3 and the second at row 17.
  int r = 3;  // 0-based row 3 is sheet row 4
  while (read.Next()) {
    // Copied into a string because the text SQLite returns is valid only until the statement moves
    // on.
    const std::string number = reinterpret_cast<const char*>(sqlite3_column_text(read.rows, 0));
    // The statement is reused for each student: bind the number, step once, read the points, then
    // reset at the end of the block.
    sqlite3_bind_text(practical, 1, number.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(practical) == SQLITE_ROW;
    worksheet_write_string(sheet, r, 0, (number + " " + reinterpret_cast<const char*>(sqlite3_column_text(read.rows, 1))).c_str(), nullptr);
    worksheet_write_string(sheet, r, 5, "Teorik", nullptr);
    worksheet_write_string(sheet, r, 10, "Pratik", nullptr);
    ++r;
    for (int c = 0; c < 11; ++c)
      if (titles[c]) worksheet_write_string(sheet, r, c + 1, titles[c], nullptr);
    ++r;
    // First course row of this student, kept for the ranges of the sum formulas.
    const int f = r;
    // The sums are built beside the cells because the formulas need their results stored with
    // them.
    double sumJ = 0, sumK = 0, sumL = 0;
    for (int k = 1; k <= kCourses; ++k) {
      const double correct = sqlite3_column_double(read.rows, 3 * k - 1), wrong = sqlite3_column_double(read.rows, 3 * k);
      const double value = sqlite3_column_double(read.rows, 3 * k + 1);
      worksheet_write_string(sheet, r, 0, CourseName(k).c_str(), nullptr);
      worksheet_write_number(sheet, r, 1, correct, nullptr);
      worksheet_write_number(sheet, r, 2, wrong, nullptr);
      // Unanswered questions. The exam data keeps correct plus wrong within 20, so this does not
      // go below zero.
      worksheet_write_number(sheet, r, 3, kQuestions - correct - wrong, nullptr);
      worksheet_write_number(sheet, r, 5, kQuestions, nullptr);
      const bool on = flags[k - 1] != 0;
      worksheet_write_string(sheet, r, 6, on ? "Var" : "Yok", nullptr);
      worksheet_write_number(sheet, r, 7, on ? thresholds[k - 1] : 0, money);
      // Compares the number of correct answers, not the net, and strictly: with a threshold of 10,
      // 9 correct are marked and 10 are not. Otherwise the cell is left unwritten.
      if (on && correct < thresholds[k - 1]) worksheet_write_string(sheet, r, 8, "Baraj Altı", mark);
      worksheet_write_number(sheet, r, 9, value, money);
      double practicalPoints = 0;
      if (found) {
        // Unset and negative points both count as 0. The exam data holds points from -5 to 24, so
        // a -3 appears as 0.00 here and does not reduce the total.
        const double p = sqlite3_column_type(practical, k - 1) == SQLITE_NULL ? 0 : sqlite3_column_double(practical, k - 1);
        practicalPoints = p > 0 ? p : 0;
        worksheet_write_number(sheet, r, 10, practicalPoints, money);
      }
      const std::string row = std::to_string(r + 1);
      // J holds the net and K the practical points. The first course of the first student is in
      // sheet row 6 and gets J6+K6; an unwritten K cell counts as zero.
      worksheet_write_formula_num(sheet, r, 11, ("J" + row + "+K" + row).c_str(), nullptr, value + practicalPoints);
      sumJ += value;
      sumK += practicalPoints;
      sumL += value + practicalPoints;
      ++r;
    }
    // Needed before the next student's number can be bound.
    sqlite3_reset(practical);
    // r already points at the sum row, so as a 1-based number it names the last course row. The
    // first student gets J6:J15.
    const std::string first = std::to_string(f + 1), last = std::to_string(r);
    worksheet_write_formula_num(sheet, r, 9, ("SUM(J" + first + ":J" + last + ")").c_str(), money, sumJ);
    worksheet_write_formula_num(sheet, r, 10, ("SUM(K" + first + ":K" + last + ")").c_str(), money, sumK);
    const std::string sumText = "SUM(L" + first + ":L" + last + ")";
    // Nets can be negative, down to -5 for a course, so the grand total is held at zero. The
    // stored value follows the same rule as the formula.
    worksheet_write_formula_num(sheet, r, 11, ("IF(" + sumText + ">0," + sumText + ",0)").c_str(), summary,
                                sumL > 0 ? sumL : 0);
    // Skips the sum row and leaves one row empty before the next student.
    r += 2;
  }
  workbook_close(workbook);
}

// The thresholds the prologue computes: ratio 50 of 20 questions, on the flagged odd slots.
struct Thresholds {
  // Both arrays cover 30 slots, indexed by k - 1. A value applies only where its flag is set, so
  // readers check the flag first.
  std::array<double, 30> flags{}, values{};
  Thresholds() {
    // Must match the odd "bar" fields that Folder writes to sabit2, otherwise the two sides would
    // mark different courses.
    for (int k = 1; k <= kCourses; k += 2) flags[k - 1] = 1;
    // 20 / 2 gives 10 for all slots, flagged or not.
    values.fill(kQuestions / 2);
  }
};

// The lambdas capture the folder and the thresholds by reference; both outlive the comparison.
void DetailedResultList(benchmark::State& state) {
  Folder& folder = TheFolder(kStudents);
  const Thresholds thresholds;
  BestAgainstFloor(state, [&] { Layer(folder, "Command26"); },
                   [&] { RawDetailedResultList(folder, thresholds.flags, thresholds.values); });
}

BENCHMARK(DetailedResultList)->Name("detailed result list at 10,000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Posting list

void RawPostingList(Folder& folder, const Thresholds& thresholds) {
  // Slots 1, 3, 5, 7 and 9 with these flags. Only their counts are read, which keeps the query
  // short.
  std::vector<int> slots;  // with questions and flagged
  for (int k = 1; k <= kCourses; ++k)
    if (thresholds.flags[k - 1] != 0) slots.push_back(k);
  // Four fixed fields come first, so the correct count of slots[i] is field 4 + i.
  std::vector<std::string> fields = {"E_Grno", "E_Adi", "tt", "E_KPPUAN"};
  for (int k : slots) fields.push_back(SlotField(k, 'D'));
  RawRead read(folder, fields);
  // Asks for all 30 slots although the exam has 10 courses, since the total adds whatever points
  // the practical row holds. Unset slots are skipped.
  sqlite3_stmt* practical = read.Prepare(PracticalQuery(kSlots));

  lxw_workbook* workbook = NewRawWorkbook(folder.path / "raw.xlsx");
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
    // Such a student gets a total of 0 and the word "Girmedi"; neither the practical points nor
    // the thresholds are looked at. The row has to be advanced here because continue skips the
    // increment at the end of the loop.
    if (read.Number(2) == 1) {
      worksheet_write_number(sheet, r, 3, 0, total);
      worksheet_write_string(sheet, r, 4, "Girmedi", nullptr);
      ++r;
      continue;
    }
    // Stays 0 for a student without a practical row. Unlike in the detailed list, negative points
    // are added as they are: 6 and -3 give 3.
    double points = 0;
    sqlite3_bind_text(practical, 1, number.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(practical) == SQLITE_ROW)
      for (int k = 0; k < kSlots; ++k)
        if (sqlite3_column_type(practical, k) != SQLITE_NULL) points += sqlite3_column_double(practical, k);
    // Runs whether or not a row was found, so that the next bind succeeds.
    sqlite3_reset(practical);
    worksheet_write_number(sheet, r, 3, read.Number(3) + points, total);
    std::string below;
    for (size_t i = 0; i < slots.size(); ++i) {
      // A missing count is not treated as below the threshold, and neither is a count equal to it.
      // For i = 1 the slot is 3, read from field 5 and compared with values[2].
      if (read.IsNull(4 + static_cast<int>(i)) || read.Number(4 + static_cast<int>(i)) >= thresholds.values[slots[i] - 1])
        continue;
      // The separator goes in front of each name but the first, giving for example "Ders 1, Ders
      // 5".
      if (!below.empty()) below += ", ";
      below += CourseName(slots[i]);
    }
    // A student with no course below the threshold gets no cell in this column.
    if (!below.empty()) worksheet_write_string(sheet, r, 4, below.c_str(), nullptr);
    ++r;
  }
  workbook_close(workbook);
}

// Uses the same cached folder as the other lists of 10,000 students, so the exam is built only by
// whichever of them runs first.
void PostingList(benchmark::State& state) {
  Folder& folder = TheFolder(kStudents);
  const Thresholds thresholds;
  BestAgainstFloor(state, [&] { Layer(folder, "Command27"); }, [&] { RawPostingList(folder, thresholds); });
}

BENCHMARK(PostingList)->Name("posting list at 10,000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- Grade list

void RawGradeList(Folder& folder) {
  RawRead read(folder, {"E_Grno", "E_Adi", "E_KPPUAN"});
  lxw_workbook* workbook = NewRawWorkbook(folder.path / "raw.xlsx");
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sayfa 1");
  lxw_format* grade = workbook_add_format(workbook);
  format_set_num_format(grade, "0.00");
  const double widths[] = {15.14, 20, 20, 10.29};
  for (int c = 0; c < 4; ++c) worksheet_set_column(sheet, c, c, widths[c], nullptr);
  const char* titles[] = {"Öğrenci No", "Ad", "Soyad", "Notu"};
  for (int c = 0; c < 4; ++c) worksheet_write_string(sheet, 0, c, titles[c], nullptr);
  // A single title row, so the students start in sheet row 2.
  int r = 1;
  while (read.Next()) {
    worksheet_write_string(sheet, r, 0, read.Text(0).c_str(), nullptr);
    std::string name = read.Text(1);
    // The split is the program's own function, not a second version of its rules. Its cost is
    // therefore part of the floor as well.
    const std::string first = app::SplitFullName(name, 1), surname = app::SplitFullName(name, 2);
    // The test names have one to five words, and a part that comes back empty leaves its cell
    // unwritten.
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

// ---- Score list

// The score list's cells with sqlite3 and libxlsxwriter alone: the header, then per student the
// running number, number, name, total and the rounding formula with its value.
void RawScoreList(Folder& folder) {
  // The score is field 2, directly after the number and the name.
  RawRead read(folder, {"E_Grno", "E_Adi", "E_KPPUAN"});
  lxw_workbook* workbook = NewRawWorkbook(folder.path / "raw.xlsx");
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sayfa 1");
  lxw_format* total = workbook_add_format(workbook);
  format_set_num_format(total, "0.00");
  lxw_format* rounded = workbook_add_format(workbook);
  // This format shows no digit for zero, so a score that rounds to 0 looks empty.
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
    worksheet_write_number(sheet, r, 0, r - 7, nullptr);
    worksheet_write_string(sheet, r, 1, read.Text(0).c_str(), nullptr);
    worksheet_write_string(sheet, r, 2, read.Text(1).c_str(), nullptr);
    const double points = read.Number(2);
    worksheet_write_number(sheet, r, 3, points, total);
    // The first student gets =ROUND(D9,0). std::round takes halves away from zero just as ROUND
    // does, so the stored value agrees with a recalculation: 36999.63 becomes 37000.
    worksheet_write_formula_num(sheet, r, 4, ("=ROUND(D" + std::to_string(r + 1) + ",0)").c_str(), rounded,
                                std::round(points));
    ++r;
  }
  workbook_close(workbook);
}

// TheFolder keeps one folder per student count, so this exam of 100,000 is built separately, on
// the first call, and does not disturb the one of 10,000.
void ScoreList(benchmark::State& state) {
  Folder& folder = TheFolder(kScoreListStudents);
  BestAgainstFloor(state, [&] { Layer(folder, "Command25"); }, [&] { RawScoreList(folder); });
}

BENCHMARK(ScoreList)->Name("score list at 100,000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace reportbench
