#include "data/number_text.h"

#include <charconv>
#include <cmath>

#include "text/turkish.h"

namespace data {

std::optional<double> ParseNumberText(std::string_view s) {
  s = text::Trim(s);
  if (s.empty()) return std::nullopt;
  std::string normal(s);
  const bool hasStop = normal.find('.') != std::string::npos;
  const bool hasComma = normal.find(',') != std::string::npos;
  if (hasStop && hasComma) return std::nullopt;
  if (hasComma) normal[normal.find(',')] = '.';
  const char* first = normal.data();
  const char* last = normal.data() + normal.size();
  if (*first == '+') ++first;
  // from_chars takes no leading '+' and no bare ".5"-less forms like "5."; both are fine here.
  double value = 0;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatNumberText(double value) {
  if (value == 0) return "0";
  char buffer[512];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) {
    auto [end2, ec2] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec2 == std::errc() ? end2 : buffer);
  }
  return std::string(buffer, end);
}

}  // namespace data
