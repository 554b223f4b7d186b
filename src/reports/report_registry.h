#pragma once
// The reports of the faculty panel by the object name of their button, shared by the panel and
// the report tool: a report is one file and one entry here. Reports of the libraries above this
// one (the item analysis), which it does not link, join through RegisterReports.
#include <optional>
#include <span>
#include <string_view>

#include "reports/report_prologue.h"
#include "reports/workbook.h"

namespace reports {

// The workbook of the report, or nullopt when it stopped (its messages shown).
using ReportBuilder = std::optional<Workbook> (*)(ReportRequest& request);

struct ReportEntry {
  const char* buttonName;  // "Command25"; a menu item's name for a workbook no button starts
  const char* caption;     // the button's caption, also the file's name
  ReportBuilder build;
  bool waitPointer = false;  // the panel shows the wait pointer from the click to the hand-over
  bool onPanel = true;       // false: a menu entry starts it ("fre1"), handed over as the panel's
};

// This library's entries, then the registered ones in the order registered. The span holds until
// the next registration.
std::span<const ReportEntry> FacultyReports();
const ReportEntry* FindReport(std::string_view buttonName);
// Adds entries for the panel and the tool alike; the program, the tool and the tests register
// before they read the registry. An entry whose button is known already is passed over, so a
// second registration changes nothing.
void RegisterReports(std::span<const ReportEntry> entries);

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
std::optional<Workbook> BuildThresholdGradeWorkbook(ReportRequest& request);
std::optional<Workbook> BuildThresholdGradeFormulaWorkbook(ReportRequest& request);

// The course details list the course threshold under each course; the all-courses list the
// question count, and it ends with the averages row.
enum class TheoryPracticalVariant { CourseDetails, AllCourses };
std::optional<Workbook> BuildTheoryPracticalWorkbook(ReportRequest& request, TheoryPracticalVariant variant);

}  // namespace reports
