// The score list ("Puan Sonuç Listesi", Command25): one row per student of oss + exam number in
// the chosen order, with the total and its rounded value as a live formula. Sheet "Sayfa 1".
#include "reports/report_conventions.h"
#include "reports/report_registry.h"
#include "reports/sheet_fit.h"

namespace reports {

std::optional<Workbook> BuildScoreList(ReportRequest& request) {
  PrologueResult prologue = ReportPrologue(request, {1, 3, 4, 6});
  if (prologue.stopped) return std::nullopt;
  const app::AppState& state = request.state;
  const bool mask = state.settings.maskStudentNumbers != 0;
  data::Recordset& results = prologue.results;
  // A student a row from row 9.
  if (!FitsOnSheet(request, results.RecordCount(), {[](long long n) { return 8 + n; }, 5})) return std::nullopt;

  Workbook workbook = OpenReportWorkbook({"Sayfa 1"});
  Sheet& sheet = workbook.SheetAt(0);
  PlaceReportLogo(sheet, state.programFolder);
  sheet.SetColumnWidth(1, 3.57);
  sheet.SetColumnWidth(2, 14.43);
  sheet.SetColumnWidth(3, 20);
  sheet.SetColumnWidth(4, 10.29);
  WriteReportHeader(sheet, 3, 4, state.context, request.today);
  int column = 1;
  for (const char* title : {"S/N", "No", "Ad Soyad", "Puan", "Puan"}) sheet.SetText(8, column++, title);

  const CellStyle total = NumberFormat("0.00");
  const CellStyle rounded = NumberFormat("###");
  int r = 9;
  if (results.RecordCount() >= 1) {
    for (results.MoveFirst(); !results.Eof(); results.MoveNext()) {
      const std::string row = std::to_string(r);
      sheet.SetNumber(r, 1, r - 8);
      sheet.SetField(r, 2, ShownStudentNumber(results.Field("E_Grno"), mask));
      sheet.SetField(r, 3, results.Field("E_Adi"));
      sheet.SetField(r, 4, results.Field("E_KPPUAN"), total);
      sheet.SetFormula(r, 5, "=ROUND(D" + row + ",0)", rounded);
      ++r;
    }
  }
  return workbook;
}

}  // namespace reports
