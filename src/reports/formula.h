#pragma once
// The formulas of the reports, computed as the spreadsheet computes them, so that each formula
// cell is saved with its value and a viewer that does not recalculate shows the right figure.
//
// Grammar: numbers, "text", cell references (A1, $A$1) and ranges (A1:B9), + - * /, the
// comparisons = <> < > <= >=, parentheses, and the functions SUM, AVERAGE, STDEV, ABS, SQRT,
// ROUND and IF. An empty cell counts 0 in arithmetic; SUM, AVERAGE and STDEV take the numbers of
// their ranges (text and empty cells left out); STDEV is the sample deviation (divisor n - 1);
// ROUND halves away from zero.
// Error values come out as the spreadsheet's: a division by zero, AVERAGE without a number and
// STDEV with fewer than two give #DIV/0!, SQRT of a negative number #NUM!, text in arithmetic
// #VALUE!; an error goes on through arithmetic and every function (the first one met). What the
// spreadsheet would not compute at all (a formula that does not parse, an unknown function, a
// text compared with a number) is refused with FormulaError.
// Cost: one pass over the text that parses and computes at once, with no allocation for numbers
// and references; a range reads its cells one by one.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace reports {

// The error values a formula can give, as the spreadsheet names them.
enum class ErrorValue : std::uint8_t { DivisionByZero = 1, Number, Value };
const char* ErrorText(ErrorValue error);  // "#DIV/0!", "#NUM!", "#VALUE!"

struct CellValue {
  enum class Kind { Empty, Number, Text, Boolean, Error };
  Kind kind = Kind::Empty;
  double number = 0;  // Number; Boolean as 1 or 0
  std::string text;   // Text; Error: the error's text
  ErrorValue error{};  // Error

  static CellValue Empty() { return {}; }
  static CellValue Of(double n) { return {Kind::Number, n, {}, {}}; }
  static CellValue OfText(std::string t) { return {Kind::Text, 0, std::move(t), {}}; }
  static CellValue OfBoolean(bool b) { return {Kind::Boolean, b ? 1.0 : 0.0, {}, {}}; }
  static CellValue OfError(ErrorValue e) { return {Kind::Error, 0, ErrorText(e), e}; }
  bool IsError() const { return kind == Kind::Error; }
  friend bool operator==(const CellValue&, const CellValue&) = default;
};

class FormulaError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The cells a formula reads, rows and columns counted from 1.
class CellLookup {
 public:
  virtual ~CellLookup() = default;
  virtual CellValue ValueAt(int row, int column) const = 0;
};

// The formula as the spreadsheet keeps it: without the leading "=", function names in upper case
// (text inside quotes unchanged).
std::string NormalizeFormula(std::string_view formula);

// The value of a formula (with or without "="), possibly an error value; throws FormulaError for
// a formula that cannot be computed at all.
CellValue EvaluateFormula(std::string_view formula, const CellLookup& cells);

// ROUND of the spreadsheet: half away from zero, after cutting the binary noise below 15
// significant digits (so 2.675 rounds to 2.68 as it is shown).
double SpreadsheetRound(double value, int digits);

}  // namespace reports
