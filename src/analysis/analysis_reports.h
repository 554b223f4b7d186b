#pragma once
// The item analysis's workbooks as entries of the report registry, which the panel Frame3 and the
// report tool both read. The reports library does not link this one: the program, the tool and
// the tests call RegisterAnalysisReports once before they read the registry.
#include <optional>

#include "reports/report_registry.h"

namespace analysis {

void RegisterAnalysisReports();

// The builders, one file each.
std::optional<reports::Workbook> BuildItemTotalCorrelation(reports::ReportRequest& request);
std::optional<reports::Workbook> BuildKr20Workbook(reports::ReportRequest& request);
// The workbook of the stored question analysis, the one of the menu's "&Soru Analizi (Genel)".
std::optional<reports::Workbook> BuildItemAnalysisWorkbook(reports::ReportRequest& request);

// The entry of that workbook; it goes into Raporlar as "Soru Analizi (Genel) <exam>.xlsx".
inline constexpr const char* kItemAnalysisEntry = "fre1";

}  // namespace analysis
