// Entries joined from outside the reports library are found by the panel and the tool alike.
#include <gtest/gtest.h>

#include "reports/report_registry.h"

namespace {

std::optional<reports::Workbook> BuildNothing(reports::ReportRequest&) { return std::nullopt; }

TEST(ReportRegistryTest, RegisteredEntriesJoinOnceAfterTheOwnOnes) {
  const size_t own = reports::FacultyReports().size();
  const reports::ReportEntry joined[] = {{"Command98", "Deneme Raporu", &BuildNothing},
                                         {"Command25", "Başka Bir Liste", &BuildNothing}};
  reports::RegisterReports(joined);
  reports::RegisterReports(joined);
  const auto entries = reports::FacultyReports();
  ASSERT_EQ(entries.size(), own + 1);
  EXPECT_STREQ(entries.back().buttonName, "Command98");
  ASSERT_NE(reports::FindReport("Command98"), nullptr);
  EXPECT_STREQ(reports::FindReport("Command98")->caption, "Deneme Raporu");
  // A button known already keeps its own report.
  EXPECT_STREQ(reports::FindReport("Command25")->caption, "Puan Sonuç Listesi");
}

}  // namespace
