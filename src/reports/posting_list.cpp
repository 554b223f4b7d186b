// The posting list ("Askı Listesi", Command27): one row per student of oss + exam number in the
// chosen order, with the total plus the practical points of poss + exam number, and "Girmedi" or
// the courses whose correct count is below the course threshold. Sheet "Sayfa 1".
#include "reports/course_fields.h"
#include "reports/report_conventions.h"
#include "reports/report_registry.h"
#include "reports/sheet_fit.h"

namespace reports {

namespace {

constexpr int kSlots = 30;
constexpr const char* kAbsent = "Girmedi";

}  // namespace

std::optional<Workbook> BuildPostingList(ReportRequest& request) {
  PrologueResult prologue = ReportPrologue(request, {1, 3, 4, 5, 6, 7, 8});
  if (prologue.stopped) return std::nullopt;
  const app::AppState& state = request.state;
  const app::ExamContext& context = state.context;
  const bool mask = state.settings.maskStudentNumbers != 0;
  data::Recordset& results = prologue.results;
  // A student a row from row 9.
  if (!FitsOnSheet(request, results.RecordCount(), {[](long long n) { return 8 + n; }, 5})) return std::nullopt;

  Workbook workbook = OpenReportWorkbook({"Sayfa 1"});
  Sheet& sheet = workbook.SheetAt(0);
  PlaceReportLogo(sheet, state.programFolder);
  const double widths[] = {3.57, 14.43, 20, 10.29, 40.29};
  for (int c = 1; c <= 5; ++c) sheet.SetColumnWidth(c, widths[c - 1]);
  WriteReportHeader(sheet, 3, 4, context, request.today);
  int column = 1;
  for (const char* title : {"S/N", "No", "Ad Soyad", "Top.Puan", "Baraj Altı olan Dersler"})
    sheet.SetText(8, column++, title);

  // The slots a student can be below in: questions in the context and the flag set. Without the
  // exam's constants row the thresholds are unknown and no course is ever listed.
  std::vector<int> thresholdSlots;
  if (prologue.constantsFound) {
    for (int k = 1; k <= kSlots; ++k)
      if (context.courseTable[k - 1].questionCount > 0 && prologue.courseThresholdOn[k - 1] != 0)
        thresholdSlots.push_back(k);
  }

  const CellStyle total = NumberFormat("0.00");
  PracticalLookup practical(prologue.second);
  CourseFieldReader courseFields(results);
  int r = 9;
  if (results.RecordCount() >= 1) {
    for (results.MoveFirst(); !results.Eof(); results.MoveNext()) {
      const data::Value number = results.Field("E_Grno");
      sheet.SetNumber(r, 1, r - 8);
      sheet.SetField(r, 2, ShownStudentNumber(number, mask));
      sheet.SetField(r, 3, results.Field("E_Adi"));
      if (results.Field("tt").AsDouble() == 1) {
        sheet.SetNumber(r, 4, 0, total);
        sheet.SetText(r, 5, kAbsent);
        ++r;
        continue;
      }
      double points = 0;
      if (practical.Find(number)) {
        for (int k = 1; k <= kSlots; ++k) {
          const data::Value slotPoints = practical.Points(k);
          if (!slotPoints.IsNull()) points += slotPoints.AsDouble();
        }
      }
      const data::Value score = results.Field("E_KPPUAN");
      if (score.IsNull()) sheet.SetBlank(r, 4, total);
      else sheet.SetNumber(r, 4, score.AsDouble() + points, total);
      std::string below;
      for (int k : thresholdSlots) {
        const data::Value correct = courseFields.Read(k, 'D');
        if (!correct.IsNumber() || correct.AsDouble() >= prologue.courseThreshold[k - 1]) continue;
        if (!below.empty()) below += ", ";
        below += context.courseNames[k - 1];
      }
      sheet.SetText(r, 5, below);
      ++r;
    }
  }
  return workbook;
}

}  // namespace reports
