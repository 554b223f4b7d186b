#pragma once
// The report workbook: worksheets of cells and chart sheets held in memory and written as one
// .xlsx file by Save. The only code of the program that calls libxlsxwriter.
//
// States: filling (cells, styles, column entries, page breaks, pictures and chart sheets set in
// any order; a later write of a cell replaces the earlier one; formula values can be read back at
// any time), then Save, which may be called more than once. Rows and columns count from 1.
// Costs: a cell write is amortised constant when a row is filled from left to right; a cell takes
// 16 bytes, its text stored once per workbook (equal texts shared), a formula 24 bytes more and
// its text; a style set on a rectangle visits each of its cells once; a formula's value is
// computed once and kept in its cell until a write that may change it (reading it back evaluates
// the formulas it names that are not kept); Save computes each formula at most once, makes one
// spreadsheet format per distinct style and creates every sheet, worksheets and chart sheets
// alike, in the workbook's order, handing each worksheet's rows to the file in order, each row
// written out before the next, so that the writer holds one row at a time.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/value.h"
#include "reports/formula.h"
#include "reports/text_pool.h"

namespace reports {

// A Windows RGB colour value: red in the lowest byte, then green, then blue.
constexpr std::uint32_t WindowsRgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
         (static_cast<std::uint32_t>(blue) << 16);
}

// The sides of a cell that carry a thin black line (the spreadsheet's default weight), as a mask.
enum BorderSide : std::uint8_t {
  kBorderLeft = 1,
  kBorderRight = 2,
  kBorderTop = 4,
  kBorderBottom = 8,
  kBorderAllSides = 15,
};

enum class HorizontalAlignment : std::uint8_t { General, Center };

struct CellStyle {
  std::string numberFormat;                // "" = General
  std::optional<std::uint32_t> fill;       // Windows RGB
  double fontSize = 0;                     // 0 = the default size
  std::uint8_t borders = 0;                // BorderSide mask
  HorizontalAlignment alignment = HorizontalAlignment::General;
  friend auto operator<=>(const CellStyle&, const CellStyle&) = default;
  bool IsDefault() const {
    return numberFormat.empty() && !fill && fontSize == 0 && borders == 0 &&
           alignment == HorizontalAlignment::General;
  }
};

inline CellStyle NumberFormat(std::string code) {
  CellStyle style;
  style.numberFormat = std::move(code);
  return style;
}
inline CellStyle Fill(std::uint32_t windowsRgb) {
  CellStyle style;
  style.fill = windowsRgb;
  return style;
}
inline CellStyle WithFill(CellStyle style, std::uint32_t windowsRgb) {
  style.fill = windowsRgb;
  return style;
}

// A rectangle of cells, corners included, rows and columns from 1.
struct CellRange {
  int firstRow = 1, firstColumn = 1, lastRow = 1, lastColumn = 1;
};

// The last row of a sheet (its last column is kLastSheetColumn).
inline constexpr int kLastSheetRow = 1048576;

// The most manual page breaks a sheet can hold; a report with more keeps the first ones.
inline constexpr int kMaxPageBreaks = 1023;
// The longest text a cell holds, in characters; a longer text is cut to it.
inline constexpr size_t kMaxCellTextLength = 32767;

// Text as a cell holds it: valid UTF-8 (bad bytes as U+FFFD) of at most kMaxCellTextLength
// characters.
std::string CellText(std::string_view text);
// std::out_of_range for a place outside the sheet.
void CheckCellPlace(int row, int column);

// Saving failed; the message is Turkish and holds the path and the reason.
class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kWorkbookNotWrittenMessage = "Rapor dosyası yazılamadı: ";

class Workbook;

// The distinct styles of a workbook; id 0 is the default.
struct StyleTable {
  std::vector<CellStyle> styles{CellStyle{}};
  std::map<CellStyle, std::uint16_t> ids;
  std::uint16_t IdOf(const CellStyle& style);
};

class Sheet : private CellLookup {
 public:
  const std::string& Name() const { return name_; }

  // Text is always a string cell (digits only, or a leading "=", too); "" writes no cell.
  void SetText(int row, int column, std::string_view text, const CellStyle& style = {});
  void SetNumber(int row, int column, double value, const CellStyle& style = {});
  // A field's value: text as SetText, a number as stored, a date as its serial; Null writes no
  // cell, or a blank cell with the style when one is given.
  void SetField(int row, int column, const data::Value& value, const CellStyle& style = {});
  // A formula in English function names, with or without "="; its value is computed by the
  // workbook. FormulaError when it cannot be computed, or when its value is an error value.
  void SetFormula(int row, int column, std::string_view formula, const CellStyle& style = {});
  // The same for a formula whose value may be a spreadsheet error (#DIV/0!, #NUM!): the error is
  // its value, read back as such, and saved with the error's text as the formula's result, since
  // the file writer stores no error result (a spreadsheet that recalculates shows the error).
  void SetFormulaAllowingError(int row, int column, std::string_view formula, const CellStyle& style = {});
  // The same as an array formula of the one cell ({=...} in the spreadsheet).
  void SetArrayFormula(int row, int column, std::string_view formula, const CellStyle& style = {});
  // A blank cell with a style (an empty formatted cell).
  void SetBlank(int row, int column, const CellStyle& style);

