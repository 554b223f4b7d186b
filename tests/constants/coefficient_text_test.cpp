#include <gtest/gtest.h>

#include <cmath>

#include "app/turkish_number.h"
#include "text/number_forms.h"

namespace {

TEST(CoefficientText, CoefficientsReadBackThroughParseTurkishNumber) {
  for (float coefficient : {1.5f, 0.1f, 2.0f, 12345678.0f, 0.00001234f, -3.25f, 1e20f, 7.654321e-9f, 0.0f}) {
    std::string shown = text::FormatTurkishNumber(coefficient, text::kSingleDigits);
    std::string copy = shown;
    const float stored = static_cast<float>(app::ParseTurkishNumber(copy));
    // What the box shows is what is stored again: the text of the read-back value is the same.
    EXPECT_EQ(text::FormatTurkishNumber(stored, text::kSingleDigits), shown) << shown;
    EXPECT_NEAR(stored, coefficient, std::fabs(coefficient) * 1e-6) << shown;
  }
}

}  // namespace
