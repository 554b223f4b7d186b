// The detailed result list ("Detaylı Sonuç Listesi", Command26): per student a block of course
// rows (counts, threshold and its mark, course value, practical points, their sum) and a summary
// row of live sums, from oss + exam number and poss + exam number. One sheet, named "1".
#include "reports/course_fields.h"
#include "reports/report_conventions.h"
#include "reports/report_registry.h"
#include "reports/sheet_fit.h"

namespace reports {

namespace {

constexpr const char* kSheetName = "1";
constexpr const char* kBelowThreshold = "Baraj Altı";
constexpr std::uint32_t kBelowThresholdFill = WindowsRgb(242, 221, 220);
constexpr std::uint32_t kSummaryFill = WindowsRgb(194, 214, 154);

}  // namespace

std::optional<Workbook> BuildDetailedResultList(ReportRequest& request) {
  PrologueResult prologue = ReportPrologue(request, {1, 3, 4, 5, 6, 7, 8});
  if (prologue.stopped) return std::nullopt;
  const app::AppState& state = request.state;
  const app::ExamContext& context = state.context;
  const bool mask = state.settings.maskStudentNumbers != 0;
  // The slot number is kept, not its place in this list, because the field names are built from
  // it; the context arrays are indexed by slot - 1.
  std::vector<int> courses;  // slots with questions, in slot order
  for (int k = 1; k <= 30; ++k)
    if (context.courseTable[k - 1].questionCount > 0) courses.push_back(k);
  data::Recordset& results = prologue.results;
  // From row 4 a block per student: heading, titles, a row per course, the sums and an empty row
  // (the last block's unwritten).
  const long long block = static_cast<long long>(courses.size()) + 4;
  // Two students with three courses: a block is 7 rows, the second heading stands in row 11 and
  // the last sums in row 2 + 2 * 7 = 16. Without students only rows 2 and 3 are written.
  if (!FitsOnSheet(request, results.RecordCount(), {[block](long long n) { return n == 0 ? 3 : 2 + n * block; }, 12}))
    return std::nullopt;

  Workbook workbook = OpenReportWorkbook({kSheetName});
  Sheet& sheet = workbook.SheetAt(0);
  const std::pair<int, double> widths[] = {{1, 3.57}, {2, 5.56}, {3, 5.29}, {4, 3.43},
                                           {6, 9.43}, {7, 5.71}, {8, 4.86}, {9, 8.29}};
  for (const auto& [column, width] : widths) sheet.SetColumnWidth(column, width);
  sheet.SetText(2, 2, context.institutionName);
  sheet.SetText(3, 2, context.examDescription);

  const CellStyle money = NumberFormat("#0.00");
  const CellStyle mark = Fill(kBelowThresholdFill);
  const CellStyle summary{"#0.00", kSummaryFill, 14};
  // Both readers live for the whole walk, so the field positions they cache serve every student.
  PracticalLookup practical(prologue.second);
  CourseFieldReader courseFields(results);
  int r = 4;
  if (results.RecordCount() >= 1) {
    for (results.MoveFirst(); !results.Eof(); results.MoveNext()) {
      // The look-up takes the number as unmasked text; masking applies only to the heading below.
      const data::Value number(results.Field("E_Grno").AsText());
      const bool found = practical.Find(number);
      sheet.SetText(r, 1, ShownStudentNumber(number, mask).AsText() + " " + results.Field("E_Adi").AsText());
      sheet.SetText(r, 6, "Teorik");
      sheet.SetText(r, 11, "Pratik");
      ++r;
      int column = 2;
      // The titles fill columns 2 to 12. The empty one holds the place of column 5, which gets no
      // value in the course rows.
      for (const char* title : {"Doğru", "Yanlış", "Boş", "", "Soru Sayısı", "Baraj?", "Baraj", "Durum", "Net", "PSP", "Toplam"})
        sheet.SetText(r, column++, title);
      ++r;
      // f stays at the first course row while l follows the last one written, so after the loop
      // they bound the ranges of the sums.
      const std::string f = std::to_string(r);
      std::string l = f;
      for (int k : courses) {
        const double questions = static_cast<double>(context.courseTable[k - 1].questionCount);
        const data::Value correct = courseFields.Read(k, 'D');
        const data::Value wrong = courseFields.Read(k, 'Y');
        const bool thresholdOn = prologue.courseThresholdOn[k - 1] != 0;
        sheet.SetText(r, 1, context.courseNames[k - 1]);
        sheet.SetField(r, 2, correct);
        sheet.SetField(r, 3, wrong);
        // The blank count needs both counts: 40 questions, 25 correct and 10 wrong give 5. With
        // either one Null the cell is left alone, so a missing count does not pass for 0.
        if (!correct.IsNull() && !wrong.IsNull()) sheet.SetNumber(r, 4, questions - correct.AsDouble() - wrong.AsDouble());
        sheet.SetNumber(r, 6, questions);
        sheet.SetText(r, 7, thresholdOn ? "Var" : "Yok");
        // A threshold that is off shows 0. One that is on but whose constants were not found gets
        // an empty formatted cell, which keeps "unknown" apart from 0.
        if (!thresholdOn) sheet.SetNumber(r, 8, 0, money);
        else if (prologue.constantsFound) sheet.SetNumber(r, 8, prologue.courseThreshold[k - 1], money);
        else sheet.SetBlank(r, 8, money);
        // The mark needs a known threshold and a known correct count, and a count equal to the
        // threshold is not marked.
        if (thresholdOn && prologue.constantsFound && !correct.IsNull() &&
            correct.AsDouble() < prologue.courseThreshold[k - 1])
          sheet.SetText(r, 9, kBelowThreshold, mark);
        sheet.SetField(r, 10, courseFields.Read(k, 'N'), money);
        // Without a practical row column 11 stays empty and the sum in column 12 takes it as 0.
        // With a row, points that are Null, not a number or below 0 are written as 0.
        if (found) {
          const data::Value points = practical.Points(k);
          sheet.SetNumber(r, 11, points.IsNumber() && points.AsDouble() > 0 ? points.AsDouble() : 0, money);
        }
        const std::string row = std::to_string(r);
        sheet.SetFormula(r, 12, "=J" + row + "+K" + row);
        l = row;
        ++r;
      }
      if (courses.empty()) {
        // Without a course row the sums would name their own cells.
        sheet.SetNumber(r, 10, 0, money);
        sheet.SetNumber(r, 11, 0, money);
        sheet.SetNumber(r, 12, 0, summary);
      } else {
        // For course rows 6 to 8 the total reads =if(SUM(L6:L8)>0,SUM(L6:L8),0): a negative total
        // shows as 0, while the sums of J and K keep their sign.
        const std::string sumL = "SUM(L" + f + ":L" + l + ")";
        sheet.SetFormula(r, 10, "=SUM(J" + f + ":J" + l + ")", money);
        sheet.SetFormula(r, 11, "=SUM(K" + f + ":K" + l + ")", money);
        sheet.SetFormula(r, 12, "=if(" + sumL + ">0," + sumL + ",0)", summary);
      }
      // Passes the sums row and leaves one row empty before the next heading.
      r += 2;
    }
  }
  return workbook;
}

}  // namespace reports
