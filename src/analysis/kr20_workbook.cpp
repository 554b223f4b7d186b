// The KR-20 reliability workbook ("KR20 Analizi (Excel)", Command43): five sheets "A" to "E", on
// each the booklet's key, its students with a 0/1 score per question and the total x, x - x' and
// (x - x')² as formulas, and below them p, q and p·q per question, the mean total and the
// coefficient block "K", "K-1", "Toplam Varyans", "Varyans", "KR20". From oss + exam number, the
// exam's sabit row and Cevap.
#include <algorithm>

#include "analysis/analysis_reports.h"
#include "reports/booklet_sheets.h"
#include "reports/column_letters.h"
#include "reports/report_conventions.h"
#include "text/characters.h"

namespace analysis {

namespace {

using reports::BookletStudent;
using reports::CellStyle;
using reports::Sheet;

constexpr int kFirstRow = reports::kFirstBookletStudentRow;
constexpr int kFirstQuestionColumn = 4;

struct Layout {
  int questions = 0;  // K; question j in column j + 3
  std::vector<std::string> letters;  // column names by number, up to K + 6
  bool mask = false;

  int Total() const { return questions + 4; }      // x
  int Deviation() const { return questions + 5; }  // x - x'
  int Square() const { return questions + 6; }     // (x - x')²
  int LastQuestion() const { return questions + 3; }
  std::string Cell(int column, const std::string& row) const { return letters[static_cast<size_t>(column)] + row; }
};

void WriteStudentRow(Sheet& sheet, int r, const BookletStudent& student, const Layout& layout) {
  const std::string row = std::to_string(r);
  reports::WriteStudentHead(sheet, r, student, layout.mask);
  const auto marks = text::SplitCharacters(student.marks);
  for (int j = 1; j <= layout.questions; ++j)
    sheet.SetNumber(r, j + 3, reports::MarkedRight(marks, j, 'A', 'O') ? 1 : 0);
  // Without questions the sum would name its own cell: the total is 0.
  if (layout.questions == 0) sheet.SetNumber(r, layout.Total(), 0);
  else sheet.SetFormula(r, layout.Total(), "=SUM(" + layout.Cell(kFirstQuestionColumn, row) + ":" + layout.Cell(layout.LastQuestion(), row) + ")");
}

// Rows R to R + 2, the deviation columns of the student rows and the coefficient formulas; R is
// the first row after the students.
void WriteCoefficient(Sheet& sheet, int R, const Layout& layout) {
  const CellStyle twoDecimals = reports::NumberFormat("#0.00");
  const std::string last = std::to_string(R - 1), pRow = std::to_string(R), qRow = std::to_string(R + 1);
  for (int c = kFirstQuestionColumn; c <= layout.Total(); ++c) {
    sheet.SetFormula(R, c, "=AVERAGE(" + layout.Cell(c, "9") + ":" + layout.Cell(c, last) + ")", twoDecimals);
    if (c > layout.LastQuestion()) continue;
    sheet.SetFormula(R + 1, c, "=1 - " + layout.Cell(c, pRow), twoDecimals);
    sheet.SetFormula(R + 2, c, "=" + layout.Cell(c, pRow) + "*" + layout.Cell(c, qRow), twoDecimals);
  }
  const std::string meanTotal = layout.Cell(layout.Total(), pRow);
  for (int r = kFirstRow; r < R; ++r) {
    const std::string row = std::to_string(r);
    sheet.SetFormula(r, layout.Deviation(), "=" + layout.Cell(layout.Total(), row) + "-" + meanTotal);
    sheet.SetFormula(r, layout.Square(), "=" + layout.Cell(layout.Deviation(), row) + "*" + layout.Cell(layout.Deviation(), row));
  }
  sheet.SetFormula(R, layout.Square(), "=SUM(" + layout.Cell(layout.Square(), "9") + ":" + layout.Cell(layout.Square(), last) + ")");
  const auto d = [&](int row) { return layout.Cell(4, std::to_string(row)); };
  sheet.SetFormula(R + 5, 4, "=SUM(" + d(R + 2) + ":" + layout.Cell(layout.LastQuestion(), std::to_string(R + 2)) + ")");
  // The variance of the totals over the N students, N written as digits.
  sheet.SetFormula(R + 6, 4, "=" + layout.Cell(layout.Square(), pRow) + "/" + std::to_string(R - kFirstRow));
  // One student, equal totals or a single question divide by zero.
  sheet.SetFormulaAllowingError(R + 7, 4,
                                "=(" + d(R + 3) + "/" + d(R + 4) + ")*(1-(" + d(R + 5) + "/" + d(R + 6) + "))");
}

void WriteBookletSheet(Sheet& sheet, int booklet, const std::vector<BookletStudent>& students, const Layout& layout,
                       const reports::BookletKeys& keys,
                       const reports::ReportRequest& request) {
  const std::string letter = reports::BookletLetter(booklet);
  reports::WriteBookletSheetHead(sheet, request.state, request.today);
  if (layout.questions > 0) sheet.SetColumnWidths(kFirstQuestionColumn, layout.LastQuestion(), 3.86);
  sheet.SetText(7, 3, "Doğru Cevaplar");
  if (keys) reports::WriteCharacters(sheet, 7, (*keys)[booklet - 1], layout.questions, kFirstQuestionColumn);
  for (int j = 1; j <= layout.questions; ++j) sheet.SetText(8, j + 3, std::to_string(j));
  sheet.SetText(8, layout.Total(), "x");
  sheet.SetText(8, layout.Deviation(), "x-x'");
  sheet.SetText(8, layout.Square(), "(x-x')²");
  int r = kFirstRow;
  for (const BookletStudent& student : students)
    if (student.booklet == letter) WriteStudentRow(sheet, r++, student, layout);
  const int R = r;
  const char* labels[] = {"K", "K-1", "Toplam Varyans", "Varyans", "KR20"};
  for (int k = 0; k < 5; ++k) sheet.SetText(R + 3 + k, 3, labels[k]);
  sheet.SetNumber(R + 3, 4, layout.questions);
  sheet.SetNumber(R + 4, 4, layout.questions - 1);
  if (R > kFirstRow) WriteCoefficient(sheet, R, layout);
}

}  // namespace

std::optional<reports::Workbook> BuildKr20Workbook(reports::ReportRequest& request) {
  reports::PrologueResult prologue = reports::ReportPrologue(request, {1, 2, 3, 4, 5, 6, 8}, reports::SecondTable::Groups);
  if (prologue.stopped) return std::nullopt;
  // A missing constants row stops the report; a missing ratio row does not, the report using none.
  if (prologue.constantsMessageShown) return std::nullopt;
  app::AppState& state = request.state;
  Layout layout;
  layout.questions = std::clamp(static_cast<int>(prologue.questionTotal), 0, reports::kLastSheetColumn - 6);
  layout.mask = state.settings.maskStudentNumbers != 0;
  layout.letters = reports::ColumnLetterTable(layout.Square());
  const reports::BookletKeys keys = reports::ReadBookletKeys(state);
  const std::vector<BookletStudent> students = reports::ReadBookletStudents(prologue.results);
  // The students a row each from row 9, then the rows of p, q and p·q and the coefficient block
  // to the eighth row after them; the header's values stand in column I.
  if (!reports::BookletSheetsFit(request, students, {[](long long N) { return 16 + N; }, std::max(9, layout.Square())}))
    return std::nullopt;

  reports::Workbook workbook = reports::OpenReportWorkbook({"A", "B", "C", "D", "E"});
  for (int booklet = 1; booklet <= reports::kBookletCount; ++booklet)
    WriteBookletSheet(workbook.SheetAt(booklet - 1), booklet, students, layout, keys, request);
  return workbook;
}

}  // namespace analysis
