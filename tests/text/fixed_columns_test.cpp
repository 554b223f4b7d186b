/*
 * Pins how a fixed-width field is cut from a line by start and length, and how a value is padded
 * with blanks or cut to a width.
 */
#include <gtest/gtest.h>

#include "text/fixed_columns.h"

namespace {

TEST(FixedColumns, SliceStopsAtTheLineEnd) {
  struct Case {
    std::size_t start, length;
    std::string_view expected;
  };
  // Each \xDD is one byte and columns count from 0, so 12345 fills columns 10 to 14; start 14 with
  // length 5 meets the line end and yields 5A.
  const std::string_view line = "AL\xDD VEL\xDD  12345A";
  const Case cases[] = {
      {0, 4, "AL\xDD "}, {10, 5, "12345"}, {15, 1, "A"}, {14, 5, "5A"}, {16, 3, ""}, {99, 1, ""}, {3, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    EXPECT_EQ(text::SliceColumns(line, c.start, c.length), c.expected);
  }
}

TEST(FixedColumns, FitPadsOrCuts) {
  EXPECT_EQ(text::FitColumns("12", 4), "12  ");
  EXPECT_EQ(text::FitColumns("123456", 4), "1234");
  EXPECT_EQ(text::FitColumns("", 2), "  ");
  EXPECT_EQ(text::FitColumns("abc", 0), "");
}

}  // namespace
