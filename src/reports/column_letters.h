#pragma once
// Spreadsheet column names: 1 is A, 26 Z, 27 AA, 702 ZZ, 703 AAA (up to XFD, 16384).
#include <string>
#include <string_view>
#include <vector>

namespace reports {

inline constexpr int kLastSheetColumn = 16384;

std::string ColumnLetters(int column);  // "" for a column below 1
// The names of columns 0 to last by number (entry 0 ""), for a report that names many cells.
std::vector<std::string> ColumnLetterTable(int lastColumn);
int ColumnNumber(std::string_view letters);  // either case; 0 for anything else
// "D12" for row 12 of column 4.
std::string CellName(int row, int column);

}  // namespace reports
