#pragma once
// Which cells of an .xls workbook hold a formula. FreeXL returns a formula cell as empty, so the
// workbook stream is scanned here for its FORMULA records to tell such a cell from an empty one.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data {

// The most cells a worksheet may declare: a roster or a list of practical points has a few
// thousand rows and a few columns. FreeXL sets aside memory for every declared cell.
inline constexpr std::uint64_t kMaxDeclaredXlsCells = 2'000'000;
// A workbook file larger than this is no roster or points list.
inline constexpr std::size_t kMaxWorkbookBytes = 64 * 1024 * 1024;

// Why a workbook is refused, after "<file> dosyası okunamadı: ".
inline constexpr const char* kDamagedWorkbookReason = "dosya bozuk ya da bir Excel (.xls) çalışma kitabı değil";
std::string TooManyCellsReason();

struct XlsSheetFormulas {
  std::string name;         // UTF-8
  bool worksheet = false;   // a worksheet (not a chart or module sheet)
  std::set<std::pair<std::uint32_t, std::uint32_t>> cells;  // (row, column), 0-based
};

// Every sheet of the workbook in the order the file lists them, with its formula cells.
// `fileBytes` is the whole .xls file (an OLE2 compound file holding a BIFF5 or BIFF8 workbook).
// Throws DbError naming `fileName` when the file is not such a workbook or is damaged, or when a
// worksheet declares more than kMaxDeclaredXlsCells; never reads outside the given bytes.
std::vector<XlsSheetFormulas> ScanXlsFormulaCells(std::string_view fileBytes, const std::string& fileName);

}  // namespace data
