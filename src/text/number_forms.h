#pragma once
// The number texts the constants editor writes into its boxes, beside FormatDecimal: the Turkish
// form (decimal comma) and the plain form (full stop), both without grouping, trailing fraction
// zeros or "-0". A magnitude of 10^digits or more, or below one ten-thousandth, takes an exponent
// form ("1,234568E+07") that reads back through app::ParseTurkishNumber. A value beyond the range
// of a double is written as the largest double of its sign, NaN as 0: never "inf" or "nan".
#include <string>

namespace text {

// Significant digits of a value computed in double precision, and of a Single field (the data
// layer returns a Single as the double of its float).
inline constexpr int kComputedDigits = 15;
inline constexpr int kSingleDigits = 7;

std::string FormatTurkishNumber(double value, int significantDigits = kComputedDigits);
// Full stop as decimal point, 15 significant digits.
std::string FormatPlainNumber(double value);

}  // namespace text
