// The threshold grade workbook ("&Tüm Dersler (Doğru-Pratik Baraj)", Command33): per student and
// course slot 1 to 20 with questions the correct count (grey below the course threshold), the
// practical points (grey below half the practical maximum) and the course grade; the live total
// "T.Puan" and its rounding "Notu"; the averages row, the columns from D centred, the grade
// columns and the practical columns nobody scored in hidden.
#include "reports/column_letters.h"
#include "reports/course_columns.h"
#include "reports/course_grade.h"
#include "reports/report_conventions.h"
#include "reports/report_registry.h"
#include "reports/threshold_grade_sheet.h"

namespace reports {

std::optional<Workbook> BuildThresholdGradeWorkbook(ReportRequest& request) {
  std::optional<ThresholdGradeInputs> inputs = ReadThresholdGradeInputs(request);
  if (!inputs) return std::nullopt;
  const app::AppState& state = request.state;
  const auto& courses = inputs->courses;
  const GradeColumnPlan plan{kGradeSlots, {" lab", " NOT"}};
  if (!GradeSheetFits(request, *inputs, plan)) return std::nullopt;

  Workbook workbook = OpenGradeWorkbook();
  Sheet& sheet = workbook.SheetAt(0);
  WriteReportHeader(sheet, 2, 3, state.context, request.today);
  const int total = WriteGradeTitleRow(sheet, kGradeTitleRow, plan, courses);
  const int lastSlot = plan.LastShownSlot(courses);
  const std::string totalLetters = ColumnLetters(total);
  std::vector<std::string> gradeLetters;
  for (int k = 1; k <= lastSlot; ++k) {
    gradeLetters.push_back(ColumnLetters(plan.FirstColumn(k) + 2));
  }

  const CellStyle count = NumberFormat("#0"), countMarked = WithFill(count, kGradeMarkFill);
  const CellStyle points = NumberFormat("#0.00"), pointsMarked = WithFill(points, kGradeMarkFill);
  const CellStyle grade = NumberFormat("#0.0"), totalStyle = NumberFormat("#0.00"), whole = NumberFormat("#0");
  const bool mask = state.settings.maskStudentNumbers != 0;
  const GradeRows rows = WriteGradeStudentRows(
      sheet, *inputs, plan, mask, [&](int r, CourseFieldReader& courseFields, PracticalLookup& practical) {
        const std::string row = std::to_string(r);
        std::string sum;
        for (int k = 1; k <= lastSlot; ++k) {
          if (k > 1) sum += '+';
          sum += gradeLetters[k - 1] + row;
          const CourseValues& course = courses[k - 1];
          if (!course.Shown()) continue;
          const int c = plan.FirstColumn(k);
          const auto correct = StoredSingle([&] { return courseFields.Read(k, 'D'); });
          const float got =
              practical.Found() ? StoredSingle([&] { return practical.Points(k); }).value_or(0.0f) : 0.0f;
          if (correct) sheet.SetNumber(r, c, *correct, *correct < course.threshold ? countMarked : count);
          else sheet.SetBlank(r, c, count);
          sheet.SetNumber(r, c + 1, got, got < course.practicalMaximum / 2.0f ? pointsMarked : points);
          const std::optional<float> value =
              CourseGrade(course.coefficient, correct, got, static_cast<float>(course.questionCount),
                          course.practicalMaximum);
          if (value) sheet.SetNumber(r, c + 2, *value, grade);
          else sheet.SetBlank(r, c + 2, grade);
        }
        if (sum.empty()) sheet.SetBlank(r, total, totalStyle);
        else sheet.SetFormula(r, total, "=SUM(" + sum + ")", totalStyle);
        sheet.SetFormula(r, total + 1, "=ROUND(" + totalLetters + row + ",2)", whole);
      });

  const int r = rows.averagesRow;
  const CellStyle mean = NumberFormat("0.0");
  WriteCourseAveragesRow(sheet, {r, 4, total, kFirstGradeStudentRow, rows.students, mean.numberFormat});
  if (rows.students > 0) {
    // The mean of the rounded totals themselves, not their sum over n.
    const std::string notu = ColumnLetters(total + 1);
    sheet.SetArrayFormula(r, total + 1,
                          "=ROUND(AVERAGE(" + notu + std::to_string(kFirstGradeStudentRow) + ":" + notu +
                              std::to_string(r - 1) + "),2)",
                          mean);
  }
  sheet.SetColumnsAlignment(4, total + 1, HorizontalAlignment::Center);
  for (int k = 1; k <= lastSlot; ++k) {
    const int c = plan.FirstColumn(k);
    if (MeanIsZero(sheet, r, c + 1)) sheet.SetColumnsHidden(c + 1, c + 1);
    sheet.SetColumnsHidden(c + 2, c + 2);
  }
  SayPageBreaksLeftOut(sheet, request.dialogs);
  return workbook;
}

}  // namespace reports
