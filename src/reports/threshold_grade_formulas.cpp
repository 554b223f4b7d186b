// The formula layout of the threshold grade workbook (Command32, a hidden button of the panel,
// reached through the report tool): course slots 1 to 15 in seven columns each, the course grade
// built in the sheet by live formulas from the correct count and the practical points (theory,
// total, the raw and the counted shortfall below the half mark, grade), the coefficient and the
// half mark written into them as number literals. Student numbers are never masked.
#include "reports/column_letters.h"
#include "reports/course_columns.h"
#include "reports/course_grade.h"
#include "reports/report_conventions.h"
#include "reports/report_registry.h"
#include "reports/threshold_grade_sheet.h"

namespace reports {

namespace {

constexpr int kFormulaSlots = 15;
constexpr const char* kFormulaReportName = "Öğrenci Ders Ayrıntıları";

// The letters of a slot's seven columns and its two literals, made once per run.
struct SlotFormulas {
  std::array<std::string, 7> letters;
  std::string coefficient, half;
};

}  // namespace

std::optional<Workbook> BuildThresholdGradeFormulaWorkbook(ReportRequest& request) {
  std::optional<ThresholdGradeInputs> inputs = ReadThresholdGradeInputs(request);
  if (!inputs) return std::nullopt;
  const app::AppState& state = request.state;
  const auto& courses = inputs->courses;
  const GradeColumnPlan plan{kFormulaSlots, {" teo", " lab", " Top", " eksi (ham)", " eksi", " NOT"}};
  if (!GradeSheetFits(request, *inputs, plan)) return std::nullopt;

  Workbook workbook = OpenGradeWorkbook();
  Sheet& sheet = workbook.SheetAt(0);
  WriteReportHeader(sheet, 2, 3,
                    {{{"Rapor Adı", kFormulaReportName},
                      {"Tarih", request.today},
                      {"Sınav Tarihi", state.context.examDate}}});
  const int total = WriteGradeTitleRow(sheet, kGradeTitleRow, plan, courses);
  const int lastSlot = plan.LastShownSlot(courses);
  const std::string totalLetters = ColumnLetters(total);
  std::vector<SlotFormulas> slots(static_cast<size_t>(lastSlot));
  for (int k = 1; k <= lastSlot; ++k) {
    const CourseValues& course = courses[k - 1];
    SlotFormulas& slot = slots[k - 1];
    for (int i = 0; i < 7; ++i) slot.letters[i] = ColumnLetters(plan.FirstColumn(k) + i);
    slot.coefficient = SingleLiteral(course.coefficient);
    slot.half = SingleLiteral(
        FormulaHalfMark(course.coefficient, static_cast<float>(course.questionCount), course.practicalMaximum));
  }

  const CellStyle count = NumberFormat("#0"), countMarked = WithFill(count, kGradeMarkFill);
  const CellStyle points = NumberFormat("#0.00"), pointsMarked = WithFill(points, kGradeMarkFill);
  const CellStyle step = NumberFormat("#0.0");
  const GradeRows rows = WriteGradeStudentRows(
      sheet, *inputs, plan, false, [&](int r, CourseFieldReader& courseFields, PracticalLookup& practical) {
        const std::string row = std::to_string(r);
        std::string sum;
        for (int k = 1; k <= lastSlot; ++k) {
          const SlotFormulas& slot = slots[k - 1];
          const auto at = [&](int i) { return slot.letters[i] + row; };
          if (k > 1) sum += '+';
          sum += at(6);
          const CourseValues& course = courses[k - 1];
          if (!course.Shown()) continue;
          const int c = plan.FirstColumn(k);
          const auto correct = StoredSingle([&] { return courseFields.Read(k, 'D'); });
          // No practical row gives 0; an empty value of a found row stays empty.
          const auto got = practical.Found() ? StoredSingle([&] { return practical.Points(k); }) : 0.0f;
          if (correct) sheet.SetNumber(r, c, *correct, *correct < course.threshold ? countMarked : count);
          else sheet.SetBlank(r, c, count);
          sheet.SetFormula(r, c + 1, "=" + at(0) + "*" + slot.coefficient, step);
          if (got) sheet.SetNumber(r, c + 2, *got, *got < course.practicalMaximum / 2.0f ? pointsMarked : points);
          else sheet.SetBlank(r, c + 2, points);
          sheet.SetFormula(r, c + 3, "=" + at(1) + "+" + at(2), step);
          sheet.SetFormula(r, c + 4, "=" + at(3) + "-" + slot.half, step);
          sheet.SetFormula(r, c + 5, "=(" + at(4) + "-ABS(" + at(4) + "))/2", step);
          sheet.SetFormula(r, c + 6, "=" + at(3) + "+" + at(5), step);
        }
        if (sum.empty()) sheet.SetBlank(r, total, step);
        else sheet.SetFormula(r, total, "=SUM(" + sum + ")", step);
        sheet.SetFormula(r, total + 1, "=ROUND(" + totalLetters + row + ",0)", count);
      });

  const int r = rows.averagesRow;
  WriteCourseAveragesRow(sheet, {r, 4, total + 1, kFirstGradeStudentRow, rows.students, "0.0"});
  for (int k = 1; k <= lastSlot; ++k) {
    const int c = plan.FirstColumn(k);
    sheet.SetColumnsHidden(c + 1, c + 1);
    if (MeanIsZero(sheet, r, c + 2)) sheet.SetColumnsHidden(c + 2, c + 2);
    sheet.SetColumnsHidden(c + 3, c + 6);
  }
  SayPageBreaksLeftOut(sheet, request.dialogs);
  return workbook;
}

}  // namespace reports
