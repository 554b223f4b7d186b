#include "data/xls_formula_cells.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "data/db_error.h"
#include "text/regular_file.h"
#include "data/names.h"
#include "text/cp1254.h"

namespace data {
namespace {

// Raised by the parsers below; turned into the user's message at the one public entry.
struct Damaged {};
// A worksheet that declares more cells than any roster holds.
struct TooLarge {};

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

std::uint16_t U16(std::string_view b, std::size_t at) {
  if (at > b.size() || b.size() - at < 2) throw Damaged{};
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint32_t U32(std::string_view b, std::size_t at) {
  return U16(b, at) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

// The OLE2 compound file ("structured storage") around the workbook stream.
class CompoundFile {
 public:
  explicit CompoundFile(std::string_view file) : file_(file) {
    static constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (file.size() < 512 || std::memcmp(file.data(), kSignature, 8) != 0) throw Damaged{};
    majorVersion_ = U16(file, 0x1A);
    std::uint16_t sectorShift = U16(file, 0x1E), miniShift = U16(file, 0x20);
    if ((majorVersion_ != 3 || sectorShift != 9) && (majorVersion_ != 4 || sectorShift != 12))
      throw Damaged{};
    if (miniShift != 6) throw Damaged{};
    sectorSize_ = std::size_t{1} << sectorShift;
    miniSectorSize_ = std::size_t{1} << miniShift;
    miniCutoff_ = U32(file, 0x38);
    sectorCount_ = file.size() <= sectorSize_ ? 0 : (file.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_;
    ReadFat(U32(file, 0x2C), U32(file, 0x44), U32(file, 0x48));
    directory_ = ReadChain(U32(file, 0x30), std::nullopt, fat_);
    if (directory_.size() < 128) throw Damaged{};
    CheckDirectory();
    // The root entry's stream is the mini stream that holds the small streams.
    miniStream_ = ReadChain(U32(directory_, 0x74), StreamSize(0), fat_);
    if (!miniStream_.empty()) {
      std::string miniFatBytes = ReadChain(U32(file, 0x3C), std::nullopt, fat_);
      miniFat_ = ToEntries(miniFatBytes);
    }
  }

  // The stream of the first name that the directory has (ASCII names, any case).
  std::string Stream(std::initializer_list<std::string_view> names) const {
    for (std::string_view wanted : names) {
      for (std::size_t entry = 0; entry < directory_.size() / 128; ++entry) {
        std::size_t at = entry * 128;
        if (static_cast<unsigned char>(directory_[at + 0x42]) != 2) continue;  // not a stream
        if (!NamesEqual(EntryName(at), wanted)) continue;
        std::uint64_t size = StreamSize(entry);
        std::uint32_t start = U32(directory_, at + 0x74);
        if (size < miniCutoff_) return ReadMiniChain(start, size);
        return ReadChain(start, size, fat_);
      }
    }
    throw Damaged{};
  }

 private:
  // Every entry must be sound, not only the one wanted: FreeXL reads all of them, and trusts a
  // name's length.
  void CheckDirectory() const {
    for (std::size_t at = 0; at + 128 <= directory_.size(); at += 128) {
      unsigned char type = static_cast<unsigned char>(directory_[at + 0x42]);
      std::uint16_t nameBytes = U16(directory_, at + 0x40);
      if (type > 5 || nameBytes > 64 || nameBytes % 2 != 0) throw Damaged{};
    }
  }

  static std::vector<std::uint32_t> ToEntries(std::string_view bytes) {
    std::vector<std::uint32_t> entries(bytes.size() / 4);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = U32(bytes, i * 4);
    return entries;
  }

  // Directory names are UTF-16; only ASCII names matter here, others never match.
  std::string EntryName(std::size_t at) const {
    std::uint16_t bytes = U16(directory_, at + 0x40);
    if (bytes > 64) throw Damaged{};
    std::string name;
    for (std::size_t i = 0; i + 2 <= bytes; i += 2) {
      std::uint16_t c = U16(directory_, at + i);
      if (c == 0) break;
      name += c < 0x80 ? static_cast<char>(c) : '\x01';
    }
    return name;
  }

  std::uint64_t StreamSize(std::size_t entry) const {
    std::size_t at = entry * 128;
    std::uint64_t size = U32(directory_, at + 0x78);
    if (majorVersion_ == 4) size |= static_cast<std::uint64_t>(U32(directory_, at + 0x7C)) << 32;
    if (size > file_.size()) throw Damaged{};  // no stream is larger than the file holding it
    return size;
  }

  std::string_view Sector(std::uint32_t sector) const {
    if (sector >= sectorCount_) throw Damaged{};
    std::size_t at = (static_cast<std::size_t>(sector) + 1) * sectorSize_;
    return file_.substr(at, sectorSize_);  // the last sector may be cut short by the file's end
  }

  void ReadFat(std::uint32_t fatSectorCount, std::uint32_t difatSector, std::uint32_t difatCount) {
    if (fatSectorCount > sectorCount_ || difatCount > sectorCount_) throw Damaged{};
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < 109 && fatSectors.size() < fatSectorCount; ++i)
      fatSectors.push_back(U32(file_, 0x4C + 4 * i));
    const std::size_t perDifat = sectorSize_ / 4 - 1;
    for (std::uint32_t n = 0; n < difatCount && fatSectors.size() < fatSectorCount; ++n) {
      std::string_view difat = Sector(difatSector);
      if (difat.size() != sectorSize_) throw Damaged{};
      for (std::size_t i = 0; i < perDifat && fatSectors.size() < fatSectorCount; ++i)
        fatSectors.push_back(U32(difat, 4 * i));
      difatSector = U32(difat, 4 * perDifat);
    }
    if (fatSectors.size() < fatSectorCount) throw Damaged{};
    std::string fatBytes;
    for (std::uint32_t s : fatSectors) {
      std::string_view sector = Sector(s);
      if (sector.size() != sectorSize_) throw Damaged{};
      fatBytes += sector;
    }
    fat_ = ToEntries(fatBytes);
  }

  // Follows a sector chain; without a size, to its end. Every step is checked, and a chain is
  // never longer than the file has sectors, so a loop in a damaged table ends too.
  std::string ReadChain(std::uint32_t start, std::optional<std::uint64_t> size,
                        const std::vector<std::uint32_t>& table) const {
    std::string out;
    std::uint32_t sector = start;
    for (std::size_t steps = 0;; ++steps) {
      if (size ? out.size() >= *size : sector == kEndOfChain) break;
      if (sector >= table.size() || steps >= sectorCount_) throw Damaged{};
      out += Sector(sector);
      sector = table[sector];
    }
    if (size) {
      if (out.size() < *size) throw Damaged{};
      out.resize(*size);
    }
    return out;
  }

  std::string ReadMiniChain(std::uint32_t start, std::uint64_t size) const {
    std::string out;
    std::uint32_t sector = start;
    for (std::size_t steps = 0; out.size() < size; ++steps) {
      if (sector >= miniFat_.size() || steps >= miniFat_.size()) throw Damaged{};
      std::size_t at = static_cast<std::size_t>(sector) * miniSectorSize_;
      if (at >= miniStream_.size()) throw Damaged{};
      out += std::string_view(miniStream_).substr(at, miniSectorSize_);
      sector = miniFat_[sector];
    }
    if (out.size() < size) throw Damaged{};
    out.resize(size);
    return out;
  }

  std::string_view file_;
  std::uint16_t majorVersion_ = 3;
  std::size_t sectorSize_ = 512, miniSectorSize_ = 64, sectorCount_ = 0;
  std::uint32_t miniCutoff_ = 4096;
  std::vector<std::uint32_t> fat_, miniFat_;
  std::string directory_, miniStream_;
};

// BIFF records: a 2-byte type, a 2-byte length and the data.
struct Record {
  std::uint16_t type;
  std::string_view data;
  std::size_t next;
};

constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kFilePass = 0x002F,
                        kCodePage = 0x0042, kFormula = 0x0006, kDimensions = 0x0200;

Record ReadRecord(std::string_view stream, std::size_t at) {
  std::uint16_t type = U16(stream, at), length = U16(stream, at + 2);
  if (stream.size() - (at + 4) < length) throw Damaged{};
  return {type, stream.substr(at + 4, length), at + 4 + length};
}

std::string SheetName(std::string_view data, bool biff8, bool cp1254) {
  std::size_t count = static_cast<unsigned char>(data.at(6));
  std::string name;
  if (!biff8) {
    std::string_view raw = data.substr(7, count);
    if (raw.size() != count) throw Damaged{};
    if (cp1254) return text::DecodeCp1254(raw);
    for (unsigned char c : raw) text::AppendUtf8(name, c);
    return name;
  }
  bool wide = (static_cast<unsigned char>(data.at(7)) & 1) != 0;
  for (std::size_t i = 0; i < count; ++i) {
    char32_t c = wide ? U16(data, 8 + 2 * i) : static_cast<unsigned char>(data.at(8 + i));
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // sheet names hold no characters beyond the BMP
    text::AppendUtf8(name, c);
  }
  return name;
}

bool IsCellRecord(std::uint16_t type) {
  switch (type) {
    case 0x0006:  // FORMULA
    case 0x00BD:  // MULRK
    case 0x00BE:  // MULBLANK
    case 0x00D6:  // RSTRING
    case 0x00FD:  // LABELSST
    case 0x0201:  // BLANK
    case 0x0203:  // NUMBER
    case 0x0204:  // LABEL
    case 0x0205:  // BOOLERR
    case 0x027E:  // RK
      return true;
    default:
      return false;
  }
}

// FreeXL sizes its cell table by the DIMENSIONS record and trusts every cell record to lie inside
// it, so a sheet is refused unless it has one DIMENSIONS record, within the format's limits,
// before its cells, and every cell inside it.
class CellBounds {
 public:
  explicit CellBounds(bool biff8) : biff8_(biff8) {}

  void Dimensions(std::string_view data) {
    if (seen_) throw Damaged{};
    seen_ = true;
    rowEnd_ = biff8_ ? U32(data, 4) : U16(data, 2);
    columnEnd_ = U16(data, biff8_ ? 10 : 6);
    if (rowEnd_ > (biff8_ ? 65536u : 16384u) || columnEnd_ > 256) throw Damaged{};
    if (static_cast<std::uint64_t>(rowEnd_) * columnEnd_ > kMaxDeclaredXlsCells) throw TooLarge{};
  }

  void Cell(std::uint16_t type, std::string_view data) {
    if (!seen_) throw Damaged{};
    std::uint32_t row = U16(data, 0), first = U16(data, 2), last = first;
    if (type == 0x00BD || type == 0x00BE) {
      // Row, first column, one entry per column (6 or 2 bytes), last column.
      std::size_t entrySize = type == 0x00BD ? 6 : 2;
      if (data.size() < 6 || (data.size() - 6) % entrySize != 0) throw Damaged{};
      last = U16(data, data.size() - 2);
      if (last < first || last - first + 1 != (data.size() - 6) / entrySize) throw Damaged{};
    }
    if (row >= rowEnd_ || last >= columnEnd_) throw Damaged{};
  }

 private:
  bool biff8_;
  bool seen_ = false;
  std::uint32_t rowEnd_ = 0, columnEnd_ = 0;
};

// The FORMULA cells of one sheet substream, from its BOF to the matching EOF; a worksheet's cell
// records are checked against its dimensions on the way.
void ScanSheet(std::string_view stream, std::size_t at, bool biff8, bool checkCells, XlsSheetFormulas& sheet) {
  Record record = ReadRecord(stream, at);
  if (record.type != kBof) throw Damaged{};
  CellBounds bounds(biff8);
  int depth = 1;  // an embedded chart brings its own BOF .. EOF
  while (depth > 0) {
    record = ReadRecord(stream, record.next);
    if (record.type == kBof) ++depth;
    if (record.type == kEof) --depth;
    if (depth != 1) continue;
    if (checkCells && record.type == kDimensions) bounds.Dimensions(record.data);
    if (checkCells && IsCellRecord(record.type)) bounds.Cell(record.type, record.data);
    if (record.type == kFormula) sheet.cells.emplace(U16(record.data, 0), U16(record.data, 2));
  }
}

std::vector<XlsSheetFormulas> ScanWorkbook(std::string_view stream, const std::string& fileName) {
  Record record = ReadRecord(stream, 0);
  if (record.type != kBof) throw Damaged{};
  std::uint16_t version = U16(record.data, 0);
  if (version != 0x0600 && version != 0x0500) throw Damaged{};
  const bool biff8 = version == 0x0600;
  bool cp1254 = false;
  struct Entry {
    std::uint32_t offset;
    bool scanned;
    XlsSheetFormulas sheet;
  };
  std::vector<Entry> entries;
  for (;;) {
    record = ReadRecord(stream, record.next);
    if (record.type == kEof) break;
    if (record.type == kFilePass) throw DbError(fileName + " dosyası parola korumalı; okunamıyor");
    if (record.type == kCodePage) cp1254 = U16(record.data, 0) == 1254;
    if (record.type == kBoundSheet) {
      std::uint8_t kind = static_cast<unsigned char>(record.data.at(5));
      Entry entry{U32(record.data, 0), kind == 0 || kind == 1, {}};
      entry.sheet.worksheet = kind == 0;
      entry.sheet.name = SheetName(record.data, biff8, cp1254);
      entries.push_back(std::move(entry));
    }
  }
  std::vector<XlsSheetFormulas> sheets;
  for (auto& entry : entries) {
    if (entry.scanned) ScanSheet(stream, entry.offset, biff8, entry.sheet.worksheet, entry.sheet);
    sheets.push_back(std::move(entry.sheet));
  }
  return sheets;
}

}  // namespace

std::string TooManyCellsReason() {
  return "çalışma sayfası " + std::to_string(kMaxDeclaredXlsCells) + " hücreden fazlasını bildiriyor";
}

std::vector<XlsSheetFormulas> ScanXlsFormulaCells(std::string_view fileBytes, const std::string& fileName) {
  try {
    CompoundFile file(fileBytes);
    return ScanWorkbook(file.Stream({"Workbook", "Book"}), fileName);
  } catch (const Damaged&) {
  } catch (const std::out_of_range&) {  // string_view::at on a record too short for its kind
  } catch (const TooLarge&) {
    throw DbError(text::FileReadMessage(fileName, TooManyCellsReason()));
  }
  throw DbError(text::FileReadMessage(fileName, kDamagedWorkbookReason));
}

}  // namespace data
