#include "data/spreadsheet.h"

#include <freexl.h>

#include <charconv>
#include <memory>
#include <optional>
#include <system_error>

#include "data/date_serial.h"
#include "data/db_error.h"
#include "data/xls_formula_cells.h"
#include "text/lines.h"
#include "text/turkish.h"

namespace data {
namespace {

// The cell's name as the spreadsheet shows it: column letters and 1-based row ("C4").
std::string CellName(std::uint32_t row, std::uint32_t column) {
  std::string letters;
  for (std::uint32_t n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters + std::to_string(row + 1);
}

// Reads `count` fields of digits separated by single characters, e.g. "2024-06-15".
bool ReadFields(std::string_view s, int* fields, int count) {
  const char* p = s.data();
  const char* end = s.data() + s.size();
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      if (p == end) return false;
      ++p;
    }
    auto [next, error] = std::from_chars(p, end, fields[i]);
    if (error != std::errc() || next == p) return false;
    p = next;
  }
  return p == end;
}

// FreeXL gives dates as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
std::optional<DateValue> ParseFreeXlDate(std::string_view s, unsigned char type) {
  int f[6] = {1899, 12, 30, 0, 0, 0};
  bool ok = type == FREEXL_CELL_DATE       ? ReadFields(s, f, 3)
            : type == FREEXL_CELL_DATETIME ? ReadFields(s, f, 6)
                                           : ReadFields(s, f + 3, 3);
  if (!ok) return std::nullopt;
  double seconds = f[3] * 3600.0 + f[4] * 60.0 + f[5];
  return DateValue{DateSerial(f[0], f[1], f[2]) + seconds / 86400.0};
}

Value ToValue(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return Value(static_cast<double>(cell.value.int_value));
    case FREEXL_CELL_DOUBLE:
      return Value(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      return Value(std::string(cell.value.text_value ? cell.value.text_value : ""));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
      std::string textValue = cell.value.text_value ? cell.value.text_value : "";
      if (auto date = ParseFreeXlDate(textValue, cell.type)) return Value(*date);
      return Value(textValue);
    }
    default:
      return Value();
  }
}

// A heading cell as a field name; an empty one is named by its position, "F1", "F2", ...
std::string FieldNameOf(const Value& value, int column) {
  std::string name = value.AsText();
  return name.empty() ? "F" + std::to_string(column + 1) : name;
}

struct FreeXlCloser {
  void operator()(const void* handle) const { freexl_close(handle); }
};

}  // namespace

SpreadsheetTable SpreadsheetTable::OpenFirstSheet(const std::filesystem::path& path) {
  SpreadsheetTable table;
  table.fileName_ = path.filename().string();
  const std::string unreadable = table.fileName_ + " dosyası okunamadı";
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw DbError(table.fileName_ + " dosyası bulunamadı");

  // Scan first: a file that is not a sound workbook never reaches FreeXL.
  std::string bytes;
  try {
    bytes = text::ReadFileBytes(path);
  } catch (const std::runtime_error&) {
    throw DbError(unreadable);
  }
  std::vector<XlsSheetFormulas> sheets = ScanXlsFormulaCells(bytes, table.fileName_);

  const void* rawHandle = nullptr;
  int rc = freexl_open(path.c_str(), &rawHandle);
  std::unique_ptr<const void, FreeXlCloser> handle(rawHandle);
  if (rc != FREEXL_OK) throw DbError(unreadable);
  unsigned int sheetCount = 0;
  if (freexl_get_info(rawHandle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0)
    throw DbError(table.fileName_ + " dosyasında çalışma sayfası yok");
  if (freexl_select_active_worksheet(rawHandle, 0) != FREEXL_OK) throw DbError(unreadable);
  unsigned int rowCount = 0;
  unsigned short columnCount = 0;
  if (freexl_worksheet_dimensions(rawHandle, &rowCount, &columnCount) != FREEXL_OK) throw DbError(unreadable);

  // FreeXL's first sheet, found among the scanned ones by its name, else the first worksheet.
  const XlsSheetFormulas* formulas = nullptr;
  const char* sheetName = nullptr;
  if (freexl_get_worksheet_name(rawHandle, 0, &sheetName) == FREEXL_OK && sheetName)
    for (const auto& sheet : sheets)
      if (sheet.name == sheetName && !formulas) formulas = &sheet;
  for (const auto& sheet : sheets)
    if (sheet.worksheet && !formulas) formulas = &sheet;
  if (!formulas) throw DbError(unreadable);

  std::vector<std::vector<CellData>> cells(rowCount, std::vector<CellData>(columnCount));
  for (unsigned int r = 0; r < rowCount; ++r)
    for (unsigned int c = 0; c < columnCount; ++c) {
      if (formulas->cells.count({r, c})) {
        cells[r][c].formula = true;
        continue;
      }
      FreeXL_CellValue cell;
      if (freexl_get_cell_value(rawHandle, r, static_cast<unsigned short>(c), &cell) != FREEXL_OK)
        throw DbError(unreadable);
      cells[r][c].value = ToValue(cell);
    }
  // Rows left empty at the end (formatted but unused) are no records.
  while (cells.size() > 1) {
    const auto& last = cells.back();
    bool empty = true;
    for (const auto& cell : last) empty = empty && !cell.formula && cell.value.IsNull();
    if (!empty) break;
    cells.pop_back();
  }
  if (cells.empty()) return table;

  for (int c = 0; c < static_cast<int>(columnCount); ++c) {
    if (cells[0][c].formula)
      throw DbError(table.fileName_ + " dosyasının " + CellName(0, c) + " hücresinde formül var; alan adı okunamıyor");
    table.fieldNames_.push_back(FieldNameOf(cells[0][c].value, c));
  }
  table.rows_.assign(std::make_move_iterator(cells.begin() + 1), std::make_move_iterator(cells.end()));
  return table;
}

int SpreadsheetTable::FieldIndex(std::string_view name) const {
  for (int c = 0; c < FieldCount(); ++c)
    if (text::TurkishEquals(fieldNames_[c], name)) return c;
  return -1;
}

Value SpreadsheetTable::Cell(long row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= FieldCount())
    throw DbError(fileName_ + " dosyasında satır " + std::to_string(row + 1) + ", sütun " +
                  std::to_string(column + 1) + " yok");
  const CellData& cell = rows_[row][column];
  // Data row 0 is the sheet's second row.
  if (cell.formula)
    throw DbError(fileName_ + " dosyasının " + CellName(static_cast<std::uint32_t>(row + 1), column) +
                  " hücresinde formül var; değeri okunamıyor");
  return cell.value;
}

}  // namespace data
