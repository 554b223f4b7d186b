#pragma once
// The cells of a workbook's first worksheet as the reader program passes them to the program
// over a pipe, and the reading itself, which only the reader program runs: FreeXL is not safe on
// damaged files, so it never runs inside the program.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/db_error.h"
#include "data/value.h"
#include "text/regular_file.h"

namespace data {

struct XlsCell {
  Value value;           // Null for an empty cell
  bool formula = false;  // a formula cell: FreeXL gives no value for it
};

// The first worksheet up to its last row and column that hold a value (or a formula).
struct XlsGrid {
  std::uint32_t rows = 0, columns = 0;
  std::vector<XlsCell> cells;  // row by row
  const XlsCell& At(std::uint32_t row, std::uint32_t column) const { return cells[row * columns + column]; }
};

// Reads the first worksheet of the .xls file with FreeXL, after the scan that refuses damaged
// workbooks and sheets that declare more than kMaxDeclaredXlsCells. Returns the encoded grid, or
// the encoded Turkish refusal. Only the reader program calls this.
std::string ReadXlsGridEncoded(const std::filesystem::path& path);

// The refusal of a workbook file that cannot be read: "<file> dosyası bulunamadı" when it is
// missing, else "<file> dosyası okunamadı: <reason>".
DbError WorkbookFileError(const std::string& fileName, const text::FileReadError& error);

// A refusal as the reader program passes it back.
std::string EncodeXlsRefusal(const std::string& message);

// Decodes what the reader program wrote: the grid, or throws DbError with its refusal. Throws
// std::invalid_argument when the bytes are not a whole, well-formed answer.
XlsGrid DecodeXlsGrid(std::string_view bytes);

}  // namespace data
