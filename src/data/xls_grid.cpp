/*
 * Turns the first worksheet of an .xls file into a compact byte string, and such a string back
 * into a grid. The writing side reads the file, lets the formula scan judge it, opens it with
 * FreeXL, finds the used extent and writes its cells in order; a DbError on the way becomes an
 * encoded refusal. The decoding side walks the same layout with a bounds-checked cursor and
 * returns the grid or throws the refusal as a DbError. Both sides share the signature, answer
 * numbers and cell kinds, so a change to one needs the same change in the other.
 */
#include "data/xls_grid.h"

#include <freexl.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "data/date_serial.h"
#include "data/db_error.h"
#include "data/xls_formula_cells.h"
#include "text/regular_file.h"

namespace data {
namespace {

// The answer: "SXLS", then 0 and the grid, or 1 and a refusal. The grid: rows and columns
// (4 bytes each), then every cell: its kind, then 8 bytes of a number or date, or the length
// (4 bytes) and the UTF-8 bytes of a text.
constexpr std::string_view kMagic = "SXLS";
enum : unsigned char { kAnswerGrid = 0, kAnswerRefusal = 1 };
// These numbers travel in the answer: EncodeCell and ReadGrid write them, DecodeXlsGrid switches
// on them. An empty or formula cell is the kind byte alone.
enum : unsigned char { kEmpty = 0, kNumber = 1, kText = 2, kDate = 3, kFormula = 4 };

// Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00.
void PutU32(std::string& out, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}
// Copies the double as it lies in memory, so writer and reader must run on machines with the same
// byte order, as two processes on one machine do.
void PutDouble(std::string& out, double d) {
  char bytes[8];
  std::memcpy(bytes, &d, 8);
  out.append(bytes, 8);
}

// A cursor over the answer. Each read asks Need first and only then moves, so at_ never passes the
// end and a cut-off answer throws std::invalid_argument.
class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}
  unsigned char Byte() {
    Need(1);
    return static_cast<unsigned char>(b_[at_++]);
  }
  std::uint32_t U32() {
    Need(4);
    std::uint32_t n = 0;
    // The inner cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over
    // the higher bits.
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(b_[at_ + i])) << (8 * i);
    at_ += 4;
    return n;
  }
  double Double() {
    Need(8);
    double d;
    std::memcpy(&d, b_.data() + at_, 8);
    at_ += 8;
    return d;
  }
  // The view points into the decoded buffer, so it must be copied before that buffer goes away.
  std::string_view Bytes(std::uint32_t n) {
    Need(n);
    std::string_view s = b_.substr(at_, n);
    at_ += n;
    return s;
  }
  bool AtEnd() const { return at_ == b_.size(); }

 private:
  void Need(std::size_t n) const {
    if (b_.size() - at_ < n) throw std::invalid_argument("kısa yanıt");
  }
  std::string_view b_;
  std::size_t at_ = 0;
};

// Reads `count` fields of digits separated by single characters, e.g. "2024-06-15".
bool ReadFields(std::string_view s, int* fields, int count) {
  const char* p = s.data();
  const char* end = s.data() + s.size();
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      if (p == end) return false;
      // Skips the separator whatever it is; left in place, the "-" of "-06" would be read as a
      // minus sign and give month -6.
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
  // A time alone fills only the last three fields and keeps the day 1899-12-30. "18:00:00" is
  // 64800 seconds, so 64800 / 86400 adds 0.75 to that day's serial.
  int f[6] = {1899, 12, 30, 0, 0, 0};
  bool ok = type == FREEXL_CELL_DATE       ? ReadFields(s, f, 3)
            : type == FREEXL_CELL_DATETIME ? ReadFields(s, f, 6)
                                           : ReadFields(s, f + 3, 3);
  // Beyond what a spreadsheet's dates can be, the conversion would overflow.
  if (!ok || f[0] < 0 || f[0] > 9999 || f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > 31 || f[3] < 0 || f[3] > 23 ||
      f[4] < 0 || f[4] > 59 || f[5] < 0 || f[5] > 59)
    return std::nullopt;
  double seconds = f[3] * 3600.0 + f[4] * 60.0 + f[5];
  return DateValue{DateSerial(f[0], f[1], f[2]) + seconds / 86400.0};
}

// Decides whether a cell counts towards the used extent. A text of length zero still counts; a
// null text pointer or an unlisted type does not.
bool IsEmptyCell(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
    case FREEXL_CELL_DOUBLE:
      return false;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return cell.value.text_value == nullptr;
    default:
      return true;
  }
}

