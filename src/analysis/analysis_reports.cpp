#include "analysis/analysis_reports.h"

namespace analysis {

namespace {

// Sized by its entries, so that adding a report adds one line.
const reports::ReportEntry kAnalysisReports[] = {
    {"Command29", "Madde K&orelasyon Analizi", &BuildItemTotalCorrelation},
    {"Command43", "KR20 Analizi (Excel)", &BuildKr20Workbook, true},
    {kItemAnalysisEntry, "&Soru Analizi (Genel)", &BuildItemAnalysisWorkbook, false, false},
};

}  // namespace

void RegisterAnalysisReports() { reports::RegisterReports(kAnalysisReports); }

}  // namespace analysis