  // Each cell of the rectangle keeps its value and the rest of its style; an empty cell becomes a
  // blank cell with the style.
  void SetFontSize(const CellRange& range, double size);
  void AddBorders(const CellRange& range, std::uint8_t sides);

  // Width in the spreadsheet's character units; a later width of a column replaces the earlier.
  // Width, hiding and alignment of a column are one entry of the file, so they never overlap.
  void SetColumnWidth(int column, double width);
  void SetColumnWidths(int firstColumn, int lastColumn, double width);
  // A hidden column keeps its width and its cells.
  void SetColumnsHidden(int firstColumn, int lastColumn, bool hidden = true);
  // The whole column, as a column format and merged into every cell of it, written before or
  // after; a cell's own alignment wins.
  void SetColumnsAlignment(int firstColumn, int lastColumn, HorizontalAlignment alignment);

  // A manual page break above the row (row 2 and below).
  void AddPageBreakBefore(int row);
  int PageBreakCount() const { return static_cast<int>(pageBreaks_.size()); }
  // Page margins in inches.
  void SetMargins(double left, double right, double top, double bottom);

  // A PNG picture placed at a cell, offset and scaled to the given size, all in pixels.
  void PlacePicture(int row, int column, int xOffset, int yOffset, int width, int height,
                    std::vector<unsigned char> png, int pngWidth, int pngHeight);

  // The cell's value: what was written, or a formula's computed value.
  CellValue Value(int row, int column) const;
  // The formula as kept ("" for a cell without one).
  std::string Formula(int row, int column) const;
  // The cell's style (the default one for a missing cell).
  const CellStyle& Style(int row, int column) const;
  bool HasCell(int row, int column) const { return Find(row, column) != nullptr; }
  std::optional<double> ColumnWidth(int column) const;
  bool IsColumnHidden(int column) const;
  int LastRow() const { return static_cast<int>(rows_.size()); }
  // How many times a formula of the sheet has been computed (a kept value counts nothing).
  std::uint64_t ComputedFormulaCount() const { return computedFormulas_; }

 private:
  friend class Workbook;
  friend class WorkbookFile;
  enum class Kind : std::uint8_t { Blank, Number, Text, Formula, ArrayFormula };
  // What a formula cell keeps of its value: the kind here, the number (or the error) in its state.
  enum class Kept : std::uint8_t { Nothing, Empty, Number, Boolean, Error };
  enum Flag : std::uint8_t {
    kAllowsError = 1,  // a formula that may hand over an error value
    kRead = 2,         // read by a formula whose value was kept
  };
  // A number or a text's number is held in the cell itself; a formula's state stands beside it.
  struct Cell {
    std::uint16_t column;
    std::uint16_t style;
    Kind kind;
    mutable std::uint8_t flags;
    mutable Kept kept;  // Formula, ArrayFormula
    union {
      double number;          // Number
      std::uint32_t text;     // Text: its number in the workbook's texts
      std::uint32_t formula;  // Formula, ArrayFormula: its place in formulas_
    };
  };
  struct FormulaState {
    const char* text;  // NUL-terminated, in the workbook's texts
    std::uint32_t length;
    mutable std::uint32_t keptIn;  // the sheet's generation in which the value was kept
    mutable double value;          // the kept number, truth value or error
    std::string_view Text() const { return {text, length}; }
  };
  struct Picture {
    int row, column, xOffset, yOffset;
    double xScale, yScale;
    std::vector<unsigned char> png;
  };

  struct ColumnEntry {
    std::optional<double> width;
    bool hidden = false;
    HorizontalAlignment alignment = HorizontalAlignment::General;
    friend bool operator==(const ColumnEntry&, const ColumnEntry&) = default;
  };
  struct Margins {
    double left, right, top, bottom;
  };

  Sheet(StyleTable& styles, TextPool& texts, std::string name)
      : styles_(&styles), texts_(&texts), name_(std::move(name)) {}
  static Cell NewCell(Kind kind, std::uint16_t style);
  void Put(int row, int column, Cell cell);
  void PutFormula(int row, int column, Kind kind, std::string_view formula, const CellStyle& style, bool allowsError);
  void NewGeneration();
  // The style id with the column's alignment merged in.
  std::uint16_t WithColumnFormat(int column, std::uint16_t style);
  template <typename Change>
  void RestyleRange(const CellRange& range, Change change);
  const Cell* Find(int row, int column) const;
  CellValue ValueAt(int row, int column) const override;
  CellValue ValueOf(const Cell& cell, int row) const;

