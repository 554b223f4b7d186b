/*
 * Writes a double as text with a chosen number of significant digits, in fixed or exponent form.
 * Both public functions go through Format, which rounds once in scientific form to learn the
 * exponent, builds the text from the magnitude alone, and at the end swaps the decimal point and
 * puts the sign back.
 */
#include "text/number_forms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace text {
namespace {

std::string TrimFractionZeros(std::string digits) {
  // Without a point the zeros belong to the whole number: "1200" must stay, while "12.500" becomes
  // "12.5" and "3.000" becomes "3".
  if (digits.find('.') == std::string::npos) return digits;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
  return digits;
}

std::string Format(double value, int significantDigits, char decimalPoint) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value))
    value = value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
  if (value == 0) return "0";
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  char buffer[400];
  // The exponent after rounding to the significant digits decides the form.
  auto scientific = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                  std::chars_format::scientific, significantDigits - 1);
  std::string_view sci(buffer, static_cast<std::size_t>(scientific.ptr - buffer));
  const std::size_t e = sci.find('e');
  const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  std::string out;
  // At 7 digits 9999999.6 has rounded to 1.000000e+07, so it takes the exponent form although the
  // value itself is below 10^7.
  if (exponent >= significantDigits || exponent < -4) {
    std::string mantissa = TrimFractionZeros(std::string(sci.substr(0, e)));
    const int absExponent = std::abs(exponent);
    out = mantissa + (exponent < 0 ? "E-" : "E+") + (absExponent < 10 ? "0" : "") + std::to_string(absExponent);
  } else {
    // At 7 digits 123.456 has exponent 2 and gets 4 decimals; 0.00123 has exponent -3 and gets 9.
    const int decimals = std::max(0, significantDigits - 1 - exponent);
    auto fixed = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    out = TrimFractionZeros(std::string(buffer, fixed.ptr));
    if (out.empty() || out == "0") return "0";
  }
  for (char& c : out)
    if (c == '.') c = decimalPoint;
  return negative ? "-" + out : out;
}

}  // namespace

std::string FormatTurkishNumber(double value, int significantDigits) {
  return Format(value, significantDigits, ',');
}

std::string FormatPlainNumber(double value) { return Format(value, kComputedDigits, '.'); }

}  // namespace text
