/*
 * Keeps one list of reports, keyed by button name, from which a caller gets the builder to run. It
 * starts as a copy of the fixed table, and RegisterReports appends to it.
 */
#include "reports/report_registry.h"

#include <iterator>
#include <vector>

namespace reports {

namespace {

// Sized by its entries, so that adding a report adds one line.
const ReportEntry kFacultyReports[] = {
    {"Command25", "Puan Sonuç Listesi", &BuildScoreList},
    {"Command26", "Detaylı Sonuç Listesi", &BuildDetailedResultList},
    {"Command17", "Öğ&renci Cevap Ayrıntıları (Excel)", &BuildAnswerDetails},
    {"Command27", "Askı Listesi", &BuildPostingList},
    {"Command39", "Öğrenci Not Listesi", &BuildGradeList},
    {"Command41", "Öğrenci Not Listesi (TC)", &BuildGradeListByIdentityNumber},
    {"Command12", "&Tüm Dersler (Excel)", &BuildAllCoursesWorkbook},
    {"Command30", "&Tüm Dersler (Excel Sadece Doğru)", &BuildCorrectOnlyWorkbook},
    {"Command42", "&Tüm Dersler (Excel TC)", &BuildIdentityNumberWorkbook},
    {"Command21", "Öğ&renci Ders Ayrıntıları (Excel)",
     [](ReportRequest& request) { return BuildTheoryPracticalWorkbook(request, TheoryPracticalVariant::CourseDetails); }},
    {"Command31", "&Tüm Dersler (Excel Doğru-Pratik)",
     [](ReportRequest& request) { return BuildTheoryPracticalWorkbook(request, TheoryPracticalVariant::AllCourses); }},
    {"Command33", "&Tüm Dersler (Doğru-Pratik Baraj)", &BuildThresholdGradeWorkbook},
    // The panel's hidden button of the same caption.
    {"Command32", "&Tüm Dersler (Doğru-Pratik Baraj)", &BuildThresholdGradeFormulaWorkbook},
};

// The list is a function static, so it is filled on the first call, whichever function makes it.
std::vector<ReportEntry>& Registry() {
  static std::vector<ReportEntry> entries(std::begin(kFacultyReports), std::end(kFacultyReports));
  return entries;
}

}  // namespace

std::span<const ReportEntry> FacultyReports() { return Registry(); }

// Compares the characters, not the pointers, and case matters. The result points into the vector,
// so a registration that adds an entry can leave it dangling; an unknown name gives null.
const ReportEntry* FindReport(std::string_view buttonName) {
  for (const ReportEntry& entry : Registry())
    if (buttonName == entry.buttonName) return &entry;
  return nullptr;
}

// The look-up runs again for each entry, so a name repeated within one call is also added once,
// and the first entry wins. Entries are copied but their names are plain pointers, so the strings
// must outlive the list.
void RegisterReports(std::span<const ReportEntry> entries) {
  for (const ReportEntry& entry : entries)
    if (!FindReport(entry.buttonName)) Registry().push_back(entry);
}

}  // namespace reports
