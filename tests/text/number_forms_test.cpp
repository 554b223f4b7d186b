/*
 * Checks two ways of writing a double as text: one with a decimal comma and a chosen number of
 * significant digits, the other with a full stop and fifteen digits. Both change to exponent form
 * when the value is too large for the digits.
 */
#include "text/number_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/numbers.h"

namespace {

struct FormCase {
  double value;
  int digits;
  const char* text;
};

TEST(TurkishNumberForm, WritesCommaWithoutGroupingOrTrailingZeros) {
  // With 7 digits 9999999 stays plain, but 12345678 needs eight and becomes 1,234568E+07. A float
  // 0.1 widened to double is about 0.100000001, which seven digits round back to 0,1.
  const FormCase cases[] = {
      {0, 15, "0"},          {-0.0, 15, "0"},          {2, 15, "2"},
      {1.5, 15, "1,5"},      {0.25, 15, "0,25"},       {-0.5, 15, "-0,5"},
      {12.5, 15, "12,5"},    {1234567, 15, "1234567"}, {-7, 15, "-7"},
      {1.0 / 3, 15, "0,333333333333333"},
      {static_cast<float>(0.1), 7, "0,1"},               {static_cast<float>(1.5), 7, "1,5"},
      {static_cast<float>(62.5), 7, "62,5"},             {static_cast<float>(3.1415926), 7, "3,141593"},
      {static_cast<float>(12345678), 7, "1,234568E+07"}, {static_cast<float>(0.00001234), 7, "1,234E-05"},
      {static_cast<float>(9999999), 7, "9999999"},       {0.0001, 7, "0,0001"},
      {1e15, 15, "1E+15"},   {-2.5e20, 15, "-2,5E+20"}, {1e-300, 15, "1E-300"},
      {-1e-20, 7, "-1E-20"}, {0.00000000000000001, 15, "1E-17"},
  };
  for (const FormCase& c : cases)
    EXPECT_EQ(text::FormatTurkishNumber(c.value, c.digits), c.text) << c.value << " at " << c.digits;
}

// Infinity is written as the largest finite double, rounded to fifteen digits, with its sign kept.
TEST(TurkishNumberForm, NeverInfOrNan) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(text::FormatTurkishNumber(inf), "1,79769313486232E+308");
  EXPECT_EQ(text::FormatTurkishNumber(-inf), "-1,79769313486232E+308");
  EXPECT_EQ(text::FormatTurkishNumber(std::nan("")), "0");
  EXPECT_EQ(text::FormatPlainNumber(inf), "1.79769313486232E+308");
}

TEST(PlainNumberForm, FullStopAndFifteenDigits) {
  EXPECT_EQ(text::FormatPlainNumber(45), "45");
  EXPECT_EQ(text::FormatPlainNumber(-5), "-5");
  EXPECT_EQ(text::FormatPlainNumber(20.5), "20.5");
  // The sum is stored as about 0.30000000000000004; rounding to fifteen digits hides the error.
  EXPECT_EQ(text::FormatPlainNumber(0.1 + 0.2), "0.3");
  EXPECT_EQ(text::FormatPlainNumber(1e15), "1E+15");
}

}  // namespace
