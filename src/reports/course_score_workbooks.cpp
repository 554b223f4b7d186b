// The course score workbooks of oss + exam number, one sheet "Sayfa 1" each, every student in the
// chosen order with his counts per course and a closing averages row: "&Tüm Dersler (Excel)"
// (Command12: correct, wrong and course value per course, then the total), "&Tüm Dersler (Excel
// Sadece Doğru)" (Command30: correct count per course, then the total) and "&Tüm Dersler (Excel
// TC)" (Command42: by identity number, correct, wrong and blank count per course). One builder;
// the three differ only in their layout below.
#include <algorithm>

#include "reports/course_columns.h"
#include "reports/course_fields.h"
#include "reports/report_conventions.h"
#include "reports/report_registry.h"
#include "reports/sheet_fit.h"

namespace reports {

namespace {

enum class CourseCount { Correct, Wrong, Value, Blank };

struct CourseColumn {
  CourseCount count;
  const char* heading;       // row 8
  const char* numberFormat;  // "" general
};

struct ColumnWidth {
  int column;
  double width;
};

struct CourseWorkbookLayout {
  std::vector<int> prologueSteps;
  std::vector<ColumnWidth> widthsBefore;  // set before the course columns'
  BandValues courseWidths;
  bool courseWidthsTakeNextColumn;       // the column after the last course column too
  std::vector<ColumnWidth> widthsAfter;  // set after, replacing a course width
  const char* identifierField;
  const char* identifierHeading;
  bool nameColumn;  // C: E_Adi under "Ad Soyad"
  int firstCourseColumn;
  std::vector<CourseColumn> perCourse;  // left to right
  bool questionCountAboveLast;         // row 7: "{q}" over the course's last column
  bool scoreColumn;                    // "Puan" with E_KPPUAN after the last course
  bool averagesTakeScore;
  bool borders;  // left lines of the course blocks and of the column after them
  BandValues fontSizes;
};

const CourseWorkbookLayout kAllCourses{
    .prologueSteps = {1, 2, 3, 4, 6},
    .widthsBefore = {{1, 1.57}, {2, 10.29}, {3, 12.86}},
    .courseWidths = kCourseColumnWidths,
    .courseWidthsTakeNextColumn = false,
    .widthsAfter = {{76, 2.86}},
    .identifierField = "E_Grno",
    .identifierHeading = "No",
    .nameColumn = true,
    .firstCourseColumn = 4,
    .perCourse = {{CourseCount::Correct, "D", ""}, {CourseCount::Wrong, "Y", ""}, {CourseCount::Value, "N", "0.00"}},
    .questionCountAboveLast = true,
    .scoreColumn = true,
    .averagesTakeScore = false,
    .borders = true,
    .fontSizes = {6, 8, 9},
};

const CourseWorkbookLayout kCorrectOnly{
    .prologueSteps = {1, 2, 3, 4, 5, 6},  // poss + exam number must open, though nothing is read of it
    .widthsBefore = {{1, 3}, {2, 10.29}, {3, 21.29}},
    .courseWidths = {9.29, 9.29, 9.29},
    .courseWidthsTakeNextColumn = true,
    .widthsAfter = {},
    .identifierField = "E_Grno",
    .identifierHeading = "No",
    .nameColumn = true,
    .firstCourseColumn = 4,
    .perCourse = {{CourseCount::Correct, "D", ""}},
    .questionCountAboveLast = false,
    .scoreColumn = true,
    .averagesTakeScore = true,
    .borders = false,
    .fontSizes = {9, 9, 9},
};

const CourseWorkbookLayout kIdentityNumber{
    .prologueSteps = {1, 2, 3, 4, 6},
    .widthsBefore = {{1, 4.14}, {2, 10.29}},
    .courseWidths = kCourseColumnWidths,
    .courseWidthsTakeNextColumn = true,
    .widthsAfter = {},
    .identifierField = "E_TC",
    .identifierHeading = "TC No",
    .nameColumn = false,
    .firstCourseColumn = 3,
    .perCourse = {{CourseCount::Correct, "D", ""}, {CourseCount::Wrong, "Y", ""}, {CourseCount::Blank, "B", ""}},
    .questionCountAboveLast = true,
    .scoreColumn = false,
    .averagesTakeScore = false,
    .borders = true,
    .fontSizes = {6, 8, 9},
};

// The student's value of one course column: a field as stored, or questions - wrong - correct
// (empty when either count is).
data::Value CourseValue(CourseFieldReader& results, int slot, CourseCount count, double questions) {
  switch (count) {
    case CourseCount::Correct:
      return results.Read(slot, 'D');
    case CourseCount::Wrong:
      return results.Read(slot, 'Y');
    case CourseCount::Value:
      return results.Read(slot, 'N');
    case CourseCount::Blank:
      break;
  }
  const data::Value correct = results.Read(slot, 'D');
  const data::Value wrong = results.Read(slot, 'Y');
  if (correct.IsNull() || wrong.IsNull()) return data::Value();
  return data::Value(questions - wrong.AsDouble() - correct.AsDouble());
}

std::optional<Workbook> BuildCourseWorkbook(ReportRequest& request, const CourseWorkbookLayout& layout) {
  PrologueResult prologue = ReportPrologue(request, layout.prologueSteps);
  if (prologue.stopped) return std::nullopt;
  const app::AppState& state = request.state;
  const app::ExamContext& context = state.context;
  const bool mask = state.settings.maskStudentNumbers != 0;
  const int n = std::clamp(context.courseCount, 0, 30);
  const int perCourse = static_cast<int>(layout.perCourse.size());
  const int first = layout.firstCourseColumn;
  const int lastCourseColumn = first + perCourse * n - 1;
  const int afterCourses = lastCourseColumn + 1;  // the Puan column where there is one
  data::Recordset& results = prologue.results;
  // A student a row from row 9, then the averages row; the font size reaches column 3 (n + 2).
  if (!FitsOnSheet(request, results.RecordCount(), {[](long long s) { return 9 + s; }, std::max(afterCourses, 3 * (n + 2))}))
    return std::nullopt;

  Workbook workbook = OpenReportWorkbook({"Sayfa 1"});
  Sheet& sheet = workbook.SheetAt(0);
  PlaceReportLogo(sheet, state.programFolder);
  for (const ColumnWidth& w : layout.widthsBefore) sheet.SetColumnWidth(w.column, w.width);
  SetCourseColumnWidths(sheet, n, first, layout.courseWidthsTakeNextColumn ? afterCourses : lastCourseColumn,
                        layout.courseWidths);
  for (const ColumnWidth& w : layout.widthsAfter) sheet.SetColumnWidth(w.column, w.width);
  WriteReportHeader(sheet, 4, 7, context, request.today);

  std::vector<CellStyle> courseStyles;
  for (const CourseColumn& c : layout.perCourse) courseStyles.push_back(NumberFormat(c.numberFormat));
  for (int k = 1; k <= n; ++k) {
    const int block = first + perCourse * (k - 1);
    sheet.SetText(7, block, context.courseNames[k - 1]);
    if (layout.questionCountAboveLast)
      sheet.SetText(7, block + perCourse - 1, "{" + std::to_string(context.courseTable[k - 1].questionCount) + "}");
    for (int i = 0; i < perCourse; ++i) sheet.SetText(8, block + i, layout.perCourse[i].heading);
  }
  if (layout.scoreColumn) sheet.SetText(7, afterCourses, "Puan");
  sheet.SetText(8, 1, "S/N");
  sheet.SetText(8, 2, layout.identifierHeading);
  if (layout.nameColumn) sheet.SetText(8, 3, "Ad Soyad");

  const CellStyle score = NumberFormat("0.00");
  CourseFieldReader courseFields(results);
  int r = 9;
  if (results.RecordCount() >= 1) {
    for (results.MoveFirst(); !results.Eof(); results.MoveNext()) {
      sheet.SetNumber(r, 1, r - 8);
      sheet.SetField(r, 2, ShownStudentNumber(results.Field(layout.identifierField), mask));
      if (layout.nameColumn) sheet.SetField(r, 3, results.Field("E_Adi"));
      for (int k = 1; k <= n; ++k) {
        const int block = first + perCourse * (k - 1);
        const double questions = static_cast<double>(context.courseTable[k - 1].questionCount);
        for (int i = 0; i < perCourse; ++i)
          sheet.SetField(r, block + i, CourseValue(courseFields, k, layout.perCourse[i].count, questions), courseStyles[i]);
      }
      if (layout.scoreColumn) sheet.SetField(r, afterCourses, results.Field("E_KPPUAN"), score);
      ++r;
    }
  }
  const int students = r - 9;
  WriteCourseAveragesRow(sheet, {r, first, layout.averagesTakeScore ? afterCourses : lastCourseColumn, 9, students,
                                 "0.00"});
  if (layout.borders) DrawCourseBorders(sheet, r, first, afterCourses);
  SetCourseFontSize(sheet, n, r, layout.fontSizes);
  return workbook;
}

}  // namespace

std::optional<Workbook> BuildAllCoursesWorkbook(ReportRequest& request) {
  return BuildCourseWorkbook(request, kAllCourses);
}

std::optional<Workbook> BuildCorrectOnlyWorkbook(ReportRequest& request) {
  return BuildCourseWorkbook(request, kCorrectOnly);
}

std::optional<Workbook> BuildIdentityNumberWorkbook(ReportRequest& request) {
  return BuildCourseWorkbook(request, kIdentityNumber);
}

}  // namespace reports
