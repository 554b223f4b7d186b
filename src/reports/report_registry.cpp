#include "reports/report_registry.h"

#include <array>

namespace reports {

namespace {

const std::array<ReportEntry, 3> kFacultyReports = {{
    {"Command25", "Puan Sonuç Listesi", &BuildScoreList},
    {"Command26", "Detaylı Sonuç Listesi", &BuildDetailedResultList},
    {"Command17", "Öğ&renci Cevap Ayrıntıları (Excel)", &BuildAnswerDetails},
}};

}  // namespace

std::span<const ReportEntry> FacultyReports() { return kFacultyReports; }

const ReportEntry* FindReport(std::string_view buttonName) {
  for (const ReportEntry& entry : kFacultyReports)
    if (buttonName == entry.buttonName) return &entry;
  return nullptr;
}

}  // namespace reports
