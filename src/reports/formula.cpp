/*
 * Computes a spreadsheet formula by recursive descent straight over its text, without building a
 * tree. EvaluateFormula makes one Evaluation and runs it once: control goes from Comparison down
 * through Additive, Term and Unary to Primary, so the deeper levels bind tighter, and values come
 * back up. The methods share pos_, the next unread character, and skipping_. Spreadsheet errors
 * travel as ordinary values, while text that cannot be parsed throws FormulaError.
 * NormalizeFormula works on text alone, and SpreadsheetRound also serves ROUND.
 */
#include "reports/formula.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "reports/column_letters.h"

namespace reports {

const char* ErrorText(ErrorValue error) {
  switch (error) {
    case ErrorValue::DivisionByZero:
      return "#DIV/0!";
    case ErrorValue::Number:
      return "#NUM!";
    case ErrorValue::Value:
      break;
  }
  return "#VALUE!";
}

namespace {

struct Reference {
  int row = 0;
  int column = 0;
};

// The cast matters: std::isalpha is undefined for a negative char, which a UTF-8 byte can be.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a SUM, AVERAGE or STDEV takes from its arguments: the numbers and the first error met.
struct Numbers {
  double sum = 0;
  long count = 0;
  std::vector<double>* kept = nullptr;  // STDEV keeps each number for its second pass
  bool failed = false;
  CellValue error;

  void Add(double v) {
    sum += v;
    ++count;
    if (kept) kept->push_back(v);
  }
  void Fail(const CellValue& e) {
    // The first error wins, in reading order; later ones are dropped.
    if (failed) return;
    failed = true;
    error = e;
  }
};

// Parses and computes in one pass. An IF branch not taken is parsed with `skipping_` set: it reads
// no cell and gives nothing, as the spreadsheet never computes it.
class Evaluation {
 public:
  // Keeps a view of the text and a reference to the cells, so both must outlive the object. Since
  // pos_ only starts at the beginning here, one object serves one Run.
  Evaluation(std::string_view formula, const CellLookup& cells) : s_(formula), cells_(cells) {
    if (!s_.empty() && s_[0] == '=') pos_ = 1;
  }

  CellValue Run() {
    CellValue value = Comparison();
    Skip();
    // A complete expression followed by more text, such as "1 2", is refused rather than cut
    // short.
    if (pos_ != s_.size()) Refuse("beklenmeyen karakter");
    return value;
  }

 private:
  [[noreturn]] void Refuse(const std::string& why) const {
    throw FormulaError("Formül hesaplanamadı (" + std::string(s_) + "): " + why);
  }

