// The item analysis's booklet workbooks larger than a sheet say so before they write a cell.
#include "analysis/analysis_reports.h"
#include "reports/report_fixture.h"

namespace {

TEST_F(ReportTest, TheBookletWorkbooksAreRefusedOneRowShortOfTheirLargestSheet) {
  analysis::RegisterAnalysisReports();
  ChooseExamForEveryReport(4);
  for (const char* button : {"Command29", "Command43"}) ExpectRefusedOneRowShort(button, 4);
}

}  // namespace
