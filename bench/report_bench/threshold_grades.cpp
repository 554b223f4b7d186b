// The threshold grade workbook (20 slots) and its formula layout (15 slots) of 10,000 students
// against their floors.
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cmath>
#include <vector>

#include "reports/column_letters.h"
#include "reports/course_grade.h"

#include "report_bench/report_exam.h"

namespace reportbench {
namespace {

// ---- The threshold grade workbook (20 slots) and its formula layout (15 slots) of 10,000
// students: 285 page breaks, practical points for half of them, some values empty.

constexpr int kGradeSlots = 20;
// Fewer slots than the workbook because each takes seven columns here, not three. The raw run
// reads slots 1 to 15 of the same 20-slot tables.
constexpr int kFormulaSlots = 15;
// Fill for a count below the threshold and for points below half the slot's maximum.
constexpr std::uint32_t kGrey = 0xE0E0E0;

// Slot k: 20 questions, coefficient 0.5 + (k % 4) / 2, maximum 10 on odd slots, 0 else.
float GradeCoefficient(int k) { return 0.5f + static_cast<float>(k % 4) / 2.0f; }
// On even slots half the maximum is 0, so points there, which are never negative, never turn grey.
float GradeMaximum(int k) { return k % 2 == 1 ? 10.0f : 0.0f; }
// No ratio row: half the questions.
constexpr float kGradeThreshold = kQuestions * 50.0f / 100.0f;

// Fills the exam's tables in one transaction, and makes the exam current only after the commit.
// Both benchmarks read this one data set, so a change to the pattern here shifts the figures of
// both.
struct GradeFolder : ExamFolder {
  GradeFolder() : ExamFolder("grades") {
    data::Database& db = state.sinavDb;
    data::Transaction transaction(db);
    AddExamRow(kGradeSlots, kQuestions);
    {
      // The coefficients overwrite the first row already in this table, while the maxima go into a
      // new row that carries the exam number.
      data::Recordset sabit = db.OpenTable("sabit");
      sabit.MoveFirst();
      sabit.Edit();
      for (int k = 1; k <= kGradeSlots; ++k) sabit.SetField("Munit" + std::to_string(k) + "ks", Value(GradeCoefficient(k)));
      sabit.Update();
      data::Recordset maxima = db.OpenTable("sabit2");
      maxima.AddNew();
      maxima.SetField("s_no", Value(kExam));
      for (int k = 1; k <= kGradeSlots; ++k) maxima.SetField("pra" + std::to_string(k), Value(GradeMaximum(k)));
      maxima.Update();
    }
    const std::string results = data::ResultTableName(kExam), practical = data::PracticalTableName(kExam);
    data::CreateExamResultTable(db, results);
    data::AddNumberIndex(db, results);
    data::CreatePracticalTable(db, practical);
    data::Recordset rs = db.OpenTable(results);
    data::Recordset ps = db.OpenTable(practical);
    // The fixed seed gives the same marks on every run, so timings stay comparable. Adding,
    // dropping or reordering a draw below changes all marks after it.
    std::mt19937 random(23);
    for (int i = 0; i < kStudents; ++i) {
      // 7919 shares no factor with 10,000, so the numbers are distinct yet out of order: i = 1
      // gives 20247919, i = 2 gives 20245838. The practical rows are matched by this number.
      const std::string number = std::to_string(20240000 + (i * 7919) % kStudents);
      rs.AddNew();
      SetStudent(rs, i, number);
      // Every 50th student was added from the roster: no counts.
      if (i % 50 != 49)
        for (int k = 1; k <= kGradeSlots; ++k)
          rs.SetField(SlotField(k, 'D'), Value(static_cast<double>(random() % (kQuestions + 1))));
      rs.Update();
      // Even students get a practical row. Those without counts have i % 50 == 49, which is odd,
      // so they have no practical row either. Within a row every ninth slot stays unset: for i = 0
      // these are slots 9 and 18.
      if (i % 2 == 0) {
        ps.AddNew();
        ps.SetField("E_Grno", Value(number));
        for (int k = 1; k <= kGradeSlots; ++k)
          if ((i + k) % 9 != 0) ps.SetField(SlotField(k, 'P'), Value(static_cast<double>(random() % 11)));
        ps.Update();
      }
    }
    transaction.Commit();
    MakeExamCurrent(kGradeSlots, kQuestions);
    state.context.examDate = "02.01.2026";
  }
};

// What both raw layouts read: the rows in rank order with the practical row of each student.
class RawGradeRows : public RawRead {
 public:
  // The base opens the handle and prepares the ranked query first; only then can the practical
  // query be prepared on the same handle.
  RawGradeRows(const benchsupport::BenchFolder& folder, int slots) : RawRead(folder, Fields(slots)) {
    practical_ = Prepare(PracticalQuery(slots));
  }
  bool Next() {
    // A statement that has been stepped must be reset before it accepts a new binding. The reset
    // also ends the previous student's row, so Points must be read before the next call.
    sqlite3_reset(practical_);
    if (!RawRead::Next()) return false;
    // Column 0 is the student number. SQLITE_TRANSIENT makes SQLite copy the text, since the
    // column's pointer lasts only until the ranked query moves on.
    sqlite3_bind_text(practical_, 1, reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), -1, SQLITE_TRANSIENT);
    found_ = sqlite3_step(practical_) == SQLITE_ROW;
    return true;
  }
  // Slot k sits at column k + 1, after number and name. For an empty count value is left
  // untouched, so callers set it to 0 first.
  bool Correct(int k, double& value) const {
    if (IsNull(k + 1)) return false;
    value = Number(k + 1);
    return true;
  }
  // The practical value of slot k: 0 without a row, false for an empty one of a found row.
  bool Points(int k, double& value) const {
    value = 0;
    // A student without a practical row counts as having 0 points, not as empty. Checking this
    // first also keeps the column calls off a statement that has no row.
    if (!found_) return true;
    if (sqlite3_column_type(practical_, k - 1) == SQLITE_NULL) return false;
    value = sqlite3_column_double(practical_, k - 1);
    return true;
  }