  void Skip() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  // Moves past spaces even when the answer is no, so pos_ can change although nothing is taken.
  bool Peek(char c) {
    Skip();
    return pos_ < s_.size() && s_[pos_] == c;
  }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++pos_;
    return true;
  }
  bool Take(std::string_view token) {
    Skip();
    if (s_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }

  CellValue Cell(const Reference& at) const {
    return skipping_ ? CellValue::Empty() : cells_.ValueAt(at.row, at.column);
  }

  // ---- operators

  static CellValue Arithmetic(char op, const CellValue& a, const CellValue& b) {
    // With errors on both sides the left one is passed on.
    if (a.IsError()) return a;
    if (b.IsError()) return b;
    if (a.kind == CellValue::Kind::Text || b.kind == CellValue::Kind::Text) return CellValue::OfError(ErrorValue::Value);
    const double x = a.number, y = b.number;  // an empty cell holds 0
    double result = 0;
    switch (op) {
      case '+':
        result = x + y;
        break;
      case '-':
        result = x - y;
        break;
      case '*':
        result = x * y;
        break;
      default:
        if (y == 0) return CellValue::OfError(ErrorValue::DivisionByZero);
        result = x / y;
    }
    // The spreadsheet knows no negative zero.
    return CellValue::Of(result == 0 ? 0.0 : result);
  }

  CellValue Compare(std::string_view op, const CellValue& a, const CellValue& b) const {
    if (skipping_) return {};
    if (a.IsError()) return a;
    if (b.IsError()) return b;
    int order = 0;
    if (a.kind == CellValue::Kind::Text || b.kind == CellValue::Kind::Text) {
      if (a.kind != b.kind) Refuse("metin ile sayı karşılaştırılamaz");
      order = a.text < b.text ? -1 : (a.text > b.text ? 1 : 0);
    } else {
      order = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    }
    if (op == "=") return CellValue::OfBoolean(order == 0);
    if (op == "<>") return CellValue::OfBoolean(order != 0);
    if (op == "<") return CellValue::OfBoolean(order < 0);
    if (op == ">") return CellValue::OfBoolean(order > 0);
    if (op == "<=") return CellValue::OfBoolean(order <= 0);
    return CellValue::OfBoolean(order >= 0);
  }

  CellValue Comparison() {
    CellValue left = Additive();
    // The two-character operators come first; otherwise "<" would match the start of "<=" and
    // leave "=" behind. One comparison is taken per level, so in 1<2<3 the second "<" is left over
    // and Run refuses it.
    for (std::string_view op : {"<>", "<=", ">=", "=", "<", ">"}) {
      if (Take(op)) return Compare(op, left, Additive());
    }
    return left;
  }
  CellValue Additive() {
    CellValue left = Term();
    // The loop groups from the left: 10-3-2 is (10-3)-2 = 5. Term does the same for products and
    // quotients.
    for (;;) {
      if (Take('+')) left = Arithmetic('+', left, Term());
      else if (Take('-')) left = Arithmetic('-', left, Term());
      else return left;
    }
  }
  CellValue Term() {
    CellValue left = Unary();
    for (;;) {
      if (Take('*')) left = Arithmetic('*', left, Unary());
      else if (Take('/')) left = Arithmetic('/', left, Unary());
      else return left;
    }
  }
  CellValue Unary() {
    // A minus is computed as 0 - operand, so errors and text follow the rules of Arithmetic. The
    // recursion accepts repeated signs such as --5.
    if (Take('-')) return Arithmetic('-', CellValue::Of(0), Unary());
    if (Take('+')) return Unary();
    return Primary();
  }

  // ---- operands

  // A1, $A$1; not a function name (followed by "(") nor the start of a longer word.
  bool ReadReference(Reference& ref) {
    // Reads with its own position and moves pos_ only on success, so after a false the caller can
    // try the same text as a function name.
    size_t p = pos_;
    if (p < s_.size() && s_[p] == '$') ++p;
    const size_t lettersStart = p;
    while (p < s_.size() && IsLetter(s_[p])) ++p;
    const std::string_view letters = s_.substr(lettersStart, p - lettersStart);
    if (letters.empty() || letters.size() > 3) return false;
    if (p < s_.size() && s_[p] == '$') ++p;
    const size_t digitsStart = p;
    long row = 0;
    while (p < s_.size() && IsDigit(s_[p])) {
      row = row * 10 + (s_[p] - '0');
      // Checked at each digit, so a long run of digits cannot overflow; 1048576 is the last row of
      // a sheet.
      if (row > 1048576) return false;
      ++p;
    }
    // The "(" test keeps a name like LOG10( from being read as column LOG, row 10; the letter and
    // digit test refuses A1B.
    if (p == digitsStart || (p < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p])) || s_[p] == '(')))
      return false;
    const int column = ColumnNumber(letters);
    if (column < 1 || row < 1) return false;
    ref = {static_cast<int>(row), column};
    pos_ = p;
    return true;
  }

  CellValue Primary() {
    Skip();
    if (pos_ >= s_.size()) Refuse("eksik ifade");
    const char c = s_[pos_];
    if (Take('(')) {
      CellValue inner = Comparison();
      if (!Take(')')) Refuse("kapanmayan parantez");
      return inner;
    }
    if (c == '"') return Text();
    if (IsDigit(c) || c == '.') {
      double value = 0;
      // Reads both ".75" and "1.234568E+07", does not depend on the locale, and needs no
      // terminating zero, which a string_view does not promise.
      const auto [end, error] = std::from_chars(s_.data() + pos_, s_.data() + s_.size(), value);
      if (error != std::errc()) Refuse("geçersiz sayı");
      pos_ = static_cast<size_t>(end - s_.data());
      return CellValue::Of(value);
    }
    Reference from;
    if (ReadReference(from)) {
      // A range has meaning only as an argument of SUM, AVERAGE or STDEV, and NumbersArgument
      // reads it there before this point is reached.
      if (Peek(':')) Refuse("aralık tek değer yerine kullanılamaz");
      return Cell(from);
    }
    size_t p = pos_;
    while (p < s_.size() && IsLetter(s_[p])) ++p;
    std::string name(s_.substr(pos_, p - pos_));
    // Upper case lets "=if(" reach the same branch of Call as "=IF(".
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    pos_ = p;
    if (name.empty() || !Take('(')) Refuse("tanınmayan ifade");
    return Call(name);
  }

  CellValue Text() {
    std::string value;
    ++pos_;
    for (;;) {
      if (pos_ >= s_.size()) Refuse("kapanmayan metin");
      if (s_[pos_] == '"') {
        // A doubled quote stands for one quote inside the text: "a""b" gives a"b.
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
          value += '"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      value += s_[pos_++];
    }
    return CellValue::OfText(std::move(value));
  }

  // ---- functions

  // The arguments after "(" up to ")", each through `argument`; their number checked.
  template <typename Argument>
  void Arguments(const std::string& name, size_t least, size_t most, Argument argument) {
    size_t count = 0;
    if (!Take(')')) {
      do {
        // Each call must consume exactly one argument's text, since the next character has to be a
        // comma or the closing parenthesis. SUM() leaves the count at 0 and is refused by the
        // minimum of 1.
        argument(count++);
      } while (Take(','));
      if (!Take(')')) Refuse("kapanmayan parantez");
    }
    if (count < least || count > most) Refuse(name + " için bağımsız değişken sayısı yanlış");
  }

  // A cell of a range or a referenced cell: its number, its error; text, truth values and empty
  // cells are left out.
  static void TakeCell(const CellValue& v, Numbers& numbers) {
    if (v.kind == CellValue::Kind::Number) numbers.Add(v.number);
    else if (v.IsError()) numbers.Fail(v);
  }

  // One argument of SUM, AVERAGE or STDEV: a range, a lone reference, or any other expression.
  void NumbersArgument(Numbers& numbers) {
    Skip();
    // Remembered because a reference may be only the start of a longer expression: for A1*2 the
    // position goes back here and Comparison reads it all again.
    const size_t start = pos_;
    Reference from;
    if (ReadReference(from)) {
      if (Take(':')) {
        Skip();
        Reference to;
        if (!ReadReference(to)) Refuse("geçersiz aralık");
        if (!Peek(',') && !Peek(')')) Refuse("aralık tek değer yerine kullanılamaz");
        // A skipped range has had its form checked by now, but none of its cells is read.
        if (skipping_) return;
        // The corners may come in either order: B3:A1 covers the same cells as A1:B3.
        const int r1 = std::min(from.row, to.row), r2 = std::max(from.row, to.row);
        const int c1 = std::min(from.column, to.column), c2 = std::max(from.column, to.column);
        for (int r = r1; r <= r2; ++r)
          for (int c = c1; c <= c2; ++c) TakeCell(cells_.ValueAt(r, c), numbers);
        return;
      }
      if (Peek(',') || Peek(')')) {
        if (!skipping_) TakeCell(cells_.ValueAt(from.row, from.column), numbers);
        return;
      }
      pos_ = start;
    }
    // A computed argument is held to a stricter rule than a cell: text gives #VALUE! instead of
    // being left out, and a truth value is added through its number.
    const CellValue v = Comparison();
    if (skipping_) return;
    if (v.IsError()) numbers.Fail(v);
    else if (v.kind == CellValue::Kind::Text) numbers.Fail(CellValue::OfError(ErrorValue::Value));
    else numbers.Add(v.number);
  }

  // The value of a one-number function's argument, or the error to pass on.
  CellValue NumberArgument() {
    CellValue v = Comparison();
    if (v.kind == CellValue::Kind::Text) return CellValue::OfError(ErrorValue::Value);
    return v;
  }

  CellValue Call(const std::string& name) {
    if (name == "SUM" || name == "AVERAGE" || name == "STDEV") {
      Numbers numbers;
      std::vector<double> kept;
      if (name == "STDEV") numbers.kept = &kept;
      Arguments(name, 1, 255, [&](size_t) { NumbersArgument(numbers); });
      // Checked before the counts, because a skipped AVERAGE has gathered nothing and would
      // otherwise give #DIV/0!.
      if (skipping_) return {};
      if (numbers.failed) return numbers.error;
      if (name == "SUM") return CellValue::Of(numbers.sum);
      if (name == "AVERAGE") {
        if (numbers.count == 0) return CellValue::OfError(ErrorValue::DivisionByZero);
        return CellValue::Of(numbers.sum / static_cast<double>(numbers.count));
      }
      // The divisor is the count less one, so a single number has no deviation. For 2, 4 and 6 the
      // mean is 4, the squares add up to 8, and the root of 8 / 2 is 2.
      if (numbers.count < 2) return CellValue::OfError(ErrorValue::DivisionByZero);
      // Two passes, as the spreadsheet does: the mean, then the squared deviations from it.
      const double mean = numbers.sum / static_cast<double>(numbers.count);
      double squares = 0;
      for (double v : kept) squares += (v - mean) * (v - mean);
      return CellValue::Of(std::sqrt(squares / static_cast<double>(numbers.count - 1)));
    }
    if (name == "ABS" || name == "SQRT") {
      CellValue v;
      Arguments(name, 1, 1, [&](size_t) { v = NumberArgument(); });
      if (skipping_ || v.IsError()) return v;
      if (name == "ABS") return CellValue::Of(std::fabs(v.number));
      if (v.number < 0) return CellValue::OfError(ErrorValue::Number);
      return CellValue::Of(std::sqrt(v.number));
    }
    if (name == "ROUND") {
      CellValue value, digits;
      Arguments(name, 2, 2, [&](size_t i) { (i == 0 ? value : digits) = NumberArgument(); });
      if (skipping_) return {};
      if (value.IsError()) return value;
      if (digits.IsError()) return digits;
      // Digits are cut toward zero, so 1.9 rounds to one decimal place.
      return CellValue::Of(SpreadsheetRound(value.number, static_cast<int>(std::trunc(digits.number))));
    }
    if (name == "IF") return If();
    Refuse("bilinmeyen işlev " + name);
  }

  CellValue If() {
    CellValue condition, chosen;
    bool holds = false, decided = false, chosenGiven = false;
    // Saved so that an IF inside a skipped branch stays skipped as a whole, and so that each
    // argument can put the state back.
    const bool outerSkipping = skipping_;
    Arguments("IF", 1, 3, [&](size_t i) {
      if (i == 0) {
        condition = Comparison();
        // With an error or text as the condition neither branch is taken; both are still parsed,
        // so pos_ reaches the closing parenthesis.
        decided = !outerSkipping && !condition.IsError() && condition.kind != CellValue::Kind::Text;
        holds = decided && condition.number != 0;
        return;
      }
      // The branch not taken is only parsed.
      const bool taken = decided && (i == 1) == holds;
      skipping_ = outerSkipping || !taken;
      CellValue v = Comparison();
      skipping_ = outerSkipping;
      if (taken) {
        chosen = std::move(v);
        chosenGiven = true;
      }
    });
    if (outerSkipping) return {};
    if (condition.IsError()) return condition;
    if (condition.kind == CellValue::Kind::Text) return CellValue::OfError(ErrorValue::Value);
    // A missing branch gives the condition's truth value.
    if (!chosenGiven) return CellValue::OfBoolean(holds);
    return chosen;
  }

  std::string_view s_;
  const CellLookup& cells_;
  size_t pos_ = 0;
  bool skipping_ = false;
};

}  // namespace

