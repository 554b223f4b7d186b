#include "text/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace text {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads a double from text already checked to be [-]digits[.digits][e[+-]digits]. A magnitude
// beyond the double range gives nullopt; one below it gives 0.
std::optional<double> ConvertChecked(std::string_view s) {
  double value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Tell underflow from overflow by the exponent's sign: a tiny number is 0.
    std::size_t e = s.find_first_of("eE");
    if (e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-') return 0.0;
    return std::nullopt;
  }
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

double ReadLeadingNumber(std::string_view s) {
  // Gather the number's characters, skipping blanks, tabs and line feeds wherever they are.
  std::string number;
  std::size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && (IsBlank(s[i]) || s[i] == '\n')) ++i;
  };
  skip();
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') number += '-';
    ++i;
  }
  bool sawDigit = false, sawPoint = false;
  for (skip(); i < s.size(); ++i, skip()) {
    if (IsDigit(s[i])) {
      number += s[i];
      sawDigit = true;
    } else if (s[i] == '.' && !sawPoint) {
      number += '.';
      sawPoint = true;
    } else {
      break;
    }
  }
  if (!sawDigit) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string exponent = "e";
    ++i;
    skip();
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      exponent += s[i];
      ++i;
    }
    bool sawExponentDigit = false;
    for (skip(); i < s.size() && IsDigit(s[i]); ++i, skip()) {
      exponent += s[i];
      sawExponentDigit = true;
    }
    if (sawExponentDigit) number += exponent;
  }
  std::optional<double> value = ConvertChecked(number);
  if (!value || *value == 0) return 0;  // too large for a double reads as 0; no negative zero
  return *value;
}

std::optional<long long> ParseWholeNumber(std::string_view s) {
  s = TrimBlanks(s);
  bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  if (s.empty() || !IsDigit(s.front())) return std::nullopt;
  // Read the magnitude as unsigned so that the most negative value is reachable too.
  unsigned long long magnitude = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  constexpr unsigned long long kMax = std::numeric_limits<long long>::max();
  if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
  if (negative && magnitude == kMax + 1) return std::numeric_limits<long long>::min();
  if (negative) return -static_cast<long long>(magnitude);
  return static_cast<long long>(magnitude);
}

std::optional<double> ParseDecimal(std::string_view s) {
  s = TrimBlanks(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Check the shape ourselves: from_chars would also take "inf", "nan" and a sign of its own.
  std::size_t i = 0, digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  std::optional<double> value = ConvertChecked(s);
  if (value && negative && *value != 0) *value = -*value;
  return value;
}

std::string FormatDecimal(double value) {
  char buffer[400];
  double magnitude = std::fabs(value);
  bool ordinary = value == 0 || (magnitude >= 1e-6 && magnitude < 1e15);
  if (value == 0) value = 0;  // no "-0"
  auto result = ordinary ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                         : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

long long RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775807.0;  // 2^63
  if (value >= kLimit) return std::numeric_limits<long long>::max();
  if (value < -kLimit) return std::numeric_limits<long long>::min();
  double below = std::floor(value);
  double fraction = value - below;  // exact for every double below 2^63
  double rounded = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0)) rounded = below + 1;
  return static_cast<long long>(rounded);
}

}  // namespace text
