/*
 * Reads an exam's course values and writes the parts of a grade sheet that do not depend on one
 * layout's cells. The inputs come first, because the shown slots decide the columns and with them
 * the fit check, the titles and the place of the total. The student loop takes a row from the
 * pager, fills columns 1 to 3 and hands the row to the layout's callback. The pager calls back
 * into the title writer when a page ends, so plan and courses must stay unchanged during the loop.
 */
#include "reports/threshold_grade_sheet.h"

#include <cmath>

#include "reports/report_conventions.h"
#include "reports/sheet_fit.h"
#include "text/turkish.h"

namespace reports {

std::optional<ThresholdGradeInputs> ReadThresholdGradeInputs(ReportRequest& request) {
  ThresholdGradeInputs inputs{ReportPrologue(request, {1, 2, 3, 4, 5, 6, 7, 8}), {}};
  if (inputs.prologue.stopped) return std::nullopt;
  const PrologueResult& prologue = inputs.prologue;
  const app::ExamContext& context = request.state.context;
  for (int k = 1; k <= kGradeSlots; ++k) {
    CourseValues& course = inputs.courses[k - 1];
    const std::string& name = context.courseNames[k - 1];
    course.name = name.empty() ? " " : name;
    // Set before the constants check, so the maximum is kept even when the rest of the slot stays
    // 0.
    course.practicalMaximum = prologue.practicalMaxima[k - 1];
    // Without the exam's constants row no slot has questions and every coefficient is 0.
    if (!prologue.constantsFound) continue;
    // Rounded to the nearest whole number, not cut off: 0.4 gives 0 and the slot is not shown.
    course.questionCount = static_cast<int>(std::lround(prologue.questionCounts[k - 1]));
    course.coefficient = prologue.coefficients[k - 1];
    course.threshold = static_cast<float>(prologue.courseThreshold[k - 1]);
  }
  return inputs;
}

// Reads `slots` entries of the array, so a plan may not exceed kGradeSlots.
int GradeColumnPlan::LastShownSlot(const std::array<CourseValues, kGradeSlots>& courses) const {
  int last = 0;
  for (int k = 1; k <= slots; ++k)
    if (courses[k - 1].Shown()) last = k;
  return last;
}

// Unshown slots below the last shown one keep their columns: with slots 1 and 3 shown at width 7,
// slot 3 starts at 18 and the total is in 25.
int GradeColumnPlan::TotalColumn(const std::array<CourseValues, kGradeSlots>& courses) const {
  const int last = LastShownSlot(courses);
  return last == 0 ? 4 : FirstColumn(last) + Width();
}

int WriteGradeTitleRow(Sheet& sheet, int row, const GradeColumnPlan& plan,
                       const std::array<CourseValues, kGradeSlots>& courses) {
  sheet.SetText(row, 1, "S/N");
  sheet.SetText(row, 2, "No");
  sheet.SetText(row, 3, "Ad Soyad");
  for (int k = 1; k <= plan.slots; ++k) {
    const CourseValues& course = courses[k - 1];
    if (!course.Shown()) continue;
    const std::string name(text::Trim(course.name));
    int column = plan.FirstColumn(k);
    sheet.SetText(row, column++, name + " (" + std::to_string(course.questionCount) + ")");
    for (const char* suffix : plan.suffixes) sheet.SetText(row, column++, name + suffix);
  }
  const int total = plan.TotalColumn(courses);
  sheet.SetText(row, total, "T.Puan");
  sheet.SetText(row, total + 1, "Notu");
  return total;
}

bool GradeSheetFits(ReportRequest& request, ThresholdGradeInputs& inputs, const GradeColumnPlan& plan) {
  // Student S on row 7 + S + 3 [S / 35], the averages row after the last.
  const SheetExtent extent{[](long long n) { return kFirstGradeStudentRow + n + 3 * (n / kStudentsPerPage); },
                           plan.TotalColumn(inputs.courses) + 1};
  return FitsOnSheet(request, inputs.prologue.results.RecordCount(), extent);
}

Workbook OpenGradeWorkbook() {
  Workbook workbook = OpenReportWorkbook({"@"});
  Sheet& sheet = workbook.SheetAt(0);
  sheet.SetColumnWidth(1, 3.57);
  sheet.SetColumnWidth(2, 15);
  sheet.SetColumnWidth(3, 25.14);
  sheet.SetColumnWidth(4, 10.35);
  return workbook;
}

int GradePager::PlaceStudent(Sheet& sheet) {
  ++page_;
  ++students_;
  // page_ starts at 1, so the first page holds 34 students. Student 34 is on row 41; for student
  // 35 page_ reaches 36, row 42 stays empty, the break goes before 43, the titles on 44 and the
  // student on 45.
  if (page_ > kStudentsPerPage) {
    page_ = 1;
    ++row_;  // the last, empty row of the page that ends
    sheet.AddPageBreakBefore(row_);
    ++row_;
    writeTitleRow_(row_);
    ++row_;
  }
  return row_++;
}

GradeRows WriteGradeStudentRows(Sheet& sheet, ThresholdGradeInputs& inputs, const GradeColumnPlan& plan, bool mask,
                                const GradeStudentCells& courseCells) {
  GradePager pager([&](int row) { WriteGradeTitleRow(sheet, row, plan, inputs.courses); });
  data::Recordset& results = inputs.prologue.results;
  PracticalLookup practical(inputs.prologue.second);
  CourseFieldReader courseFields(results);
  // Without records the defaults put the averages row on row 8, right below the titles.
  if (results.RecordCount() < 1) return {};
  for (results.MoveFirst(); !results.Eof(); results.MoveNext()) {
    const data::Value number = results.Field("E_Grno");
    // Must precede courseCells, which asks `practical` for this student's points.
    practical.Find(number);
    const int row = pager.PlaceStudent(sheet);
    sheet.SetNumber(row, 1, pager.Students());
    sheet.SetField(row, 2, ShownStudentNumber(number, mask));
    sheet.SetField(row, 3, results.Field("E_Adi"));
    courseCells(row, courseFields, practical);
  }
  return {pager.NextRow(), pager.Students()};
}

// The comparison is exact: a mean of 0.04 keeps its column although the format "0.0" shows it as
// 0.0.
bool MeanIsZero(const Sheet& sheet, int row, int column) {
  try {
    const CellValue mean = sheet.Value(row, column);
    return mean.kind != CellValue::Kind::Number || mean.number == 0;
  } catch (const FormulaError&) {
    return true;
  }
}

void SayPageBreaksLeftOut(const Sheet& sheet, app::RunDialogs& dialogs) {
  if (sheet.PageBreakCount() > kMaxPageBreaks) dialogs.Message(kPageBreaksLeftOutMessage);
}

}  // namespace reports
