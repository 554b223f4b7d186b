#pragma once
// Reads a written .xlsx back for the tests: sheets in order, each cell's type, value, formula,
// cached value (an error result told apart), number format, fill, font size, borders and
// alignment, the columns (widths, hiding, alignment), page breaks, margins, the pictures and the
// chart sheets (chart type, title, series, value labels, legend). Dump prints it as text, one line
// per cell, column entry, break, picture and series, for the checked-in golden files.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace xlsxtest {

struct Cell {
  int row = 0, column = 0;
  std::string address;
  // "s" text, "n" number, "b" truth value, "f" formula, "" a blank cell with a style
  std::string type;
  std::string value;         // the text, or the number as stored (for "f" the cached value)
  std::string formula;       // "f" only
  std::string numberFormat;  // "General" when none
  std::string fill;          // "RRGGBB" of a solid fill, "" for none
  double fontSize = 0;
  std::string borders;    // the sides with a line, of "LRTB" ("" none); "L" a thin black left line
  std::string alignment;  // horizontal alignment, "" general
  bool arrayFormula = false;
  // "f" only: the cached result is a spreadsheet error (an error result, or a text result that
  // names one, as "#DIV/0!")
  bool errorResult = false;
  double Number() const { return std::stod(value); }
};

// The spreadsheet's error values by their text.
bool IsErrorText(const std::string& text);

struct ChartSeries {
  std::string values;  // the reference, as "A!$B$18"
  bool valueLabels = false;
};

struct Chart {
  std::string type;  // "column clustered", "bar stacked", "line" ...
  std::string title;
  std::vector<ChartSeries> series;
  bool legend = false;
};

struct Picture {
  int row = 0, column = 0;      // the cell of its top left corner, from 1
  long xOffset = 0, yOffset = 0;  // pixels
  long width = 0, height = 0;   // pixels
  bool linked = false;          // refers to a file outside the workbook
  size_t embeddedBytes = 0;     // size of the picture inside the workbook
};

struct SheetData {
  std::string name;
  bool chartSheet = false;
  std::vector<Chart> charts;  // a chart sheet's chart
  std::map<std::pair<int, int>, Cell> cells;  // by (row, column)
  std::map<int, double> widths;               // by column, in characters as the spreadsheet shows them
  std::set<int> hiddenColumns;
  std::map<int, std::string> columnAlignment;  // by column, the horizontal alignment of its format
  std::vector<int> pageBreaks;                 // the rows a manual break stands above, ascending
  std::string margins;                         // "left right top bottom" in inches, "" when absent
  std::vector<Picture> pictures;
  const Cell* At(const std::string& address) const;
  const Cell* At(int row, int column) const;
};

struct WorkbookData {
  std::filesystem::path file;  // the file read
  std::vector<SheetData> sheets;
  int activeSheet = 0;  // index
  int formatCount = 0;  // cell formats of the file, the default one included
  bool sharedStringTable = false;  // texts in one shared table, not each in its cell
  const SheetData& Sheet(const std::string& name) const;
};

// Throws std::runtime_error when the file is no readable workbook.
WorkbookData ReadXlsx(const std::filesystem::path& path);

// One line per sheet, column width, picture and cell (in row, then column order).
std::string Dump(const WorkbookData& workbook);
// The same with what the golden files leave out: the active sheet, the number of formats and the
// size of each embedded picture.
std::string FullDump(const WorkbookData& workbook);

}  // namespace xlsxtest
