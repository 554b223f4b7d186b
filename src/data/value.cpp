/*
 * Converts a Value by testing which alternative it holds; Null matches none and falls through to
 * the empty string or 0.
 */
#include "data/value.h"

#include "data/date_serial.h"
#include "data/number_text.h"
#include "text/numbers.h"

namespace data {

std::string Value::AsText() const {
  if (const auto* s = std::get_if<std::string>(&v_)) return *s;
  if (const auto* n = std::get_if<std::int64_t>(&v_)) return std::to_string(*n);
  if (const auto* d = std::get_if<double>(&v_)) return text::FormatDecimal(*d);
  if (const auto* date = std::get_if<DateValue>(&v_)) return FormatDateSerial(date->serial);
  return std::string();
}

double Value::AsDouble() const {
  if (const auto* n = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*n);
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  if (const auto* date = std::get_if<DateValue>(&v_)) return date->serial;
  if (const auto* s = std::get_if<std::string>(&v_)) return ParseNumberText(*s).value_or(0.0);
  return 0.0;
}

std::int64_t Value::AsInteger() const {
  // Whole numbers skip AsDouble, since a double cannot hold every integer above 2^53 exactly.
  // Others round half to even: 2.5 gives 2, 3.5 gives 4.
  if (const auto* n = std::get_if<std::int64_t>(&v_)) return *n;
  return text::RoundHalfEven(AsDouble());
}

}  // namespace data