void EncodeCell(std::string& out, const FreeXL_CellValue& cell) {
  auto text = [&](const char* s) {
    const std::size_t n = s ? std::strlen(s) : 0;
    out.push_back(static_cast<char>(kText));
    PutU32(out, static_cast<std::uint32_t>(n));
    out.append(s ? s : "", n);
  };
  switch (cell.type) {
    case FREEXL_CELL_INT:
      out.push_back(static_cast<char>(kNumber));
      PutDouble(out, static_cast<double>(cell.value.int_value));
      return;
    case FREEXL_CELL_DOUBLE:
      out.push_back(static_cast<char>(kNumber));
      PutDouble(out, cell.value.double_value);
      return;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      text(cell.value.text_value);
      return;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      // A date that ParseFreeXlDate refuses, such as one with month 13, falls through to the text
      // call below and is passed on as FreeXL's own text.
      if (cell.value.text_value) {
        if (auto date = ParseFreeXlDate(cell.value.text_value, cell.type)) {
          out.push_back(static_cast<char>(kDate));
          PutDouble(out, date->serial);
          return;
        }
      }
      text(cell.value.text_value);
      return;
    default:
      out.push_back(static_cast<char>(kEmpty));
  }
}

}  // namespace

DbError WorkbookFileError(const std::string& fileName, const text::FileReadError& error) {
  if (error.kind() == text::FileReadError::Kind::Missing) return DbError(fileName + " dosyası bulunamadı");
  return DbError(text::FileReadMessage(fileName, error.reason()));
}

namespace {

struct FreeXlCloser {
  void operator()(const void* handle) const { freexl_close(handle); }
};

std::string ReadGrid(const std::filesystem::path& path) {
  const std::string fileName = path.filename().string();
  // Built once up front, as each FreeXL call that fails below ends in this same refusal.
  const DbError unreadable(text::FileReadMessage(fileName, kDamagedWorkbookReason));
  std::string bytes;
  try {
    bytes = text::ReadRegularFile(path, kMaxWorkbookBytes);
  } catch (const text::FileReadError& e) {
    throw WorkbookFileError(fileName, e);
  }
  // Scan first: a file that is not a sound workbook never reaches FreeXL.
  std::vector<XlsSheetFormulas> sheets = ScanXlsFormulaCells(bytes, fileName);

  const void* rawHandle = nullptr;
  int rc = freexl_open(path.c_str(), &rawHandle);
  // FreeXL frees a half-built handle itself when the open fails; closing it again would free twice.
  if (rc != FREEXL_OK) throw unreadable;
  // From here the handle is closed on every way out, including the throws below.
  std::unique_ptr<const void, FreeXlCloser> handle(rawHandle);
  unsigned int sheetCount = 0;
  if (freexl_get_info(rawHandle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) throw unreadable;
  if (sheetCount == 0) {
    // FreeXL gives up on a damaged part without saying so; the scan found the sheets.
    for (const auto& sheet : sheets)
      if (sheet.worksheet) throw unreadable;
    throw DbError(fileName + " dosyasında çalışma sayfası yok");
  }
  // The dimensions and cell values asked for below are those of the selected sheet, so this must
  // come first.
  if (freexl_select_active_worksheet(rawHandle, 0) != FREEXL_OK) throw unreadable;
  unsigned int rowCount = 0;
  unsigned short columnCount = 0;
  if (freexl_worksheet_dimensions(rawHandle, &rowCount, &columnCount) != FREEXL_OK) throw unreadable;
  // Widened to 64 bits before multiplying. A sheet declaring 65536 rows by 256 columns makes
  // 16,777,216 cells and is refused before the loops below visit them.
  if (static_cast<std::uint64_t>(rowCount) * columnCount > kMaxDeclaredXlsCells)
    throw DbError(text::FileReadMessage(fileName, TooManyCellsReason()));

  // FreeXL's first sheet, found among the scanned ones by its name, else the first worksheet.
  const XlsSheetFormulas* formulas = nullptr;
  const char* sheetName = nullptr;
  if (freexl_get_worksheet_name(rawHandle, 0, &sheetName) == FREEXL_OK && sheetName)
    for (const auto& sheet : sheets)
      if (sheet.name == sheetName && !formulas) formulas = &sheet;
  // Runs to effect only when no name matched, since formulas is then still null.
  for (const auto& sheet : sheets)
    if (sheet.worksheet && !formulas) formulas = &sheet;
  if (!formulas) throw unreadable;

  // Only up to the last row and column that hold something: a sheet formatted far beyond its
  // data is no larger for it.
  std::uint32_t usedRows = 0, usedColumns = 0;
  for (unsigned int r = 0; r < rowCount; ++r)
    for (unsigned int c = 0; c < columnCount; ++c) {
      // Checked ahead of FreeXL's value, which is empty for a formula; otherwise a last row
      // holding only formulas would be cut off. A cell at row 9, column 2 makes the extent at
      // least 10 rows by 3 columns.
      bool used = formulas->cells.count({r, c}) > 0;
      if (!used) {
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(rawHandle, r, static_cast<unsigned short>(c), &cell) != FREEXL_OK)
          throw unreadable;
        used = !IsEmptyCell(cell);
      }
      if (used) {
        usedRows = std::max(usedRows, r + 1);
        usedColumns = std::max(usedColumns, c + 1);
      }
    }

  std::string out(kMagic);
  out.push_back(static_cast<char>(kAnswerGrid));
  PutU32(out, usedRows);
  PutU32(out, usedColumns);
  // Row by row, the order in which DecodeXlsGrid fills its cells; no positions are written. A
  // sheet with one number takes 4 + 1 + 8 + 1 + 8 = 22 bytes.
  for (std::uint32_t r = 0; r < usedRows; ++r)
    for (std::uint32_t c = 0; c < usedColumns; ++c) {
      if (formulas->cells.count({r, c})) {
        out.push_back(static_cast<char>(kFormula));
        continue;
      }
      FreeXL_CellValue cell;
      if (freexl_get_cell_value(rawHandle, r, static_cast<unsigned short>(c), &cell) != FREEXL_OK)
        throw unreadable;
      EncodeCell(out, cell);
    }
  return out;
}

}  // namespace

