#include "reports/formula.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "reports/column_letters.h"

namespace reports {

namespace {

struct Reference {
  int row = 0;
  int column = 0;
};

struct Node {
  enum class Type { Number, Text, Ref, Range, Unary, Binary, Call };
  Type type = Type::Number;
  double number = 0;
  std::string text;  // Text value, operator, or function name
  Reference from, to;
  std::vector<std::unique_ptr<Node>> children;
};
using NodePtr = std::unique_ptr<Node>;

[[noreturn]] void Refuse(std::string_view formula, const std::string& why) {
  throw FormulaError("Formül hesaplanamadı (" + std::string(formula) + "): " + why);
}

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {
    if (!s_.empty() && s_[0] == '=') pos_ = 1;
  }

  NodePtr ParseAll() {
    NodePtr node = Comparison();
    Skip();
    if (pos_ != s_.size()) Refuse(s_, "beklenmeyen karakter");
    return node;
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  bool Take(std::string_view token) {
    Skip();
    if (s_.substr(pos_, token.size()) == token) {
      pos_ += token.size();
      return true;
    }
    return false;
  }

  NodePtr Make(Node::Type type, std::string op, NodePtr a, NodePtr b = nullptr) {
    auto node = std::make_unique<Node>();
    node->type = type;
    node->text = std::move(op);
    node->children.push_back(std::move(a));
    if (b) node->children.push_back(std::move(b));
    return node;
  }

  NodePtr Comparison() {
    NodePtr left = Additive();
    for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
      if (Take(op)) return Make(Node::Type::Binary, op, std::move(left), Additive());
    }
    return left;
  }
  NodePtr Additive() {
    NodePtr left = Term();
    for (;;) {
      if (Take("+")) left = Make(Node::Type::Binary, "+", std::move(left), Term());
      else if (Take("-")) left = Make(Node::Type::Binary, "-", std::move(left), Term());
      else return left;
    }
  }
  NodePtr Term() {
    NodePtr left = Unary();
    for (;;) {
      if (Take("*")) left = Make(Node::Type::Binary, "*", std::move(left), Unary());
      else if (Take("/")) left = Make(Node::Type::Binary, "/", std::move(left), Unary());
      else return left;
    }
  }
  NodePtr Unary() {
    if (Take("-")) return Make(Node::Type::Unary, "-", Unary());
    if (Take("+")) return Unary();
    return Primary();
  }

