// The item-total correlation workbook ("Madde K&orelasyon Analizi", Command29): five sheets "A" to
// "E", on each the booklet's students with a 0/1 item column and an item x total product column
// per question, the total and the course counts; below them live formulas for the means, the
// standard deviations, the right answers, the mean total of the right answerers, p and the
// point-biserial correlation of every question; a list of the correlations as values and a chart
// sheet of it per booklet with students. From oss + exam number, the exam's sabit row and Cevap.
#include <algorithm>

#include "analysis/analysis_reports.h"
#include "reports/booklet_sheets.h"
#include "reports/column_letters.h"
#include "reports/course_fields.h"
#include "reports/report_conventions.h"
#include "text/characters.h"

namespace analysis {

namespace {

using reports::BookletStudent;
using reports::CellStyle;
using reports::Sheet;

constexpr int kFirstRow = reports::kFirstBookletStudentRow;
// Statistics stand under the total and the first four course slots, whatever the courses in use.
constexpr int kCourseSlotsWithStatistics = 4;

struct Layout {
  int questions = 0;    // n
  int total = 0;        // T = 2n + 4
  int courseCount = 0;  // course columns T + 1 to T + courseCount
  std::vector<std::string> letters;  // column names by number, up to the last column of the layout
  bool mask = false;