  StyleTable* styles_;
  TextPool* texts_;
  std::string name_;
  std::vector<std::vector<Cell>> rows_;  // rows_[r - 1], cells in column order
  std::vector<FormulaState> formulas_;
  std::map<int, ColumnEntry> columns_;
  bool anyColumnAligned_ = false;
  std::map<std::uint16_t, std::uint16_t> centredStyles_;  // style id -> the same centred
  std::vector<int> pageBreaks_;  // rows, sorted, each once
  std::optional<Margins> margins_;
  std::vector<Picture> pictures_;
  mutable std::vector<std::pair<int, int>> evaluating_;  // formula cells being computed
  // A formula value kept in an earlier generation is computed afresh. A write starts a new
  // generation only when it may change a kept value: it replaces a cell that a kept value read, or
  // lands where an empty place was read (the places read empty are kept as one rectangle).
  std::uint32_t generation_ = 1;
  mutable std::optional<CellRange> emptyRead_;
  mutable std::uint64_t computedFormulas_ = 0;
};

// A chart sheet holding one column chart (clustered columns, the spreadsheet's default type):
// a title, series of worksheet cells, value labels on chosen series, a legend or none.
class ChartSheet {
 public:
  struct Series {
    std::string sheet;  // the worksheet's name
    CellRange cells;    // one row of cells
    bool valueLabels = false;
  };

  const std::string& Name() const { return name_; }
  void SetTitle(std::string_view title);
  // Plotted by rows: each row of the rectangle becomes a series of its own, with that row's cells
  // as its values, in place of the series before. Corners in either order.
  void SetSourceByRows(const Sheet& sheet, const CellRange& range);
  // Value labels on the series (from 1); a series that does not exist is passed over.
  void ShowValueLabels(int series);
  void SetLegend(bool shown) { legend_ = shown; }

  const std::string& Title() const { return title_; }
  const std::vector<Series>& SeriesList() const { return series_; }
  bool HasLegend() const { return legend_; }

 private:
  friend class Workbook;
  friend class WorkbookFile;
  explicit ChartSheet(std::string name) : name_(std::move(name)) {}
  std::string name_;
  std::string title_;
  std::vector<Series> series_;
  bool legend_ = true;
};

class Workbook {
 public:
  // The worksheets in order; the first sheet of the workbook is the active one.
  explicit Workbook(const std::vector<std::string>& sheetNames);
  Workbook(Workbook&&) = default;
  Workbook& operator=(Workbook&&) = default;

  // The worksheets, in their order among themselves (chart sheets not counted).
  int SheetCount() const { return static_cast<int>(sheets_.size()); }
  Sheet& SheetAt(int index) { return *sheets_.at(static_cast<size_t>(index)); }
  const Sheet& SheetAt(int index) const { return *sheets_.at(static_cast<size_t>(index)); }

  // A new chart sheet standing at `position` of the order of all sheets (0 before the first),
  // named as the spreadsheet names new ones: "Grafik1", "Grafik2", ... in the order made (a name
  // taken by another sheet passed over). Save refuses a chart sheet without a source.
  ChartSheet& AddChartSheet(int position);
  int ChartSheetCount() const { return static_cast<int>(charts_.size()); }
  ChartSheet& ChartSheetAt(int index) { return *charts_.at(static_cast<size_t>(index)); }
  // Every sheet's name in the workbook's order.
  std::vector<std::string> SheetNames() const;

  // Writes the file (replacing one of that name), its temporary files in the file's folder;
  // WorkbookError when it cannot be written. Row by row, the writer holds one row at a time and
  // stores each text in its cell; held whole, it holds every cell until the file is closed and
  // stores the texts in one shared table (the same workbook, read back, as the first).
  enum class Writing { RowByRow, HeldWhole };
  void Save(const std::filesystem::path& path, Writing writing = Writing::RowByRow) const;

  // The number of distinct styles used so far (each becomes one format of the file).
  int StyleCount() const { return static_cast<int>(styles_->styles.size()) - 1; }

 private:
  struct Place {
    bool chart;
    size_t index;  // into charts_ or sheets_
  };
  std::unique_ptr<StyleTable> styles_;
  std::unique_ptr<TextPool> texts_;
  std::vector<std::unique_ptr<Sheet>> sheets_;
  std::vector<std::unique_ptr<ChartSheet>> charts_;
  std::vector<Place> order_;
};

}  // namespace reports