  bool ReadReference(Reference& ref) {
    size_t p = pos_;
    if (p < s_.size() && s_[p] == '$') ++p;
    size_t lettersStart = p;
    while (p < s_.size() && std::isalpha(static_cast<unsigned char>(s_[p]))) ++p;
    const std::string_view letters = s_.substr(lettersStart, p - lettersStart);
    if (letters.empty() || letters.size() > 3) return false;
    if (p < s_.size() && s_[p] == '$') ++p;
    size_t digitsStart = p;
    while (p < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p]))) ++p;
    if (p == digitsStart || (p < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p])) || s_[p] == '(')))
      return false;
    const int column = ColumnNumber(letters);
    const long row = std::strtol(std::string(s_.substr(digitsStart, p - digitsStart)).c_str(), nullptr, 10);
    if (column < 1 || row < 1 || row > 1048576) return false;
    ref = {static_cast<int>(row), column};
    pos_ = p;
    return true;
  }

  NodePtr Primary() {
    Skip();
    if (pos_ >= s_.size()) Refuse(s_, "eksik ifade");
    const char c = s_[pos_];
    if (Take("(")) {
      NodePtr inner = Comparison();
      if (!Take(")")) Refuse(s_, "kapanmayan parantez");
      return inner;
    }
    if (c == '"') {
      std::string value;
      ++pos_;
      for (;;) {
        if (pos_ >= s_.size()) Refuse(s_, "kapanmayan metin");
        if (s_[pos_] == '"') {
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
      auto node = std::make_unique<Node>();
      node->type = Node::Type::Text;
      node->text = std::move(value);
      return node;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      const std::string rest(s_.substr(pos_));
      char* end = nullptr;
      const double value = std::strtod(rest.c_str(), &end);
      pos_ += static_cast<size_t>(end - rest.c_str());
      auto node = std::make_unique<Node>();
      node->number = value;
      return node;
    }
    Reference from;
    if (ReadReference(from)) {
      auto node = std::make_unique<Node>();
      node->type = Node::Type::Ref;
      node->from = from;
      if (Take(":")) {
        Skip();
        Reference to;
        if (!ReadReference(to)) Refuse(s_, "geçersiz aralık");
        node->type = Node::Type::Range;
        node->to = to;
      }
      return node;
    }
    size_t p = pos_;
    while (p < s_.size() && std::isalpha(static_cast<unsigned char>(s_[p]))) ++p;
    std::string name(s_.substr(pos_, p - pos_));
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    pos_ = p;
    if (name.empty() || !Take("(")) Refuse(s_, "tanınmayan ifade");
    auto node = std::make_unique<Node>();
    node->type = Node::Type::Call;
    node->text = name;
    if (!Take(")")) {
      do {
        node->children.push_back(Comparison());
      } while (Take(","));
      if (!Take(")")) Refuse(s_, "kapanmayan parantez");
    }
    return node;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

class Evaluator {
 public:
  Evaluator(std::string_view formula, const CellLookup& cells) : formula_(formula), cells_(cells) {}

  CellValue Evaluate(const Node& node) {
    switch (node.type) {
      case Node::Type::Number:
        return CellValue::Of(node.number);
      case Node::Type::Text:
        return CellValue::OfText(node.text);
      case Node::Type::Ref:
        return cells_.ValueAt(node.from.row, node.from.column);
      case Node::Type::Range:
        Refuse(formula_, "aralık tek değer yerine kullanılamaz");
      case Node::Type::Unary:
        return CellValue::Of(-Number(Evaluate(*node.children[0])));
      case Node::Type::Binary:
        return Binary(node);
      case Node::Type::Call:
        return Call(node);
    }
    Refuse(formula_, "bilinmeyen ifade");
  }

 private:
  double Number(const CellValue& v) {
    switch (v.kind) {
      case CellValue::Kind::Empty:
        return 0;
      case CellValue::Kind::Number:
      case CellValue::Kind::Boolean:
        return v.number;
      case CellValue::Kind::Text:
        Refuse(formula_, "metin sayı olarak kullanılamaz");
    }
    return 0;
  }

  CellValue Binary(const Node& node) {
    const CellValue a = Evaluate(*node.children[0]);
    const CellValue b = Evaluate(*node.children[1]);
    const std::string& op = node.text;
    if (op == "+") return CellValue::Of(Number(a) + Number(b));
    if (op == "-") return CellValue::Of(Number(a) - Number(b));
    if (op == "*") return CellValue::Of(Number(a) * Number(b));
    if (op == "/") {
      const double divisor = Number(b);
      if (divisor == 0) Refuse(formula_, "sıfıra bölme");
      return CellValue::Of(Number(a) / divisor);
    }
    int order = 0;
    if (a.kind == CellValue::Kind::Text || b.kind == CellValue::Kind::Text) {
      if (a.kind != b.kind) Refuse(formula_, "metin ile sayı karşılaştırılamaz");
      order = a.text < b.text ? -1 : (a.text > b.text ? 1 : 0);
    } else {
      const double x = Number(a), y = Number(b);
      order = x < y ? -1 : (x > y ? 1 : 0);
    }
    if (op == "=") return CellValue::OfBoolean(order == 0);
    if (op == "<>") return CellValue::OfBoolean(order != 0);
    if (op == "<") return CellValue::OfBoolean(order < 0);
    if (op == ">") return CellValue::OfBoolean(order > 0);
    if (op == "<=") return CellValue::OfBoolean(order <= 0);
    return CellValue::OfBoolean(order >= 0);
  }

  void Arguments(const Node& node, size_t least, size_t most) {
    if (node.children.size() < least || node.children.size() > most)
      Refuse(formula_, node.text + " için bağımsız değişken sayısı yanlış");
  }

  // The numbers a SUM or AVERAGE takes: those of its ranges and referenced cells (text, truth
  // values and empty cells left out) and the value of every other argument.
  template <typename Take>
  void EachNumber(const Node& node, Take take) {
    for (const auto& child : node.children) {
      if (child->type == Node::Type::Range) {
        const int r1 = std::min(child->from.row, child->to.row), r2 = std::max(child->from.row, child->to.row);
        const int c1 = std::min(child->from.column, child->to.column),
                  c2 = std::max(child->from.column, child->to.column);
        for (int r = r1; r <= r2; ++r)
          for (int c = c1; c <= c2; ++c) {
            const CellValue v = cells_.ValueAt(r, c);
            if (v.kind == CellValue::Kind::Number) take(v.number);
          }
      } else if (child->type == Node::Type::Ref) {
        const CellValue v = Evaluate(*child);
        if (v.kind == CellValue::Kind::Number) take(v.number);
      } else {
        take(Number(Evaluate(*child)));
      }
    }
  }

  CellValue Call(const Node& node) {
    if (node.text == "SUM") {
      Arguments(node, 1, 255);
      double sum = 0;
      EachNumber(node, [&](double v) { sum += v; });
      return CellValue::Of(sum);
    }
    if (node.text == "AVERAGE") {
      Arguments(node, 1, 255);
      double sum = 0;
      long count = 0;
      EachNumber(node, [&](double v) {
        sum += v;
        ++count;
      });
      if (count == 0) Refuse(formula_, "ortalaması alınacak sayı yok");
      return CellValue::Of(sum / static_cast<double>(count));
    }
    if (node.text == "ABS") {
      Arguments(node, 1, 1);
      return CellValue::Of(std::fabs(Number(Evaluate(*node.children[0]))));
    }
    if (node.text == "ROUND") {
      Arguments(node, 2, 2);
      const double value = Number(Evaluate(*node.children[0]));
      const double digits = Number(Evaluate(*node.children[1]));
      return CellValue::Of(SpreadsheetRound(value, static_cast<int>(std::trunc(digits))));
    }
    if (node.text == "IF") {
      Arguments(node, 1, 3);
      const CellValue condition = Evaluate(*node.children[0]);
      if (condition.kind == CellValue::Kind::Text) Refuse(formula_, "koşul metin olamaz");
      if (Number(condition) != 0) return node.children.size() > 1 ? Evaluate(*node.children[1]) : CellValue::OfBoolean(true);
      return node.children.size() > 2 ? Evaluate(*node.children[2]) : CellValue::OfBoolean(false);
    }
    Refuse(formula_, "bilinmeyen işlev " + node.text);
  }

  std::string_view formula_;
  const CellLookup& cells_;
};

}  // namespace

std::string NormalizeFormula(std::string_view formula) {
  if (!formula.empty() && formula[0] == '=') formula.remove_prefix(1);
  std::string out(formula);
  bool quoted = false;
  size_t wordStart = std::string::npos;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (std::isalpha(static_cast<unsigned char>(c))) {
      if (wordStart == std::string::npos) wordStart = i;
      continue;
    }
    if (c == '(' && wordStart != std::string::npos)
      for (size_t k = wordStart; k < i; ++k) out[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[k])));
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '$') wordStart = std::string::npos;
  }
  return out;
}

CellValue EvaluateFormula(std::string_view formula, const CellLookup& cells) {
  const NodePtr root = Parser(formula).ParseAll();
  return Evaluator(formula, cells).Evaluate(*root);
}

double SpreadsheetRound(double value, int digits) {
  if (!std::isfinite(value)) return value;
  // What the spreadsheet shows: the value at 15 significant digits.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  const double shown = std::strtod(buffer, nullptr);
  const double scale = std::pow(10.0, digits);
  double scaled = std::fabs(shown) * scale;
  std::snprintf(buffer, sizeof buffer, "%.15g", scaled);
  scaled = std::strtod(buffer, nullptr);
  const double rounded = std::floor(scaled + 0.5) / scale;
  return std::signbit(shown) ? -rounded : rounded;
}

}  // namespace reports