  static int ItemColumn(int i) { return 2 * i + 2; }
  std::string Cell(int column, const std::string& row) const { return letters[static_cast<size_t>(column)] + row; }
  // Rows 9 to last of the column, as "D9:D12".
  std::string Rows(int column, const std::string& last) const {
    return letters[static_cast<size_t>(column)] + "9:" + letters[static_cast<size_t>(column)] + last;
  }
};

void WriteStudentRow(Sheet& sheet, int r, const BookletStudent& student, const Layout& layout) {
  const std::string row = std::to_string(r);
  reports::WriteStudentHead(sheet, r, student, layout.mask);
  const auto marks = text::SplitCharacters(student.marks);
  const std::string total = layout.Cell(layout.total, row);
  for (int i = 1; i <= layout.questions; ++i) {
    const int c = Layout::ItemColumn(i);
    sheet.SetNumber(r, c, reports::MarkedRight(marks, i, 'A', 'E') ? 1 : 0);
    sheet.SetFormula(r, c + 1, "=" + layout.Cell(c, row) + "*" + total);
  }
  // The total: the right answers of the first two course groups only.
  const data::Value& first = student.fields[0];
  const data::Value& second = student.fields[1];
  if (!first.IsNull() && !second.IsNull()) sheet.SetNumber(r, layout.total, first.AsDouble() + second.AsDouble());
  for (int k = 1; k <= layout.courseCount; ++k) sheet.SetField(r, layout.total + k, student.fields[static_cast<size_t>(k + 1)]);
}

// Rows R to R + 2 and the list from R + 5; R is the first row after the students.
void WriteStatistics(Sheet& sheet, int R, const Layout& layout) {
  const CellStyle twoDecimals = reports::NumberFormat("0.00");
  const std::string last = std::to_string(R - 1), mean = std::to_string(R), deviation = std::to_string(R + 1);
  const std::string meanTotal = layout.Cell(layout.total, mean), totalDeviation = layout.Cell(layout.total, deviation);
  for (int i = 1; i <= layout.questions; ++i) {
    const int c = Layout::ItemColumn(i);
    sheet.SetFormula(R, c, "=SUM(" + layout.Rows(c, last) + ")");
    // Without a right answer there is no mean total to take.
    if (sheet.Value(R, c).number != 0)
      sheet.SetFormula(R, c + 1, "=SUM(" + layout.Rows(c + 1, last) + ")/" + layout.Cell(c, mean), twoDecimals);
    else
      sheet.SetNumber(R, c + 1, 0, twoDecimals);
    sheet.SetFormula(R + 1, c, "=Average(" + layout.Rows(c, last) + ")");
    const std::string p = layout.Cell(c, deviation);
    sheet.SetFormulaAllowingError(R + 2, c,
                                  "=((" + layout.Cell(c + 1, mean) + "-" + meanTotal + ")/" + totalDeviation +
                                      ")*SQRT((" + p + "/(1-" + p + ")))",
                                  twoDecimals);
  }
  for (int column = layout.total; column <= layout.total + kCourseSlotsWithStatistics; ++column) {
    sheet.SetFormulaAllowingError(R, column, "=AVERAGE(" + layout.Rows(column, last) + ")");
    sheet.SetFormulaAllowingError(R + 1, column, "=STDEV(" + layout.Rows(column, last) + ")");
  }
  sheet.SetText(R + 2, 2, "Korelasyon");
  // The list holds the correlations as values: an error value as its text.
  for (int i = 1; i <= layout.questions; ++i) {
    const reports::CellValue value = sheet.Value(R + 2, Layout::ItemColumn(i));
    sheet.SetNumber(R + 4 + i, 1, i);
    if (value.IsError()) sheet.SetText(R + 4 + i, 2, value.text, twoDecimals);
    else sheet.SetNumber(R + 4 + i, 2, value.number, twoDecimals);
  }
}

// A chart sheet before the others, as a new chart goes before the active sheet: the latest
// booklet's first. Plotted by rows, each list value is a series of its own.
void AddCorrelationChart(reports::Workbook& workbook, const Sheet& sheet, const std::string& booklet, int R,
                         const Layout& layout) {
  reports::ChartSheet& chart = workbook.AddChartSheet(0);
  chart.SetTitle(booklet + " Kitapçığı Madde Korelasyon Analizi");
  chart.SetSourceByRows(sheet, {R + 5, 2, R + 4 + layout.questions, 2});
  chart.ShowValueLabels(1);
  chart.SetLegend(false);
}

void WriteBookletSheet(reports::Workbook& workbook, Sheet& sheet, int booklet, const std::vector<BookletStudent>& students,
                       const Layout& layout, const reports::BookletKeys& keys, const reports::ReportRequest& request) {
  const std::string letter = reports::BookletLetter(booklet);
  reports::WriteBookletSheetHead(sheet, request.state, request.today);
  if (layout.questions > 0) sheet.SetColumnWidths(4, 2 * layout.questions + 3, 4.86);
  for (int i = 1; i <= layout.questions; ++i) sheet.SetText(7, Layout::ItemColumn(i), std::to_string(i));
  if (keys) reports::WriteCharacters(sheet, 8, (*keys)[booklet - 1], layout.questions, 4, 2);
  int r = kFirstRow;
  for (const BookletStudent& student : students)
    if (student.booklet == letter) WriteStudentRow(sheet, r++, student, layout);
  if (r == kFirstRow) return;  // no statistics, list nor chart without students
  WriteStatistics(sheet, r, layout);
  AddCorrelationChart(workbook, sheet, letter, r, layout);
}

}  // namespace

std::optional<reports::Workbook> BuildItemTotalCorrelation(reports::ReportRequest& request) {
  reports::PrologueResult prologue = reports::ReportPrologue(request, {1, 2, 3, 4, 5, 6, 8}, reports::SecondTable::Groups);
  // After a constants message the report goes on, with no questions.
  if (prologue.stopped) return std::nullopt;
  app::AppState& state = request.state;
  Layout layout;
  layout.courseCount = std::clamp(state.context.courseCount, 0, 30);
  const int lastExtra = std::max(kCourseSlotsWithStatistics, layout.courseCount);
  // Every column of the layout within the sheet's last one.
  layout.questions = std::clamp(static_cast<int>(prologue.questionTotal), 0, (reports::kLastSheetColumn - 4 - lastExtra) / 2);
  layout.total = 2 * layout.questions + 4;
  layout.mask = state.settings.maskStudentNumbers != 0;
  layout.letters = reports::ColumnLetterTable(layout.total + lastExtra);
  const reports::BookletKeys keys = reports::ReadBookletKeys(state);
  std::vector<std::string> fields = {"E_GYD", "E_GKD"};
  for (int k = 1; k <= layout.courseCount; ++k) fields.push_back(reports::CourseSlotField(k, 'D'));
  const std::vector<BookletStudent> students = reports::ReadBookletStudents(prologue.results, fields);
  // The students a row each from row 9, three rows of statistics, then from the fifth row after
  // them the list of the n correlations; the header's values stand in column I.
  const int n = layout.questions;
  const reports::SheetExtent extent{[n](long long N) { return N == 0 ? 8 : 8 + N + (n > 0 ? 5 + n : 3); },
                                    std::max(9, layout.total + lastExtra)};
  if (!reports::BookletSheetsFit(request, students, extent)) return std::nullopt;

  reports::Workbook workbook = reports::OpenReportWorkbook({"A", "B", "C", "D", "E"});
  for (int booklet = 1; booklet <= reports::kBookletCount; ++booklet)
    WriteBookletSheet(workbook, workbook.SheetAt(booklet - 1), booklet, students, layout, keys, request);
  return workbook;
}

}  // namespace analysis