std::string EncodeXlsRefusal(const std::string& message) {
  std::string out(kMagic);
  out.push_back(static_cast<char>(kAnswerRefusal));
  PutU32(out, static_cast<std::uint32_t>(message.size()));
  out += message;
  return out;
}

// Only a DbError becomes a refusal; other exceptions, such as running out of memory, reach the
// caller.
std::string ReadXlsGridEncoded(const std::filesystem::path& path) {
  try {
    return ReadGrid(path);
  } catch (const DbError& e) {
    return EncodeXlsRefusal(e.what());
  }
}

XlsGrid DecodeXlsGrid(std::string_view bytes) {
  Reader in(bytes);
  if (in.Bytes(static_cast<std::uint32_t>(kMagic.size())) != kMagic) throw std::invalid_argument("imza yok");
  const unsigned char answer = in.Byte();
  if (answer == kAnswerRefusal) {
    const std::uint32_t n = in.U32();
    std::string message(in.Bytes(n));
    if (!in.AtEnd()) throw std::invalid_argument("fazla bayt");
    throw DbError(message);
  }
  if (answer != kAnswerGrid) throw std::invalid_argument("bilinmeyen yanıt");
  XlsGrid grid;
  grid.rows = in.U32();
  grid.columns = in.U32();
  // Tested before the resize, so a garbled header cannot ask for a huge grid: 10000 rows by 256
  // columns make 2,560,000 cells and are turned down.
  if (grid.columns > 256 || static_cast<std::uint64_t>(grid.rows) * grid.columns > kMaxDeclaredXlsCells)
    throw std::invalid_argument("çok büyük");
  grid.cells.resize(static_cast<std::size_t>(grid.rows) * grid.columns);
  for (XlsCell& cell : grid.cells) {
    switch (in.Byte()) {
      case kEmpty: break;
      case kNumber: cell.value = Value(in.Double()); break;
      case kDate: cell.value = Value(DateValue{in.Double()}); break;
      case kText: {
        const std::uint32_t n = in.U32();
        cell.value = Value(std::string(in.Bytes(n)));
        break;
      }
      case kFormula: cell.formula = true; break;
      default: throw std::invalid_argument("bilinmeyen hücre");
    }
  }
  // Bytes left over mean that the writer and this decoder disagree on the layout, so the grid is
  // not used.
  if (!in.AtEnd()) throw std::invalid_argument("fazla bayt");
  return grid;
}

}  // namespace data
