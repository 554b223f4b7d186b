// The theory-and-practical workbooks: the course details ("Öğ&renci Ders Ayrıntıları (Excel)",
// Command21) and the all-courses list ("&Tüm Dersler (Excel Doğru-Pratik)", Command31). One sheet
// "A": per student and per course slot with questions the course value (tinted below the course
// threshold), the practical points and their live sum, then a live grand total; the list ends
// with the averages row and hides the practical and total columns of a course without points.
//
// Slot k owns the columns 3k + 2 (course value), 3k + 3 ("PR") and 3k + 4 ("T") whether or not
// the slots before it are shown, so a slot without questions leaves three empty columns.
// Costs: one pass over the results table with one Seek on the practical points per student; the
// averages of the practical columns are computed once, to decide their hiding.
#include "data/db_error.h"
#include "reports/column_letters.h"
#include "reports/course_columns.h"
#include "reports/course_fields.h"
#include "reports/report_conventions.h"
#include "reports/report_registry.h"
#include "reports/sheet_fit.h"

namespace reports {

namespace {

constexpr int kSlots = 30;
constexpr int kHeaderRow = 7;
constexpr int kCountRow = 8;
constexpr int kFirstStudentRow = 9;
constexpr int kNoSlotGrandTotalColumn = 8;
constexpr std::uint32_t kBelowThresholdTint = WindowsRgb(242, 221, 220);

constexpr int TheoryColumn(int slot) { return 3 * slot + 2; }

struct ShownSlot {
  int slot;
  float threshold;
};

// Rows 7 and 8 of every shown slot, and "T.Puan"; returns the grand-total column.
int WriteCourseHeaders(Sheet& sheet, TheoryPracticalVariant variant, const std::vector<ShownSlot>& shown,
                       const PrologueResult& prologue, const app::ExamContext& context) {
  int grandTotalColumn = kNoSlotGrandTotalColumn;
  for (const ShownSlot& slot : shown) {
    const int k = slot.slot;
    const int c = TheoryColumn(k);
    sheet.SetText(kHeaderRow, c, context.courseTable[k - 1].displayName);
    sheet.SetText(kHeaderRow, c + 1, "PR");
    sheet.SetText(kHeaderRow, c + 2, "T");
    if (variant == TheoryPracticalVariant::CourseDetails)
      sheet.SetNumber(kCountRow, c, prologue.courseThreshold[k - 1], NumberFormat("#0.00"));
    else
      sheet.SetNumber(kCountRow, c, prologue.questionCounts[k - 1], NumberFormat("#0"));
    grandTotalColumn = c + 3;
  }
  sheet.SetText(kHeaderRow, grandTotalColumn, "T.Puan");
  return grandTotalColumn;
}

// A field's value, or Null when the table cannot give it (no such field).
template <typename Read>
data::Value ValueOrNull(Read read) {
  try {
    return read();
  } catch (const data::DbError&) {
    return data::Value();
  }
}

// The three cells of a shown slot in row r (`row` its number as text, `letters` the column names).
void WriteCourseCells(Sheet& sheet, int r, const std::string& row, const std::vector<std::string>& letters,
                      const ShownSlot& slot, CourseFieldReader& results, PracticalLookup& practical,
                      const CellStyle& money, const CellStyle& tinted) {
  const int c = TheoryColumn(slot.slot);
  // A field that cannot be read leaves a formatted blank and is never tinted: only a value read
  // that holds a number can be below the threshold.
  const data::Value value = ValueOrNull([&] { return results.Read(slot.slot, 'N'); });
  const bool below = value.IsNumber() && static_cast<float>(value.AsDouble()) < slot.threshold;
  sheet.SetField(r, c, value, below ? tinted : money);
  if (practical.Found()) {
    sheet.SetField(r, c + 1, ValueOrNull([&] { return practical.Points(slot.slot); }), money);
  }
  sheet.SetFormula(r, c + 2, "=SUM(" + letters[c] + row + "+" + letters[c + 1] + row + ")", money);
}

// The total columns of slots 1 to the last shown one, gaps included, joined in one SUM; the
// cell keeps the General format.
void WriteGrandTotal(Sheet& sheet, int r, const std::string& row, const std::vector<std::string>& letters,
                     int grandTotalColumn) {
  std::string formula = "=SUM(";
  for (int c = kNoSlotGrandTotalColumn; c <= grandTotalColumn; c += 3) {
    formula += letters[c - 1] + row;
    if (c != grandTotalColumn) formula += "+";
  }
  sheet.SetFormula(r, grandTotalColumn, formula + ")");
}

// The averages of every column of slots 1 to courseCount, and the hiding of a practical column
// whose average is 0 together with its total column. Without a student no one has points, so
// every practical and total column of those slots is hidden.
void WriteAveragesRow(Sheet& sheet, int averagesRow, int students, int courseCount) {
  const int last = TheoryColumn(courseCount) + 2;
  WriteCourseAveragesRow(sheet, {averagesRow, TheoryColumn(1), last, kFirstStudentRow, students, "0.00"});
  for (int c = TheoryColumn(1) + 1; c <= last; c += 3) {
    bool noPoints = students == 0;
    if (!noPoints) {
      const CellValue mean = sheet.Value(averagesRow, c);
      noPoints = mean.kind == CellValue::Kind::Number && mean.number == 0;
    }
    if (noPoints) sheet.SetColumnsHidden(c, c + 1);
  }
}

}  // namespace

std::optional<Workbook> BuildTheoryPracticalWorkbook(ReportRequest& request, TheoryPracticalVariant variant) {
  PrologueResult prologue = ReportPrologue(request, {1, 2, 3, 4, 5, 6, 8});
  if (prologue.stopped) return std::nullopt;
  const app::AppState& state = request.state;
  const app::ExamContext& context = state.context;
  const bool mask = state.settings.maskStudentNumbers != 0;
  data::Recordset& results = prologue.results;
  // A student a row from row 9; the list closes with the averages row. Slot k owns its columns
  // whether shown or not, up to the grand total after slot 30.
  const int averagesRows = variant == TheoryPracticalVariant::AllCourses ? 1 : 0;
  if (!FitsOnSheet(request, results.RecordCount(),
                   {[averagesRows](long long n) { return 8 + n + averagesRows; }, TheoryColumn(kSlots) + 3}))
    return std::nullopt;

  Workbook workbook = OpenReportWorkbook({"A"});
  Sheet& sheet = workbook.SheetAt(0);
  PlaceReportLogo(sheet, state.programFolder);
  const std::pair<int, double> widths[] = {{1, 3.57}, {2, 15}, {3, 25.14}, {4, 10.35}};
  for (const auto& [column, width] : widths) sheet.SetColumnWidth(column, width);
  WriteReportHeader(sheet, 4, 5, context, request.today);
  int column = 1;
  for (const char* title : {"S/N", "No", "Ad Soyad"}) sheet.SetText(kCountRow, column++, title);
  std::vector<ShownSlot> shown;  // the slots with questions
  for (int k = 1; k <= kSlots; ++k)
    if (prologue.questionCounts[k - 1] > 0)
      shown.push_back({k, static_cast<float>(prologue.courseThreshold[k - 1])});
  const int grandTotalColumn = WriteCourseHeaders(sheet, variant, shown, prologue, context);

  const CellStyle money = NumberFormat("#0.00");
  const CellStyle tinted = WithFill(money, kBelowThresholdTint);
  // The column names of every row's formulas, made once: up to the grand total after slot 30.
  const std::vector<std::string> letters = ColumnLetterTable(TheoryColumn(kSlots) + 3);

  PracticalLookup practical(prologue.second);
  CourseFieldReader courseFields(results);
  int r = kFirstStudentRow;
  if (results.RecordCount() >= 1) {
    for (results.MoveFirst(); !results.Eof(); results.MoveNext()) {
      const data::Value number = results.Field("E_Grno");
      // The look-up takes the number as stored, never its masked form.
      practical.Find(data::Value(number.AsText()));
      sheet.SetNumber(r, 1, r - 8);
      sheet.SetField(r, 2, ShownStudentNumber(number, mask));
      sheet.SetField(r, 3, results.Field("E_Adi"));
      const std::string row = std::to_string(r);
      for (const ShownSlot& slot : shown)
        WriteCourseCells(sheet, r, row, letters, slot, courseFields, practical, money, tinted);
      WriteGrandTotal(sheet, r, row, letters, grandTotalColumn);
      ++r;
    }
  }
  if (variant == TheoryPracticalVariant::AllCourses)
    WriteAveragesRow(sheet, r, r - kFirstStudentRow, context.courseCount);
  return workbook;
}

}  // namespace reports