 private:
  // Static because it runs while the base is still being constructed. The order fixes the column
  // numbers used by Text(0), Text(1) and Correct.
  static std::vector<std::string> Fields(int slots) {
    std::vector<std::string> fields = {"E_Grno", "E_Adi"};
    for (int k = 1; k <= slots; ++k) fields.push_back(SlotField(k, 'D'));
    return fields;
  }
  // Owned by the base, which finalizes it before closing the handle.
  sqlite3_stmt* practical_ = nullptr;
  bool found_ = false;
};

// The workbook owns these formats and frees them on closing. plain is null in the layout that
// isn't centred, which the writer takes as no format.
struct RawFormats {
  lxw_format *count, *countGrey, *points, *pointsGrey, *step, *sum, *mean, *plain;
};

lxw_format* RawFormat(lxw_workbook* workbook, const char* number, bool grey, bool centred) {
  lxw_format* format = workbook_add_format(workbook);
  if (number) format_set_num_format(format, number);
  if (grey) {
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, kGrey);
  }
  if (centred) format_set_align(format, LXW_ALIGN_CENTER);
  return format;
}

RawFormats MakeRawFormats(lxw_workbook* workbook, bool centred, const char* sumFormat) {
  // Filled by position, so the order must match the members of RawFormats.
  return {RawFormat(workbook, "#0", false, centred),      RawFormat(workbook, "#0", true, centred),
          RawFormat(workbook, "#0.00", false, centred),   RawFormat(workbook, "#0.00", true, centred),
          RawFormat(workbook, "#0.0", false, centred),    RawFormat(workbook, sumFormat, false, centred),
          RawFormat(workbook, "0.0", false, centred),     centred ? RawFormat(workbook, nullptr, false, true) : nullptr};
}

