// A report larger than a sheet says so before it writes a cell: how many students fit a sheet for
// each report's rows, the message, every report refused one row short of its sheet, and the
// report tool on an exam too large for one sheet.
#include <fstream>

#include "data/row_appender.h"
#include "reports/column_letters.h"
#include "reports/report_handover.h"
#include "reports/sheet_fit.h"
#include "report_fixture.h"
#include "support/tool_run.h"

namespace {

using reports::SheetExtent;

TEST(SheetFitTest, StudentsThatFitASheet) {
  // An extent pairs a function, giving the last row used by n students, with the number of
  // columns; rows is the sheet's limit and fit the largest n that stays within it.
  struct Case {
    const char* what;
    SheetExtent extent;
    long long rows, fit;
  };
  // For the paged layout 86 students end on row 8 + 86 + 3 * 2 = 100, and one more would need row
  // 101. Where the head alone takes 20 of 10 rows the answer is 0, not a negative number.
  const Case cases[] = {
      {"a row each from row 9", {[](long long n) { return 8 + n; }, 5}, reports::kLastSheetRow, 1048568},
      {"34 rows each from row 4", {[](long long n) { return n == 0 ? 3 : 2 + 34 * n; }, 12}, reports::kLastSheetRow, 30840},
      {"a page of 35 and three rows", {[](long long n) { return 8 + n + 3 * (n / 35); }, 66}, 100, 86},
      {"not even the head", {[](long long n) { return 20 + n; }, 5}, 10, 0},
      {"exactly full", {[](long long n) { return 1 + n; }, 4}, 11, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(reports::StudentsThatFit(c.extent, c.rows), c.fit) << c.what;
}

TEST(SheetFitTest, TheMessageSaysHowManyFit) {
  const SheetExtent detailed{[](long long n) { return 2 + 34 * n; }, 12};
  EXPECT_EQ(reports::SheetTooSmallMessage(detailed, 30841, reports::kLastSheetRow, ""),
            "Rapor bir sayfaya sığmıyor: 30841 öğrenci 1048596 satır tutuyor, bir sayfa en çok 1048576 satır alır.\r"
            "Bir sayfaya en çok 30840 öğrenci sığar; rapor yazılmadı.");
  const SheetExtent booklet{[](long long n) { return 8 + n; }, 253};
  EXPECT_EQ(reports::SheetTooSmallMessage(booklet, 1048569, reports::kLastSheetRow, "B"),
            "Rapor bir sayfaya sığmıyor: \"B\" sayfasında 1048569 öğrenci 1048577 satır tutuyor, bir sayfa en çok 1048576 "
            "satır alır.\rBir sayfaya en çok 1048568 öğrenci sığar; rapor yazılmadı.");
  // Three students end on row 11, so only the width is too large. The message then names columns
  // and gives no number of students that would fit, since fewer students would not make the sheet
  // narrower.
  const SheetExtent wide{[](long long n) { return 8 + n; }, reports::kLastSheetColumn + 1};
  EXPECT_EQ(reports::SheetTooSmallMessage(wide, 3, reports::kLastSheetRow, ""),
            "Rapor bir sayfaya sığmıyor: 16385 sütun tutuyor, bir sayfa en çok 16384 sütun alır.\rRapor yazılmadı.");
}

TEST_F(ReportTest, EveryReportIsRefusedOneRowShortOfItsSheet) {
  ChooseExamForEveryReport(4);
  // The loop takes its reports from FacultyReports, so an entry added there is covered without a
  // change here.
  for (const reports::ReportEntry& entry : reports::FacultyReports()) ExpectRefusedOneRowShort(entry.buttonName, 4);
}

// 30,841 students of a 30-course exam take 34 rows each, 20 past the sheet's last row.
TEST_F(ReportTest, TheToolRefusesAListLargerThanASheetAndWritesNothing) {
  std::map<int, int> courses;
  for (int k = 1; k <= 30; ++k) courses[k] = 5;
  ChooseExam(courses);
  const std::string results = data::ResultTableName(kExam);
  data::CreateExamResultTable(state.sinavDb, results);
  data::CreatePracticalTable(state.sinavDb, data::PracticalTableName(kExam));
  {
    // The inner scope ends the appender and the transaction before the tool, a process of its own,
    // opens the same folder; without the commit it would not find the rows.
    data::Transaction transaction(state.sinavDb);
    data::RowAppender rows = state.sinavDb.OpenAppender(results);
    for (int i = 1; i <= 30841; ++i) {
      rows.SetField("s_no", data::Value(kExam));
      rows.SetField("E_Grno", data::Value(std::to_string(i)));
      rows.SetField("der_KPS", data::Value(static_cast<double>(i)));
      rows.Store();
    }
    transaction.Commit();
  }
  const auto out = folder / "liste.xlsx";
  // Standard error is discarded, so the exact comparison below sees only what the tool prints to
  // standard output.
  const apptest::ToolRun run = apptest::RunCommand("cd " + apptest::Quoted(folder.path().string()) + " && " +
                                                   apptest::Quoted(std::string(SINAV_PROGRAM_DIR) + "/report") + " " +
                                                   apptest::Quoted(folder.path().string()) + " faculty " + kExam +
                                                   " Command26 " + apptest::Quoted(out.string()) + " 2>/dev/null");
  EXPECT_EQ(run.exitCode, 1);
  // The carriage return arrives as a backslash and an r, which keeps the whole message on one
  // output line.
  EXPECT_EQ(run.output,
            "MESSAGE\tRapor bir sayfaya sığmıyor: 30841 öğrenci 1048596 satır tutuyor, bir sayfa en çok 1048576 satır "
            "alır.\\rBir sayfaya en çok 30840 öğrenci sığar; rapor yazılmadı.\n");
  EXPECT_FALSE(std::filesystem::exists(out));
  // A refused report leaves neither the finished workbook nor a partial one beside it.
  EXPECT_FALSE(std::filesystem::exists(out.string() + reports::kPartialFileSuffix));
}

}  // namespace
