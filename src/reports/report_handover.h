#pragma once
// The hand-over of a finished report: a new file in the Raporlar folder of the program folder,
// never replacing an earlier report, and never a half-written file under a report's name.
#include <filesystem>
#include <string>
#include <string_view>

#include "reports/workbook.h"

namespace reports {

inline constexpr const char* kReportsFolderName = "Raporlar";
inline constexpr const char* kReportsFolderNotMadeMessage = "Rapor klasörü oluşturulamadı: ";

// "<caption without &> <exam number>[ (n)].xlsx", n = 2, 3, ... past the names taken.
std::string ReportFileName(std::string_view caption, std::string_view examNo, int n);

// Writes the workbook under a temporary name in Raporlar (made when missing), then gives it the
// first free report name without replacing anything. Returns the report's path; WorkbookError
// (Turkish, with the path and the reason) when it cannot be written.
std::filesystem::path FinishReportWorkbook(const Workbook& workbook, const std::filesystem::path& programFolder,
                                           std::string_view caption, std::string_view examNo);

}  // namespace reports
