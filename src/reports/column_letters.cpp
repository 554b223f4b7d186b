/*
 * Converts between column numbers and letters in a base 26 that has no zero digit, so both
 * directions shift by one.
 */
#include "reports/column_letters.h"

#include <algorithm>

namespace reports {

std::string ColumnLetters(int column) {
  std::string letters;
  while (column > 0) {
    // Column 28 gives digit 1, a B, then (28 - 1) / 26 = 1 puts an A in front: AB.
    const int digit = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + digit));
    column = (column - 1) / 26;
  }
  return letters;
}

std::vector<std::string> ColumnLetterTable(int lastColumn) {
  std::vector<std::string> table;
  table.reserve(static_cast<size_t>(std::max(lastColumn, 0)) + 1);
  for (int c = 0; c <= lastColumn; ++c) table.push_back(ColumnLetters(c));
  return table;
}

int ColumnNumber(std::string_view letters) {
  // With three letters at most the sum ends at 18278 (ZZZ), far inside an int.
  if (letters.empty() || letters.size() > 3) return 0;
  int column = 0;
  for (char c : letters) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return 0;
    column = column * 26 + (c - 'A' + 1);
  }
  return column;
}

std::string CellName(int row, int column) { return ColumnLetters(column) + std::to_string(row); }

}  // namespace reports
