// The grade lists ("Öğrenci Not Listesi", Command39, by student number, and "Öğrenci Not Listesi
// (TC)", Command41, by identity number): one row per student of oss + exam number in the chosen
// order with the identifier, the name split into first name and surname, and the total as the
// grade. Sheet "Sayfa 1", no logo and no header.
#include "app/full_name.h"
#include "reports/report_conventions.h"
#include "reports/report_registry.h"
#include "reports/sheet_fit.h"

namespace reports {

namespace {

struct Identifier {
  const char* heading;
  const char* field;
};

std::optional<Workbook> BuildGradeListBy(ReportRequest& request, const Identifier& identifier) {
  PrologueResult prologue = ReportPrologue(request, {1, 3, 4, 6});
  if (prologue.stopped) return std::nullopt;
  const bool mask = request.state.settings.maskStudentNumbers != 0;
  data::Recordset& results = prologue.results;
  // A student a row from row 2.
  if (!FitsOnSheet(request, results.RecordCount(), {[](long long n) { return 1 + n; }, 4})) return std::nullopt;

  Workbook workbook = OpenReportWorkbook({"Sayfa 1"});
  Sheet& sheet = workbook.SheetAt(0);
  const double widths[] = {15.14, 20, 20, 10.29};
  for (int c = 1; c <= 4; ++c) sheet.SetColumnWidth(c, widths[c - 1]);
  int column = 1;
  for (const char* title : {identifier.heading, "Ad", "Soyad", "Notu"}) sheet.SetText(1, column++, title);

  const CellStyle grade = NumberFormat("0.00");
  int r = 2;
  if (results.RecordCount() >= 1) {
    for (results.MoveFirst(); !results.Eof(); results.MoveNext()) {
      sheet.SetField(r, 1, ShownStudentNumber(results.Field(identifier.field), mask));
      // The split trims its argument in place: both parts come from the one trimmed name.
      std::string name = results.Field("E_Adi").AsText();
      const std::string firstName = app::SplitFullName(name, 1);
      const std::string surname = app::SplitFullName(name, 2);
      sheet.SetText(r, 2, firstName);
      sheet.SetText(r, 3, surname);
      sheet.SetField(r, 4, results.Field("E_KPPUAN"), grade);
      ++r;
    }
  }
  return workbook;
}

}  // namespace

std::optional<Workbook> BuildGradeList(ReportRequest& request) {
  return BuildGradeListBy(request, {"Öğrenci No", "E_Grno"});
}

std::optional<Workbook> BuildGradeListByIdentityNumber(ReportRequest& request) {
  return BuildGradeListBy(request, {"TC No", "E_TC"});
}

}  // namespace reports