// The sheet "@" with its widths, header and the title rows of a plan of `width` columns per slot.
struct RawGradeSheet {
  lxw_workbook* workbook;
  lxw_worksheet* sheet;
  // total is the sheet column, counted from 1, of the sum over all slots; the rounded grade
  // follows at total + 1. Three columns for 20 slots give 64 (BL), seven for 15 give 109 (DE).
  int width, slots, total;
  std::vector<std::string> titles;  // per sheet column from D, "" none

  // header holds three label and value pairs for rows 3 to 5. suffixes needs width - 1 entries,
  // one for each column of a slot after its count.
  RawGradeSheet(const fs::path& file, int width, int slots, const std::vector<const char*>& suffixes,
                const char* const header[6])
      : width(width), slots(slots) {
    workbook = NewRawWorkbook(file);
    sheet = workbook_add_worksheet(workbook, "@");
    const std::pair<int, double> widths[] = {{0, 3.57}, {1, 15}, {2, 25.14}, {3, 10.35}};
    for (const auto& [column, w] : widths) worksheet_set_column(sheet, column, column, w, nullptr);
    for (int i = 0; i < 3; ++i) {
      worksheet_write_string(sheet, 2 + i, 1, header[2 * i], nullptr);
      worksheet_write_string(sheet, 2 + i, 2, header[2 * i + 1], nullptr);
    }
    total = 4 + width * slots;
    // Columns 4 to total + 1 make total - 2 titles, so column c has index c - 4.
    titles.assign(static_cast<size_t>(total - 2), "");
    for (int k = 1; k <= slots; ++k) {
      const int c = 4 + width * (k - 1);
      titles[c - 4] = CourseName(k) + " (" + std::to_string(kQuestions) + ")";
      for (int i = 0; i < width - 1; ++i) titles[c - 3 + i] = CourseName(k) + suffixes[i];
    }
    titles[total - 4] = "T.Puan";
    titles[total - 3] = "Notu";
  }
  // row counts from 1 as in the formulas, while the writer counts from 0; hence the row - 1 here
  // and in the cell calls below.
  void TitleRow(int row, lxw_format* centred) {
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
  // page starts at 1, so the first page holds 34 students and later ones 35. Student 34 is in row
  // 41; for student 35 the break falls after row 42, the titles go to row 44 and the student to
  // row 45. With 10,000 students the averages land in row 10863.
  int row = 8, page = 1;
  n = 0;
  while (rows.Next()) {
    ++page;
    ++n;
    if (page > 35) {
      page = 1;
      row += 1;
      breaks.push_back(static_cast<lxw_row_t>(row - 1));
      row += 1;
      out.TitleRow(row, centredTitles);
      row += 1;
    }
    worksheet_write_number(out.sheet, row - 1, 0, n, nullptr);
    worksheet_write_string(out.sheet, row - 1, 1, rows.Text(0).c_str(), nullptr);
    worksheet_write_string(out.sheet, row - 1, 2, rows.Text(1).c_str(), nullptr);
    // Must write to this row only: the workbook is in constant memory mode, where a row is flushed
    // once a later one is begun and can't be added to.
    cells(row);
    ++row;
  }
  return row;
}

// Command33 with sqlite3 and libxlsxwriter alone.
void RawThresholdGrades(GradeFolder& folder) {
  RawGradeRows rows(folder, kGradeSlots);
  const char* const header[6] = {"Rapor Adı", "Final", "İlan Tarihi", "01.01.2026", "Sınav Tarihi", "02.01.2026"};
  RawGradeSheet out(folder.path / "raw.xlsx", 3, kGradeSlots, {" lab", " NOT"}, header);
  const RawFormats f = MakeRawFormats(out.workbook, true, "#0.00");
  const int total = out.total;
  // Indexed by the sheet column counted from 1, up to total + 1; index 0 is unused. sums follows
  // the same scheme.
  std::vector<std::string> letters(static_cast<size_t>(total + 2));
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
      // c is the count's column, c + 1 the points' and c + 2 the grade's. The row sum adds only
      // the grades: F8+I8 and so on up to BK8 for the first student.
      const int c = 4 + 3 * (k - 1);
      if (k > 1) sum += '+';
      sum += letters[static_cast<size_t>(c + 2)] + digits;
      double correct = 0, points = 0;
      const bool hasCorrect = rows.Correct(k, correct);
      // The result is ignored on purpose of layout: an empty practical value is written as 0 here,
      // whereas the formula layout leaves the cell blank.
      rows.Points(k, points);
      const float got = static_cast<float>(points);
      if (hasCorrect)
        worksheet_write_number(out.sheet, row - 1, c - 1, correct, correct < kGradeThreshold ? f.countGrey : f.count);
      else
        worksheet_write_blank(out.sheet, row - 1, c - 1, f.count);
      worksheet_write_number(out.sheet, row - 1, c, got, got < GradeMaximum(k) / 2.0f ? f.pointsGrey : f.points);
      sums[static_cast<size_t>(c)] += correct;
      sums[static_cast<size_t>(c + 1)] += got;
      if (hasCorrect) {
        // Computed in single precision, from the coefficient through to the grade, and widened
        // only when written and summed.
        const float totalPoints = GradeCoefficient(k) * static_cast<float>(correct) + got;
        const float half = (GradeCoefficient(k) * static_cast<float>(kQuestions) + GradeMaximum(k)) / 2.0f;
        const float d = totalPoints - half;
        // Below half the attainable marks the shortfall is subtracted once more; otherwise the
        // term is 0. Slot 1 has coefficient 1 and maximum 10, so half is 15: 8 correct and 4
        // points give 12, d = -3 and a grade of 9, while 18 stays 18. Nothing correct and no
        // points give -15.
        const float grade = totalPoints + (d - std::fabs(d)) / 2.0f;
        worksheet_write_number(out.sheet, row - 1, c + 1, grade, f.step);
        sums[static_cast<size_t>(c + 2)] += grade;
        totalValue += grade;
      } else {
        worksheet_write_blank(out.sheet, row - 1, c + 1, f.step);
      }
    }
    sum += ')';
    // The value is stored beside the formula, so a reader that doesn't recalculate still shows it.
    // It must therefore be computed as the formula would be.
    worksheet_write_formula_num(out.sheet, row - 1, total - 1, sum.c_str(), f.sum, totalValue);
    const double rounded = std::round(totalValue * 100) / 100;
    worksheet_write_formula_num(out.sheet, row - 1, total, ("ROUND(" + letters[static_cast<size_t>(total)] + digits + ",2)").c_str(),
                                f.count, rounded);
    sums[static_cast<size_t>(total)] += totalValue;
    notuSum += rounded;
  });
  worksheet_write_string(out.sheet, r - 1, 1, "Ortalamalar", nullptr);
  // With the full data column D gets SUM(D8:D10862)/10000. The range runs across the repeated
  // title rows, whose text SUM skips, and the divisor is the student count, so students with an
  // empty cell lower the average.
  const std::string range = "8:", last = std::to_string(r - 1) + ")/" + std::to_string(n);
  for (int c = 4; c <= total; ++c) {
    const std::string& l = letters[static_cast<size_t>(c)];
    worksheet_write_formula_num(out.sheet, r - 1, c - 1, ("SUM(" + l + range + l + last).c_str(), f.mean,
                                sums[static_cast<size_t>(c)] / n);
  }
  const std::string& notu = letters[static_cast<size_t>(total + 1)];
  // Only the rounded grade is averaged by an array formula, rounded to two decimals; the loop
  // above therefore stops at total.
  worksheet_write_array_formula_num(out.sheet, r - 1, total, r - 1, total,
                                    ("{=ROUND(AVERAGE(" + notu + "8:" + notu + std::to_string(r - 1) + "),2)}").c_str(),
                                    f.mean, std::round(notuSum / n * 100) / 100);
  lxw_row_col_options hidden{};
  hidden.hidden = 1;
  for (int c = 4; c <= total + 1; ++c) {
    // Hides each slot's grade column, and its points column if all points are 0. Points are never
    // negative, so a zero sum can't come from cancelling. Hidden cells still feed the row sum.
    // This needs the finished sums, hence its place after the rows.
    const bool hide = c < total && ((c - 4) % 3 == 2 || ((c - 4) % 3 == 1 && sums[static_cast<size_t>(c)] == 0));
    worksheet_set_column_opt(out.sheet, c - 1, c - 1, c == 4 ? 10.35 : LXW_DEF_COL_WIDTH, f.plain, hide ? &hidden : nullptr);
  }
  // The writer reads the break list up to a terminating 0.
  breaks.push_back(0);
  worksheet_set_h_pagebreaks(out.sheet, breaks.data());
  // Writes out the file and frees the workbook with its sheet and formats, so nothing in out or f
  // may be used afterwards.
  workbook_close(out.workbook);
}

