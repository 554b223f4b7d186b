/*
 * Sets a lenient number reader against two strict ones. The lenient reader takes the number the
 * text begins with and falls back to 0, while the strict ones return nullopt unless the whole
 * text, apart from outer blanks, is a number. The other tests fix the shortest decimal form of a
 * double and rounding to a whole number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/numbers.h"

namespace {

TEST(Numbers, ReadLeadingNumberReadsLikeVal) {
  struct Case {
    const char* s;
    double expected;
  };
  // Blanks and tabs are skipped even between digits, so "1 E 2" reads as 100. D marks an exponent
  // just as E does, and an exponent without digits is dropped: "1E+" gives 1. A second point or a
  // comma ends the number. A value too large or too small for a double gives 0.
  const Case cases[] = {
      {"", 0},          {"abc", 0},        {"-1", -1},          {"  -1  ", -1},      {"+7", 7},
      {"12abc", 12},    {"1 2 3", 123},    {"\t4\t5", 45},      {"- 5", -5},         {"3.25", 3.25},
      {".5", 0.5},      {"5.", 5},         {"1.2.3", 1.2},      {"1,5", 1},          {"1E03", 1000},
      {"1D05", 100000}, {"2e-1", 0.2},     {"2d+2", 200},       {"1E", 1},           {"1E+", 1},
      {"1Ex", 1},       {"-", 0},          {".", 0},            {"--1", 0},          {"1 E 2", 100},
      {"0001", 1},      {"-0", 0},         {"1E400", 0},        {"1E-400", 0},       {"7\n", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_DOUBLE_EQ(text::ReadLeadingNumber(c.s), c.expected);
  }
  // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check.
  EXPECT_FALSE(std::signbit(text::ReadLeadingNumber("-0")));
}

TEST(Numbers, ParseWholeNumberTakesOnlyAWholeNumber) {
  struct Case {
    const char* s;
    std::optional<long long> expected;
  };
  // Blanks are accepted around the number but not inside it or after the sign. Both limits of long
  // long are read exactly, and one step beyond either gives nullopt rather than a clamped value.
  const Case cases[] = {
      {"0", 0},     {" 42 ", 42},        {"-17", -17},       {"+3", 3},          {"", std::nullopt},
      {" ", std::nullopt}, {"1.5", std::nullopt}, {"12a", std::nullopt}, {"- 1", std::nullopt},
      {"+-1", std::nullopt}, {"--1", std::nullopt}, {"9223372036854775807", 9223372036854775807LL},
      {"9223372036854775808", std::nullopt}, {"-9223372036854775808", std::numeric_limits<long long>::min()},
      {"-9223372036854775809", std::nullopt}, {"1 2", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(text::ParseWholeNumber(c.s), c.expected);
  }
}

TEST(Numbers, ParseDecimalTakesOnlyADecimalNumber) {
  struct Case {
    const char* s;
    std::optional<double> expected;
  };
  // The two range errors differ: 1e999 is refused, but 1e-999 is accepted as 0.
  const Case cases[] = {
      {"3.5", 3.5},        {" -0.25 ", -0.25},  {"+2", 2},           {".5", 0.5},         {"5.", 5},
      {"1e3", 1000},       {"1E-2", 0.01},      {"", std::nullopt},  {".", std::nullopt}, {"3,5", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1e", std::nullopt},
      {"1.2.3", std::nullopt}, {"1e999", std::nullopt}, {"1e-999", 0}, {"+-1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(text::ParseDecimal(c.s), c.expected);
  }
}

TEST(Numbers, FormatDecimalIsShortestWithAFullStop) {
  struct Case {
    double value;
    const char* expected;
  };
  // The widened 0.1f needs seventeen digits because fewer would read back as another double.
  // Negative zero loses its sign.
  const Case cases[] = {
      {3.5, "3.5"},     {12, "12"},           {0.1, "0.1"},     {-2.25, "-2.25"},       {0, "0"},
      {-0.0, "0"},      {1e-6, "0.000001"},   {123456789012345.0, "123456789012345"},
      {double(0.1f), "0.10000000149011612"},  {1e20, "1e+20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(text::FormatDecimal(c.value), c.expected);
  }
}

TEST(Numbers, RoundHalfEven) {
  struct Case {
    double value;
    long long expected;
  };
  // Ties go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2. The values 0.49999999999999994
  // and 4503599627370497 would come out one too high if 0.5 were added and the sum floored, since
  // that addition itself rounds up. Values beyond long long stop at its limits, and NaN gives 0.
  const Case cases[] = {
      {0.5, 0},  {1.5, 2},   {2.5, 2},     {-0.5, 0},   {-1.5, -2},  {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
      {-2.6, -3}, {7, 7},    {0.49999999999999994, 0}, {4503599627370497.0, 4503599627370497LL},
      {1e300, std::numeric_limits<long long>::max()},   {-1e300, std::numeric_limits<long long>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(text::RoundHalfEven(c.value), c.expected);
  }
}

}  // namespace
