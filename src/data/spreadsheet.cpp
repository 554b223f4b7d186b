#include "data/spreadsheet.h"

#include <system_error>

#include "data/db_error.h"
#include "data/xls_formula_cells.h"
#include "data/xls_reader_process.h"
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

// A heading cell as a field name; an empty one is named by its position, "F1", "F2", ...
std::string FieldNameOf(const Value& value, int column) {
  std::string name = value.AsText();
  return name.empty() ? "F" + std::to_string(column + 1) : name;
}

}  // namespace

SpreadsheetTable SpreadsheetTable::OpenFirstSheet(const std::filesystem::path& path) {
  SpreadsheetTable table;
  table.fileName_ = path.filename().string();
  // A folder, a FIFO or a device is said as such before the reader program is started on it.
  try {
    text::CheckRegularFile(path, kMaxWorkbookBytes);
  } catch (const text::FileReadError& e) {
    throw WorkbookFileError(table.fileName_, e);
  }

  // The workbook is read by the reader program in a process of its own: a damaged file can only
  // take that process down.
  const XlsGrid grid = ReadXlsGridIsolated(path);
  if (grid.rows == 0) return table;

  for (std::uint32_t c = 0; c < grid.columns; ++c) {
    if (grid.At(0, c).formula)
      throw DbError(table.fileName_ + " dosyasının " + CellName(0, c) + " hücresinde formül var; alan adı okunamıyor");
    table.fieldNames_.push_back(FieldNameOf(grid.At(0, c).value, static_cast<int>(c)));
  }
  table.rows_.reserve(grid.rows - 1);
  for (std::uint32_t r = 1; r < grid.rows; ++r) {
    std::vector<CellData> row(grid.columns);
    for (std::uint32_t c = 0; c < grid.columns; ++c) row[c] = {grid.At(r, c).value, grid.At(r, c).formula};
    table.rows_.push_back(std::move(row));
  }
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
