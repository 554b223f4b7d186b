#pragma once
// The hand-over of a finished report: a new file in the Raporlar folder of the program folder,
// never replacing an earlier report, and never a half-written file under a report's name. The
// workbook is written under a temporary name, held locked meanwhile, flushed to the disk, then
// renamed and the folder flushed; a temporary file that no hand-over holds was left by one that
// was killed, and the next hand-over removes it.
#include <filesystem>
#include <string>
#include <string_view>

#include "reports/workbook.h"

namespace reports {

inline constexpr const char* kReportsFolderName = "Raporlar";
inline constexpr const char* kReportsFolderNotMadeMessage = "Rapor klasörü oluşturulamadı: ";

// "<caption without &> <exam number>[ (n)].xlsx", n = 2, 3, ... past the names taken.
std::string ReportFileName(std::string_view caption, std::string_view examNo, int n);

// What the report tool writes beside OUT.xlsx until the workbook takes that name.
inline constexpr const char* kPartialFileSuffix = ".yaziliyor";

// Writes the workbook under a temporary name in Raporlar (made when missing; a link to another
// folder is followed), then gives it the first free report name without replacing anything.
// Returns the report's path; WorkbookError (Turkish, with the path and the reason) when it cannot
// be written.
std::filesystem::path FinishReportWorkbook(const Workbook& workbook, const std::filesystem::path& programFolder,
                                           std::string_view caption, std::string_view examNo);

// Writes the workbook to OUT + kPartialFileSuffix (one a killed run left is taken over), then
// renames it over `out`. WorkbookError when it cannot be written; an earlier OUT then stays.
void WriteWorkbookReplacing(const Workbook& workbook, const std::filesystem::path& out);

// Removes the hand-overs' temporary files in `folder` that no hand-over holds.
void RemoveStaleTemporaries(const std::filesystem::path& folder);
}  // namespace reports
