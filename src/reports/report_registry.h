#pragma once
// The reports of the faculty panel by the object name of their button, shared by the panel and
// the report tool: a report is one file and one entry here.
#include <optional>
#include <span>
#include <string_view>

#include "reports/report_prologue.h"
#include "reports/workbook.h"

namespace reports {

// The workbook of the report, or nullopt when it stopped (its messages shown).
using ReportBuilder = std::optional<Workbook> (*)(ReportRequest& request);

struct ReportEntry {
  const char* buttonName;  // "Command25"
  const char* caption;     // the button's caption, also the file's name
  ReportBuilder build;
};

std::span<const ReportEntry> FacultyReports();
const ReportEntry* FindReport(std::string_view buttonName);

// The builders, one file each.
std::optional<Workbook> BuildScoreList(ReportRequest& request);
std::optional<Workbook> BuildDetailedResultList(ReportRequest& request);
std::optional<Workbook> BuildAnswerDetails(ReportRequest& request);
std::optional<Workbook> BuildPostingList(ReportRequest& request);
std::optional<Workbook> BuildGradeList(ReportRequest& request);
std::optional<Workbook> BuildGradeListByIdentityNumber(ReportRequest& request);
std::optional<Workbook> BuildAllCoursesWorkbook(ReportRequest& request);
std::optional<Workbook> BuildCorrectOnlyWorkbook(ReportRequest& request);
std::optional<Workbook> BuildIdentityNumberWorkbook(ReportRequest& request);

}  // namespace reports