std::string NormalizeFormula(std::string_view formula) {
  if (!formula.empty() && formula[0] == '=') formula.remove_prefix(1);
  std::string out(formula);
  bool quoted = false;
  size_t wordStart = std::string::npos;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    // A doubled quote inside a text switches twice and so leaves the state as it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (std::isalpha(static_cast<unsigned char>(c))) {
      if (wordStart == std::string::npos) wordStart = i;
      continue;
    }
    // Only a word directly before "(" is a function name: if(sum(a1:a3)>0,1,0) becomes
    // IF(SUM(a1:a3)>0,1,0), with the references as typed.
    if (c == '(' && wordStart != std::string::npos)
      for (size_t k = wordStart; k < i; ++k) out[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[k])));
    // Digits and "$" do not end a word, so a name such as log10 is raised from its first letter.
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '$') wordStart = std::string::npos;
  }
  return out;
}

CellValue EvaluateFormula(std::string_view formula, const CellLookup& cells) { return Evaluation(formula, cells).Run(); }

double SpreadsheetRound(double value, int digits) {
  if (!std::isfinite(value)) return value;
  // Negative digits round before the point: with -2 the scale is 0.01, and 1234 becomes 1200.
  const double scale = std::pow(10.0, digits);
  // Away from a half the binary noise cannot move the result: no text round trip is needed.
  const double plain = std::fabs(value) * scale;
  const double fraction = plain - std::floor(plain);
  // The tolerance grows with the scaled value, as the spacing between doubles does.
  if (std::fabs(fraction - 0.5) > 1e-9 * std::max(1.0, plain)) {
    const double rounded = std::floor(plain + 0.5) / scale;
    // Rounding works on the magnitude and puts the sign back, so halves go away from zero: -2.5
    // gives -3.
    return std::signbit(value) ? -rounded : rounded;
  }
  // What the spreadsheet shows: the value at 15 significant digits.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  const double shown = std::strtod(buffer, nullptr);
  double scaled = std::fabs(shown) * scale;
  // The product brings its own noise, so it is cut to 15 digits as well. For 1.005 at two digits
  // it is just under 100.5; the text gives 100.5, and the result is 1.01 instead of 1.
  std::snprintf(buffer, sizeof buffer, "%.15g", scaled);
  scaled = std::strtod(buffer, nullptr);
  const double rounded = std::floor(scaled + 0.5) / scale;
  return std::signbit(shown) ? -rounded : rounded;
}

}  // namespace reports
