#include "data/field_value.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "data/date_serial.h"
#include "data/db_error.h"
#include "data/number_text.h"
#include "text/numbers.h"
#include "text/turkish.h"

namespace data {
namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

const char* const kNotFiniteRefused = " alanına sonlu olmayan bir sayı yazılamaz";

// Whether `s` is well-formed UTF-8, its ASCII runs passed in one go (most stored texts are ASCII,
// a mark string 250 bytes of it).
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    i += text::AsciiPrefixLength(s.substr(i));
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);  // past the run: not ASCII
    size_t extra = 0;
    if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3;
    else return false;
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Throws when the Text `field` refuses `s`.
void CheckText(const FieldDef& field, std::string_view s) {
  if (!IsValidUtf8(s)) throw DbError(Quoted(field.name) + " alanına yazılan metin geçersiz");
  if (s.empty() && !field.allowZeroLength) throw DbError(Quoted(field.name) + " alanına boş metin yazılamaz");
  // A text has at most as many characters as bytes: only a longer one is counted.
  if (s.size() > static_cast<size_t>(field.size) && text::CharacterCount(s) > static_cast<size_t>(field.size))
    throw DbError(Quoted(field.name) + " alanına en çok " + std::to_string(field.size) + " karakter yazılabilir");
}

// A number for a number or date field; throws when the value does not read as one. A value that
// is not finite is refused like any other value out of the field's range: SQLite would store a
// NaN as Null, and a whole-number field would turn it into 0.
double NumberFor(const FieldDef& field, const Value& value) {
  if (value.IsNumber() || value.IsDate()) {
    const double d = value.AsDouble();
    if (!std::isfinite(d)) throw DbError(Quoted(field.name) + kNotFiniteRefused);
    return d;
  }
  const std::string& s = std::get<std::string>(value.Variant());
  if (field.type == FieldType::Date) {
    if (auto serial = ParseDateText(s)) return *serial;
    throw DbError(Quoted(field.name) + " alanına yazılan " + Quoted(s) + " bir tarih değil");
  }
  if (auto number = ParseNumberText(s); number && std::isfinite(*number)) return *number;
  throw DbError(Quoted(field.name) + " alanına yazılan " + Quoted(s) + " bir sayı değil");
}

Value WholeNumber(const FieldDef& field, const Value& value, std::int64_t low, std::int64_t high) {
  const std::int64_t n = value.IsInteger() ? std::get<std::int64_t>(value.Variant())
                                           : text::RoundHalfEven(NumberFor(field, value));
  if (n < low || n > high)
    throw DbError(Quoted(field.name) + " alanına " + std::to_string(low) + " ile " + std::to_string(high) +
                  " arasında bir tam sayı yazılabilir");
  return Value(static_cast<long long>(n));
}

}  // namespace

Value StoredValue(const FieldDef& field, const Value& value) {
  if (value.IsNull()) return Value();
  switch (field.type) {
    case FieldType::Text: {
      if (value.IsText()) {
        CheckText(field, std::get<std::string>(value.Variant()));
        return value;
      }
      std::string s = value.AsText();
      CheckText(field, s);
      return Value(std::move(s));
    }
    case FieldType::Integer:
      return WholeNumber(field, value, std::numeric_limits<std::int16_t>::min(),
                         std::numeric_limits<std::int16_t>::max());
    case FieldType::Long:
      return WholeNumber(field, value, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max());
    case FieldType::Single:
      return Value(StoredSingle(field, NumberFor(field, value)));
    case FieldType::Date:
      return Value(DateValue{NumberFor(field, value)});
  }
  return Value();
}

Value StoredValue(const FieldDef& field, Value&& value) {
  if (field.type == FieldType::Text && value.IsText()) {
    CheckText(field, std::get<std::string>(value.Variant()));
    return std::move(value);
  }
  return StoredValue(field, std::as_const(value));
}

double StoredSingle(const FieldDef& field, double number) {
  if (!std::isfinite(number)) throw DbError(Quoted(field.name) + kNotFiniteRefused);
  if (!FitsSingle(number)) throw DbError(Quoted(field.name) + " alanına yazılan sayı bu alan için çok büyük");
  return AsSingle(number);
}

std::optional<Value> SearchValue(const FieldDef& field, const Value& value) {
  if (value.IsNull()) return Value();
  if (field.type == FieldType::Text) return Value(value.AsText());
  double d = 0;
  if (value.IsText()) {
    const std::string& s = std::get<std::string>(value.Variant());
    auto number = field.type == FieldType::Date ? ParseDateText(s) : ParseNumberText(s);
    if (!number) return std::nullopt;
    d = *number;
  } else {
    d = value.AsDouble();
  }
  if (!std::isfinite(d)) return std::nullopt;  // no field stores one
  // Compared as the field would store it, so that 0.1 finds the Single 0.1.
  switch (field.type) {
    case FieldType::Single:
      if (std::fabs(d) > FLT_MAX) return std::nullopt;
      return Value(static_cast<double>(static_cast<float>(d)));
    case FieldType::Integer:
    case FieldType::Long:
      return Value(static_cast<double>(text::RoundHalfEven(d)));
    default:
      return Value(d);
  }
}

}  // namespace data