// Command32 with sqlite3 and libxlsxwriter alone.
void RawThresholdGradeFormulas(GradeFolder& folder) {
  RawGradeRows rows(folder, kFormulaSlots);
  const char* const header[6] = {"Rapor Adı", "Öğrenci Ders Ayrıntıları", "Tarih", "01.01.2026", "Sınav Tarihi",
                                 "02.01.2026"};
  RawGradeSheet out(folder.path / "raw.xlsx", 7, kFormulaSlots, {" teo", " lab", " Top", " eksi (ham)", " eksi", " NOT"},
                    header);
  const RawFormats f = MakeRawFormats(out.workbook, false, "#0.0");
  const int total = out.total;
  std::vector<std::string> letters(static_cast<size_t>(total + 2));
  for (int c = 1; c <= total + 1; ++c) letters[static_cast<size_t>(c)] = reports::ColumnLetters(c);
  // Each constant is kept as the text put into the formulas and as the number read back from that
  // text, so the stored results use exactly the value the formula shows.
  std::vector<std::string> coefficients, halves;
  std::vector<double> coefficientValues, halfValues;
  for (int k = 1; k <= kFormulaSlots; ++k) {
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
    const auto at = [&](int c) { return letters[static_cast<size_t>(c)] + digits; };
    std::string sum = "SUM(";
    double totalValue = 0;
    for (int k = 1; k <= kFormulaSlots; ++k) {
      // From c on a slot holds count, theory, points, top, raw difference, shortfall and grade: D
      // to J for slot 1. The row sum takes c + 6, so J8+Q8 and so on.
      const int c = 4 + 7 * (k - 1);
      if (k > 1) sum += '+';
      sum += at(c + 6);
      double correct = 0, points = 0;
      const bool hasCorrect = rows.Correct(k, correct);
      const bool hasPoints = rows.Points(k, points);
      if (hasCorrect)
        worksheet_write_number(out.sheet, row - 1, c - 1, correct, correct < kGradeThreshold ? f.countGrey : f.count);
      else
        worksheet_write_blank(out.sheet, row - 1, c - 1, f.count);
      // An empty count is 0 here, as a blank cell is in the formula. The chain goes on from there,
      // so such a student still gets a slot grade, where the other layout leaves it blank.
      const double theory = correct * coefficientValues[k - 1];
      worksheet_write_formula_num(out.sheet, row - 1, c, (at(c) + "*" + coefficients[k - 1]).c_str(), f.step, theory);
      const float got = static_cast<float>(points);
      if (hasPoints)
        worksheet_write_number(out.sheet, row - 1, c + 1, got, got < GradeMaximum(k) / 2.0f ? f.pointsGrey : f.points);
      else
        worksheet_write_blank(out.sheet, row - 1, c + 1, f.points);
      // A top of 12 against a half of 15 gives raw -3, shortfall -3 and grade 9; a top of 18 gives
      // raw 3, shortfall 0 and grade 18.
      const double top = theory + got, raw = top - halfValues[k - 1], shortfall = (raw - std::fabs(raw)) / 2;
      // Each formula refers to cells to its left in the same row. In row 8, slot 1 has G = E8+F8,
      // H = G8 less the half, I = (H8-ABS(H8))/2 and J = G8+I8.
      worksheet_write_formula_num(out.sheet, row - 1, c + 2, (at(c + 1) + "+" + at(c + 2)).c_str(), f.step, top);
      worksheet_write_formula_num(out.sheet, row - 1, c + 3, (at(c + 3) + "-" + halves[k - 1]).c_str(), f.step, raw);
      worksheet_write_formula_num(out.sheet, row - 1, c + 4, ("(" + at(c + 4) + "-ABS(" + at(c + 4) + "))/2").c_str(),
                                  f.step, shortfall);
      worksheet_write_formula_num(out.sheet, row - 1, c + 5, (at(c + 3) + "+" + at(c + 5)).c_str(), f.step, top + shortfall);
      // In column order, so that entry i belongs to column c + i in sums.
      const double values[7] = {correct, theory, got, top, raw, shortfall, top + shortfall};
      for (int i = 0; i < 7; ++i) sums[static_cast<size_t>(c + i)] += values[i];
      totalValue += top + shortfall;
    }
    sum += ')';
    worksheet_write_formula_num(out.sheet, row - 1, total - 1, sum.c_str(), f.sum, totalValue);
    // Whole numbers in this layout, against two decimals in the other. std::round takes ties away
    // from zero, as ROUND does.
    const double rounded = std::round(totalValue);
    worksheet_write_formula_num(out.sheet, row - 1, total, ("ROUND(" + at(total) + ",0)").c_str(), f.count, rounded);
    sums[static_cast<size_t>(total)] += totalValue;
    sums[static_cast<size_t>(total + 1)] += rounded;
  });
  worksheet_write_string(out.sheet, r - 1, 1, "Ortalamalar", nullptr);
  const std::string range = "8:", last = std::to_string(r - 1) + ")/" + std::to_string(n);
  // Runs to total + 1, since here the rounded grade is averaged like the other columns.
  for (int c = 4; c <= total + 1; ++c) {
    const std::string& l = letters[static_cast<size_t>(c)];
    worksheet_write_formula_num(out.sheet, r - 1, c - 1, ("SUM(" + l + range + l + last).c_str(), f.mean,
                                sums[static_cast<size_t>(c)] / n);
  }
  lxw_row_col_options hidden{};
  hidden.hidden = 1;
  for (int c = 4; c < total; ++c) {
    // Offset 0 is the count, which stays visible, and 2 the points, hidden only when all are 0.
    // Theory and the four columns from top to grade are always hidden.
    const int i = (c - 4) % 7;
    const bool hide = i == 1 || i >= 3 || (i == 2 && sums[static_cast<size_t>(c)] == 0);
    if (hide || c == 4) worksheet_set_column_opt(out.sheet, c - 1, c - 1, c == 4 ? 10.35 : LXW_DEF_COL_WIDTH, nullptr,
                                                 hide ? &hidden : nullptr);
  }
  breaks.push_back(0);
  worksheet_set_h_pagebreaks(out.sheet, breaks.data());
  workbook_close(out.workbook);
}

GradeFolder& TheGradeFolder() {
  // Built on the first call, before any timing starts, and shared by both benchmarks. It is
  // destroyed at program exit, which removes the folder.
  static GradeFolder folder;
  return folder;
}

void ThresholdGrades(benchmark::State& state) {
  GradeFolder& folder = TheGradeFolder();
  // Both sides run on the same folder and overwrite their own output file on each run.
  BestAgainstFloor(state, [&] { Layer(folder, "Command33"); }, [&] { RawThresholdGrades(folder); });
}

void ThresholdGradeFormulas(benchmark::State& state) {
  GradeFolder& folder = TheGradeFolder();
  BestAgainstFloor(state, [&] { Layer(folder, "Command32"); }, [&] { RawThresholdGradeFormulas(folder); });
}

// Manual time, because the shared helper reports the layer's best run as the iteration time. One
// iteration is enough, as it already runs each side three times.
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
}  // namespace reportbench
