/*
 * Computes the successor of an exam number as text: NextExamNumber steps the rightmost character
 * that can still go up and writes zeros after it, trying one position further left for each Z.
 * Lower case is raised first, since IsLetter knows capitals only.
 */
#include "app/exam_numbers.h"

#include "text/turkish.h"

namespace app {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool Steppable(char c) { return IsDigit(c) || (IsLetter(c) && c != 'Z'); }
// Joins the two runs, so 9 is followed by A; callers test Steppable first, as Z has no successor.
char Stepped(char c) { return c == '9' ? 'A' : static_cast<char>(c + 1); }

std::string Capitals(std::string_view s) {
  std::string upper(s);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace

std::string PaddedExamNumber(std::string number) {
  if (!number.empty() && number.size() < 4) number.resize(4, ' ');
  return number;
}

std::optional<std::string> NextExamNumber(std::string_view highest) {
  const std::string s = Capitals(text::Trim(highest));
  if (s.empty()) return "0001";
  const std::size_t n = s.size();
  const char last = s[n - 1];
  // "0019" gives "001A".
  if (Steppable(last)) return s.substr(0, 3) + Stepped(last);
  if (last != 'Z') return "A000";

  // Carry into the second-last character.
  if (n == 1) return s.substr(0, 2) + "10";
  const char second = s[n - 2];
  // "00AZ" gives "00B0".
  if (Steppable(second)) return s.substr(0, 2) + Stepped(second) + "0";
  if (second != 'Z') return s.substr(0, 1) + "100";

  // Carry into the third-last character.
  if (n == 2) return s.substr(0, 1) + "100";
  const char third = s[n - 3];
  // "09ZZ" gives "0A00".
  if (Steppable(third)) return s.substr(0, 1) + Stepped(third) + "00";
  if (third != 'Z') return "1000";
  if (n == 3) return s.substr(0, 1) + "100";

  // Carry into the first character: after "ZZZZ" no number is left.
  const char first = s[0];
  // "9ZZZ" gives "A000".
  if (Steppable(first)) return std::string(1, Stepped(first)) + "000";
  return std::nullopt;
}

}  // namespace app
