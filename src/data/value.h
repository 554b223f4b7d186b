#pragma once
// A field value: Null, text (UTF-8), whole number, fraction or date.
#include <cstdint>
#include <string>
#include <variant>

namespace data {

// A date as the database engine keeps it: days since 30.12.1899, the fraction the time of day
// (the spreadsheet serial of the same moment for dates from 1.3.1900 on).
struct DateValue {
  double serial = 0;
  friend bool operator==(const DateValue&, const DateValue&) = default;
};

class Value {
 public:
  Value() = default;  // Null
  Value(std::nullptr_t) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(int n) : v_(static_cast<std::int64_t>(n)) {}
  Value(long n) : v_(static_cast<std::int64_t>(n)) {}
  Value(long long n) : v_(static_cast<std::int64_t>(n)) {}
  Value(double d) : v_(d) {}
  Value(float f) : v_(static_cast<double>(f)) {}
  Value(DateValue d) : v_(d) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool IsText() const { return std::holds_alternative<std::string>(v_); }
  bool IsInteger() const { return std::holds_alternative<std::int64_t>(v_); }
  bool IsDouble() const { return std::holds_alternative<double>(v_); }
  bool IsNumber() const { return IsInteger() || IsDouble(); }
  bool IsDate() const { return std::holds_alternative<DateValue>(v_); }

  // Text of a text value; a number as FormatDecimal gives it; a date as dd.MM.yyyy; "" for Null.
  std::string AsText() const;
  // A number value; a text that reads as a decimal number; a date's serial; 0 for Null or other text.
  double AsDouble() const;
  // AsDouble rounded half to even.
  std::int64_t AsInteger() const;
  const DateValue* AsDate() const { return std::get_if<DateValue>(&v_); }

  // "Not empty" in the sense the forms and runs test: not Null and not the empty string.
  bool IsEmpty() const { return IsNull() || (IsText() && std::get<std::string>(v_).empty()); }

  friend bool operator==(const Value&, const Value&) = default;

  const auto& Variant() const { return v_; }

 private:
  std::variant<std::monostate, std::string, std::int64_t, double, DateValue> v_;
};

}  // namespace data
