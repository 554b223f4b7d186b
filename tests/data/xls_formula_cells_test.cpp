/*
 * Builds Excel workbooks byte by byte and checks which cells ScanXlsFormulaCells reports as
 * formulas and which files it refuses. The builders nest: Put and Bytes write little-endian
 * numbers, Record frames them, Workbook joins records into a stream, and CompoundFile wraps that
 * stream as a file. Outcome turns a scan into one string, so a table of cases can compare cells
 * and error messages alike. The roster fixture serves for the check on a real file and as the base
 * for random damage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/db_error.h"
#include "data/xls_formula_cells.h"
#include "text/lines.h"
#include "text/regular_file.h"

namespace fs = std::filesystem;

namespace {

using Cells = std::set<std::pair<std::uint32_t, std::uint32_t>>;
const fs::path kRoster = fs::path(SINAV_FIXTURES) / "roster.xls";

// Overwrites two bytes in place, low byte first, so 0x0600 is stored as 00 06. The string must
// already reach past at + 1.
void Put16(std::string& s, std::size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
  Put16(s, at, v & 0xFFFF);
  Put16(s, at + 2, v >> 16);
}
std::string Bytes16(std::uint16_t v) {
  std::string s(2, '\0');
  Put16(s, 0, v);
  return s;
}
std::string Bytes32(std::uint32_t v) {
  std::string s(4, '\0');
  Put32(s, 0, v);
  return s;
}

// A BIFF record is its type, the length of its data and the data. The length has 16 bits, so data
// must stay below 65536 bytes; an empty record such as Eof is 4 bytes long.
std::string Record(std::uint16_t type, const std::string& data) {
  return Bytes16(type) + Bytes16(static_cast<std::uint16_t>(data.size())) + data;
}

// BIFF pieces, version 8 unless told otherwise.
std::string Bof(std::uint16_t substream, bool biff8 = true) {
  return Record(0x0809, Bytes16(biff8 ? 0x0600 : 0x0500) + Bytes16(substream) + std::string(biff8 ? 12 : 4, '\0'));
}
std::string Eof() { return Record(0x000A, ""); }
// The ends are exclusive: Dimensions(5, 4) admits rows 0 to 4 and columns 0 to 3. Version 8 stores
// rows in 32 bits, the older layout in 16, so there rowEnd must fit in 16 bits.
std::string Dimensions(std::uint32_t rowEnd, std::uint16_t columnEnd, bool biff8 = true) {
  if (!biff8) return Record(0x0200, Bytes16(0) + Bytes16(rowEnd) + Bytes16(0) + Bytes16(columnEnd) + Bytes16(0));
  return Record(0x0200, Bytes32(0) + Bytes32(rowEnd) + Bytes16(0) + Bytes16(columnEnd) + Bytes16(0));
}
// Row, column, format index, an 8-byte result, flags, a reserved field and an expression length of
// 0: a cell record with no expression behind it.
std::string Formula(std::uint16_t row, std::uint16_t column) {
  return Record(0x0006, Bytes16(row) + Bytes16(column) + Bytes16(15) + std::string(8, '\0') + Bytes16(0) +
                            Bytes32(0) + Bytes16(0));
}
std::string Number(std::uint16_t row, std::uint16_t column) {
  return Record(0x0203, Bytes16(row) + Bytes16(column) + Bytes16(15) + std::string(8, '\0'));
}
// The number of entries is passed apart from the column range so that a test can make them
// disagree; columns 0 to 3 need 4 entries of two bytes.
std::string MulBlank(std::uint16_t row, std::uint16_t first, std::uint16_t last, int entries) {
  return Record(0x00BE, Bytes16(row) + Bytes16(first) + std::string(2 * entries, '\0') + Bytes16(last));
}

struct Sheet {
  std::string name;  // raw bytes of the name as the file holds them
  std::uint8_t kind = 0;
  std::string body;  // the records between the sheet's BOF and EOF
};

// A workbook stream: globals with one BOUNDSHEET per sheet, then each sheet's substream.
std::string Workbook(const std::vector<Sheet>& sheets, bool biff8 = true, const std::string& globals = "") {
  // The offset tells where the sheet's BOF starts in the stream. Version 8 has one more byte after
  // the name length, here 0 for one byte per character. The length itself is one byte, so names
  // stay below 256 bytes.
  auto boundSheet = [&](std::uint32_t offset, const Sheet& sheet) {
    std::string data = Bytes32(offset) + '\0' + static_cast<char>(sheet.kind) +
                       static_cast<char>(sheet.name.size()) + (biff8 ? std::string(1, '\0') : "") + sheet.name;
    return Record(0x0085, data);
  };
  std::string head = Bof(0x0005, biff8) + globals;
  // Each BOUNDSHEET needs the position of a substream that follows all of them, so the globals are
  // measured first; the offset has a fixed width, and 0 gives the right size. For one sheet called
  // Liste: BOF 20 + EOF 4 + BOUNDSHEET 17 = 41, where its substream starts.
  std::size_t offset = head.size() + Eof().size();
  for (const auto& sheet : sheets) offset += boundSheet(0, sheet).size();
  std::string substreams;
  for (const auto& sheet : sheets) {
    head += boundSheet(static_cast<std::uint32_t>(offset + substreams.size()), sheet);
    substreams += Bof(0x0010, biff8) + sheet.body + Eof();
  }
  return head + Eof() + substreams;
}

// A version 3 compound file holding one stream, padded to live in ordinary 512-byte sectors.
std::string CompoundFile(const std::string& streamName, std::string stream) {
  // Streams under 4096 bytes belong in the mini stream of a compound file; padding to that limit
  // avoids having to build one.
  if (stream.size() < 4096) stream.resize(4096, '\0');
  // Rounds up: 4096 bytes take 8 sectors, 4097 take 9. The single FAT sector has 128 entries and
  // two are taken, so the stream may fill at most 126 sectors.
  const std::uint32_t sectors = static_cast<std::uint32_t>((stream.size() + 511) / 512);
  std::string header(512, '\0');
  header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  Put16(header, 0x18, 0x3E);
  Put16(header, 0x1A, 3);
  Put16(header, 0x1C, 0xFFFE);
  // Sizes are given as powers of two: 9 for sectors of 512 bytes, 6 for mini sectors of 64.
  Put16(header, 0x1E, 9);
  Put16(header, 0x20, 6);
  Put32(header, 0x2C, 1);            // one FAT sector: sector 0
  Put32(header, 0x30, 1);            // directory: sector 1
  Put32(header, 0x38, 4096);
  Put32(header, 0x3C, 0xFFFFFFFE);   // no mini FAT
  Put32(header, 0x44, 0xFFFFFFFE);   // no DIFAT sectors
  // The header lists the FAT sectors in 109 slots; the first names sector 0 and the rest are
  // marked free.
  for (int i = 0; i < 109; ++i) Put32(header, 0x4C + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
  std::string fat(512, '\xFF');
  // Sector 0 is marked as the FAT itself, and sector 1, the directory, as a chain of one.
  Put32(fat, 0, 0xFFFFFFFD);
  Put32(fat, 4, 0xFFFFFFFE);
  // The stream starts at sector 2 and each entry names the next sector. With 8 sectors, entries 2
  // to 8 hold 3 to 9 and entry 9 ends the chain.
  for (std::uint32_t s = 0; s < sectors; ++s) Put32(fat, 4 * (2 + s), s + 1 == sectors ? 0xFFFFFFFE : 3 + s);
  std::string directory(512, '\0');
  // Entries are 128 bytes, so four fill the directory sector. Names are UTF-16 and their length
  // counts bytes with the closing zero: Workbook gives 18. The root's child link at 0x4C points to
  // entry 1, the stream; without it the stream could not be found.
  auto entry = [&](int index, const std::string& name, std::uint8_t type, std::uint32_t start, std::uint32_t size) {
    std::size_t at = index * 128;
    for (std::size_t i = 0; i < name.size(); ++i) Put16(directory, at + 2 * i, static_cast<unsigned char>(name[i]));
    Put16(directory, at + 0x40, static_cast<std::uint16_t>(2 * (name.size() + 1)));
    directory[at + 0x42] = static_cast<char>(type);
    Put32(directory, at + 0x44, 0xFFFFFFFF);
    Put32(directory, at + 0x48, 0xFFFFFFFF);
    Put32(directory, at + 0x4C, index == 0 ? 1 : 0xFFFFFFFF);
    Put32(directory, at + 0x74, start);
    Put32(directory, at + 0x78, size);
  };
  entry(0, "Root Entry", 5, 0xFFFFFFFE, 0);
  entry(1, streamName, 2, 2, static_cast<std::uint32_t>(stream.size()));
  // The two unused entries keep type 0, but their links must say "none", since 0 would point to
  // the root.
  for (int i = 2; i < 4; ++i) {
    Put32(directory, i * 128 + 0x44, 0xFFFFFFFF);
    Put32(directory, i * 128 + 0x48, 0xFFFFFFFF);
    Put32(directory, i * 128 + 0x4C, 0xFFFFFFFF);
  }
  stream.resize(sectors * 512, '\0');
  return header + fat + directory + stream;
}

// Gives the formula cells of the first sheet only, as "(row,column)" in ascending order, or
// "none". A DbError becomes its message; any other exception escapes and fails the test.
std::string Outcome(const std::string& file) {
  try {
    auto sheets = data::ScanXlsFormulaCells(file, "x.xls");
    if (sheets.empty()) return "no sheets";
    std::string cells;
    for (const auto& [row, column] : sheets[0].cells)
      cells += "(" + std::to_string(row) + "," + std::to_string(column) + ")";
    return cells.empty() ? "none" : cells;
  } catch (const data::DbError& e) {
    return e.what();
  }
}

TEST(XlsFormulaCells, FindsTheFormulasOfEverySheet) {
  auto sheets = data::ScanXlsFormulaCells(text::ReadFileBytes(kRoster), "roster.xls");
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "Liste");
  EXPECT_TRUE(sheets[0].worksheet);
  // Row 3 counts from the top of the sheet with the heading included, so this is cell C4.
  EXPECT_EQ(sheets[0].cells, (Cells{{3, 2}}));
  EXPECT_EQ(sheets[1].name, "Diger");
  EXPECT_EQ(sheets[1].cells, (Cells{{0, 1}}));
}

// Cell records outside the sheet's dimensions are what a damaged file would make FreeXL write
// past its cell table, so such a sheet is refused.
TEST(XlsFormulaCells, SheetRecordsAreCheckedAgainstTheDimensions) {
  const std::string unreadable = text::FileReadMessage("x.xls", data::kDamagedWorkbookReason);
  // A chart inside a sheet has its own BOF and EOF. Its formula at 0,0 must not be reported, and
  // its EOF must not end the sheet, whose own formula at 2,0 follows.
  const std::string chart = Bof(0x0020) + Formula(0, 0) + Eof();
  struct Case {
    const char* what;
    std::string body;
    std::string expected;
  };
  // With Dimensions(5, 4), row 5 and column 4 are the first ones outside. The size limits are
  // 65536 rows and 256 columns, each exceeded by one. MulBlank(1, 2, 5, 4) has the right number of
  // entries but ends in column 5, and the short formula has one byte where row and column alone
  // need four.
  const Case cases[] = {
      {"formulas", Dimensions(5, 4) + Number(0, 0) + Formula(1, 2) + Formula(4, 3), "(1,2)(4,3)"},
      {"no cells", "", "none"},
      {"embedded chart", Dimensions(5, 4) + chart + Formula(2, 0), "(2,0)"},
      {"mulblank", Dimensions(5, 4) + MulBlank(1, 0, 3, 4), "none"},
      {"cell before dimensions", Number(0, 0) + Dimensions(5, 4), unreadable},
      {"row beyond", Dimensions(5, 4) + Formula(5, 0), unreadable},
      {"column beyond", Dimensions(5, 4) + Number(0, 4), unreadable},
      {"two dimensions", Dimensions(5, 4) + Dimensions(9, 9), unreadable},
      {"mulblank too long", Dimensions(5, 4) + MulBlank(1, 0, 3, 5), unreadable},
      {"mulblank beyond", Dimensions(5, 4) + MulBlank(1, 2, 5, 4), unreadable},
      {"too many rows", Dimensions(65537, 4), unreadable},
      {"too many columns", Dimensions(5, 257), unreadable},
      {"short formula", Dimensions(5, 4) + Record(0x0006, "\x01"), unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Outcome(CompoundFile("Workbook", Workbook({{"Liste", 0, c.body}}))), c.expected);
  }
}

TEST(XlsFormulaCells, ReadsExcel5WorkbooksAndSheetNames) {
  // The code page record decides how the name's bytes are read: in 1254, D6 is Ö and F0 is ğ. The
  // second sheet has kind 2, a chart, so it is listed but is no worksheet.
  const std::string codePage1254 = Record(0x0042, Bytes16(1254));
  std::string book = Workbook({{"\xD6\xF0renci", 0, Dimensions(3, 2, false) + Formula(2, 1)}, {"Grafik", 2, ""}},
                              false, codePage1254);
  auto sheets = data::ScanXlsFormulaCells(CompoundFile("Book", book), "x.xls");
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "Öğrenci");
  EXPECT_EQ(sheets[0].cells, (Cells{{2, 1}}));
  EXPECT_FALSE(sheets[1].worksheet);
}

TEST(XlsFormulaCells, RefusesWhatItCannotRead) {
  const std::string sound = Workbook({{"Liste", 0, Dimensions(2, 2)}});
  std::string sheetMissing = sound;
  // The globals hold nothing before the BOUNDSHEET, so it starts right after the BOF; 4 more bytes
  // skip its record header and reach the offset field.
  Put32(sheetMissing, Bof(0x0005).size() + 4, 100000);  // the BOUNDSHEET points past the stream
  struct Case {
    const char* what;
    std::string file;
    std::string expected;
  };
  // The first case shows that the unchanged workbook passes, so the refusals below come from what
  // each case alters. Record 0x002F marks an encrypted workbook and has a message of its own.
  const Case cases[] = {
      {"sound", CompoundFile("Workbook", sound), "none"},
      {"other stream name", CompoundFile("Belge", sound), text::FileReadMessage("x.xls", data::kDamagedWorkbookReason)},
      {"sheet past the stream", CompoundFile("Workbook", sheetMissing), text::FileReadMessage("x.xls", data::kDamagedWorkbookReason)},
      {"no BOF", CompoundFile("Workbook", Eof()), text::FileReadMessage("x.xls", data::kDamagedWorkbookReason)},
      {"password", CompoundFile("Workbook", Workbook({{"Liste", 0, ""}}, true, Record(0x002F, std::string(6, '\0')))),
       "x.xls dosyası parola korumalı; okunamıyor"},
      {"not a compound file", std::string(4096, 'x'), text::FileReadMessage("x.xls", data::kDamagedWorkbookReason)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Outcome(c.file), c.expected);
  }
}

// A damaged file gives the error or a result, never a read outside the bytes (run under a
// sanitizer to see the latter).
TEST(XlsFormulaCells, DamagedFilesNeverCrashTheScanner) {
  const std::string roster = text::ReadFileBytes(kRoster);
  // Cuts the file at every third length, starting from no bytes at all.
  for (std::size_t length = 0; length < roster.size(); length += 3) Outcome(roster.substr(0, length));
  std::mt19937 random(1254);
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = roster;
    // Overwrites 1 to 8 bytes at random places, depending on the round; the fixed seed makes a
    // failing round repeatable. The result is not compared, since damage may miss everything the
    // scanner looks at.
    for (int n = 0; n < 1 + round % 8; ++n) damaged[random() % damaged.size()] = static_cast<char>(random());
    Outcome(damaged);
  }
}

}  // namespace
