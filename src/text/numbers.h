#pragma once
// Number reading and writing that never depends on the process locale.
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The leading-number reading of the settings file and the exam-number test: blanks, tabs and line
// feeds anywhere are skipped, then an optional sign, digits with at most one decimal point, and an
// optional exponent (E or D, either case, optional sign, digits); reading stops at the first
// character that does not fit; a text without such a number, or with one beyond the range of a
// double, reads as 0.
double ReadLeadingNumber(std::string_view s);

// A whole decimal number, nothing else but blanks around it; nullopt otherwise.
std::optional<long long> ParseWholeNumber(std::string_view s);

// A decimal number with a full stop as decimal point (optional sign, optional exponent), nothing
// else but blanks around it; nullopt otherwise.
std::optional<double> ParseDecimal(std::string_view s);

// Shortest text that reads back as the same double, full stop as decimal point, no exponent for
// ordinary magnitudes ("3.5", "12", "0.1", "-2.25").
std::string FormatDecimal(double value);

// Round to the nearest whole number, a half to the even neighbour (NaN gives 0; beyond the range
// of long long the nearest end of it).
long long RoundHalfEven(double value);

}  // namespace text
