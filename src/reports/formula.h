#pragma once
// The formulas of the reports, computed as the spreadsheet computes them, so that each formula
// cell is saved with its value and a viewer that does not recalculate shows the right figure.
//
// Grammar: numbers, "text", cell references (A1, $A$1) and ranges (A1:B9), + - * /, the
// comparisons = <> < > <= >=, parentheses, and the functions SUM, AVERAGE, ABS, ROUND and IF. An
// empty cell counts 0 in arithmetic; SUM and AVERAGE take the numbers of their ranges (text and
// empty cells left out); ROUND halves away from zero. A result the spreadsheet would show as an
// error (a division by zero, AVERAGE without a number, text in arithmetic, a cell that refers to
// itself) is
// refused with FormulaError: no report may hand over a cell whose value we cannot state.
// Cost: each evaluation parses the text once and reads every cell it names (ranges cell by cell).
#include <stdexcept>
#include <string>
#include <string_view>

namespace reports {

struct CellValue {
  enum class Kind { Empty, Number, Text, Boolean };
  Kind kind = Kind::Empty;
  double number = 0;  // Number; Boolean as 1 or 0
  std::string text;   // Text

  static CellValue Empty() { return {}; }
  static CellValue Of(double n) { return {Kind::Number, n, {}}; }
  static CellValue OfText(std::string t) { return {Kind::Text, 0, std::move(t)}; }
  static CellValue OfBoolean(bool b) { return {Kind::Boolean, b ? 1.0 : 0.0, {}}; }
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

// The value of a formula (with or without "="); throws FormulaError.
CellValue EvaluateFormula(std::string_view formula, const CellLookup& cells);

// ROUND of the spreadsheet: half away from zero, after cutting the binary noise below 15
// significant digits (so 2.675 rounds to 2.68 as it is shown).
double SpreadsheetRound(double value, int digits);

}  // namespace reports
