/*
 * Checks the arithmetic that turns a course row from 1 to 30 into control indexes and database
 * field names, at the edges where the left half ends and the right half begins.
 */
#include "constants/field_map.h"

#include <gtest/gtest.h>

namespace {

using namespace constants;

TEST(FieldMap, IndexRulesAtTheEdgesOfBothHalves) {
  struct Row {
    int k, count, threshold, bookletA, bookletE, coefficient, practical;
  };
  // Counts jump from 14 to 30 between rows 15 and 16, because 15 to 29 are the thresholds of the
  // left half. Coefficients run on without a gap.
  const Row rows[] = {
      {1, 0, 15, 0, 4, 0, 30},
      {15, 14, 29, 70, 74, 14, 44},
      {16, 30, 45, 75, 79, 15, 45},
      {30, 44, 59, 145, 149, 29, 59},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CountBox(r.k), r.count) << r.k;
    EXPECT_EQ(ThresholdBox(r.k), r.threshold) << r.k;
    EXPECT_EQ(BookletBox(r.k, 0), r.bookletA) << r.k;
    EXPECT_EQ(BookletBox(r.k, 4), r.bookletE) << r.k;
    EXPECT_EQ(CoefficientBox(r.k), r.coefficient) << r.k;
    EXPECT_EQ(PracticalBox(r.k), r.practical) << r.k;
    EXPECT_EQ(RowOfCountBox(r.count), r.k);
    // Thresholds share the array with the counts, so the reverse lookup must reject their indexes.
    EXPECT_FALSE(RowOfCountBox(r.threshold).has_value());
  }
}

TEST(FieldMap, FieldNames) {
  EXPECT_EQ(CourseNameField(7), "Munit7");
  EXPECT_EQ(CountField(30), "Munit30ss");
  EXPECT_EQ(CoefficientField(1), "Munit1ks");
  EXPECT_EQ(FlagField(2), "bar2");
  EXPECT_EQ(PracticalField(30), "pra30");
  EXPECT_EQ(RatioField(16), "or16");
  EXPECT_EQ(BookletField(1), "B");
  EXPECT_EQ(HeaderField(kDateBox), "tarih");
  EXPECT_EQ(HeaderField(kBulkRatioBox), "");
  EXPECT_EQ(RowLabel(1), "Ders 01");
  EXPECT_EQ(RowLabel(30), "Ders 30");
}

}  // namespace
