/*
 * Opens workbooks with SpreadsheetTable and checks what becomes of the first sheet: the heading
 * row turns into field names, the rows below into records of Values, and what cannot be read into
 * a DbError. Most error tests compare the whole Turkish message, so a change of wording fails
 * them. The tests of good sheets read prepared fixtures, while BadSpreadsheets makes its
 * unreadable files in a temporary folder. Rows and columns count from 0, and row 0 is the first
 * one under the heading.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/db_error.h"
#include "data/spreadsheet.h"
#include "data/xls_formula_cells.h"
#include "text/lines.h"
#include "text/regular_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoster = fs::path(SINAV_FIXTURES) / "roster.xls";

// Returns the text of the DbError that action throws. A call that succeeds gives "(no error)", so
// a missing refusal shows up as a plain text mismatch; exceptions of other types pass through and
// fail the test.
std::string DbErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const data::DbError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(SpreadsheetTable, FirstRowNamesTheFields) {
  auto table = data::SpreadsheetTable::OpenFirstSheet(kRoster);
  ASSERT_EQ(table.FieldCount(), 4);
  EXPECT_EQ(table.FieldName(0), "Numara");
  EXPECT_EQ(table.FieldName(1), "Adı Soyadı");
  EXPECT_EQ(table.FieldName(2), "Puan");
  EXPECT_EQ(table.FieldName(3), "Tarih");
  // The heading row is not counted.
  EXPECT_EQ(table.RowCount(), 4);
  struct Case {
    const char* name;
    int index;
  };
  const Case cases[] = {{"Numara", 0}, {"NUMARA", 0}, {"adı soyadı", 1}, {"ADI SOYADI", 1},
                        {"Adi Soyadi", -1}, {"puan ", 2}, {"Yok", -1}, {"", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table.FieldIndex(c.name), c.index);
  }
}

TEST(SpreadsheetTable, CellsComeBackAsTextNumberDateOrNull) {
  auto table = data::SpreadsheetTable::OpenFirstSheet(kRoster);
  struct Case {
    long row;
    int column;
    data::Value expected;
  };
  // Dates are day serials with the time as a fraction: 13:30 is 13.5 / 24 = 0.5625. A number
  // stored as text keeps its leading zeros, and blank cells give a null Value. Cell 2,2 is left
  // out because it holds the formula tested below.
  const Case cases[] = {
      {0, 0, 101.0},  {0, 1, "Çağla Işık"},   {0, 2, 85.5},  {0, 3, data::DateValue{45458}},  // 15.06.2024
      {1, 0, 102.0},  {1, 1, "İlker Öztürk"}, {1, 2, 70.0},  {1, 3, data::Value()},
      {2, 0, "00103"}, {2, 1, "Şükrü Güneş"}, {2, 3, data::DateValue{45459.5625}},  // 16.06.2024 13:30
      {3, 0, 104.0},  {3, 1, "ığüşöç ĞÜŞİÖÇ"}, {3, 2, data::Value()}, {3, 3, data::Value()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    EXPECT_EQ(table.Cell(c.row, c.column), c.expected);
  }
}

TEST(SpreadsheetTable, FormulaCellIsRefusedWithItsName) {
  auto table = data::SpreadsheetTable::OpenFirstSheet(kRoster);
  std::string message = DbErrorOf([&] { table.Cell(2, 2); });
  // The message uses sheet coordinates: record 2 is the third row under the heading, so sheet row
  // 4, and column 2 is C.
  EXPECT_EQ(message, "roster.xls dosyasının C4 hücresinde formül var; değeri okunamıyor");
  // The other cells of that row stay readable.
  EXPECT_EQ(table.Cell(2, 1), data::Value("Şükrü Güneş"));
}

TEST(SpreadsheetTable, EmptyHeadingIsNamedByPositionAndTrailingEmptyRowsAreDropped) {
  auto table = data::SpreadsheetTable::OpenFirstSheet(fs::path(SINAV_FIXTURES) / "sheet_gaps.xls");
  ASSERT_EQ(table.FieldCount(), 3);
  EXPECT_EQ(table.FieldName(0), "Numara");
  // A blank heading becomes F and the column's position counted from 1.
  EXPECT_EQ(table.FieldName(1), "F2");
  EXPECT_EQ(table.FieldName(2), "2024");
  ASSERT_EQ(table.RowCount(), 3);  // the empty row between the students stays a record
  EXPECT_EQ(table.Cell(1, 0), data::Value());
  EXPECT_EQ(table.Cell(2, 1), data::Value("Gül"));
}

// Field names are read on opening, so the refusal comes from OpenFirstSheet and not from a later
// Cell call.
TEST(SpreadsheetTable, FormulaInTheHeadingIsRefused) {
  EXPECT_EQ(DbErrorOf([] {
              data::SpreadsheetTable::OpenFirstSheet(fs::path(SINAV_FIXTURES) / "formula_heading.xls");
            }),
            "formula_heading.xls dosyasının A1 hücresinde formül var; alan adı okunamıyor");
}

TEST(SpreadsheetTable, CellOutsideTheTableIsAnError) {
  // The roster has rows 0 to 3 and columns 0 to 3, so 4 is the first value past either end.
  auto table = data::SpreadsheetTable::OpenFirstSheet(kRoster);
  EXPECT_THROW(table.Cell(4, 0), data::DbError);
  EXPECT_THROW(table.Cell(-1, 0), data::DbError);
  EXPECT_THROW(table.Cell(0, 4), data::DbError);
}

class BadSpreadsheets : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the XXXXXX, so it needs a buffer it may change, and
    // folder_ is taken from that buffer afterwards.
    std::string pattern = (fs::temp_directory_path() / "sinav_xls_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test opens it.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return folder_ / name;
  }
  fs::path folder_;
};

// Every refusal names the file and says why; a missing file is not created.
TEST_F(BadSpreadsheets, EveryFileThatIsNoWorkbookSaysWhy) {
  ASSERT_EQ(::mkfifo((folder_ / "fifo.xls").c_str(), 0600), 0);  // no writer: a blocking open would hang
  // The link leads to a device whose bytes never end, so it has to be refused by its kind before
  // any attempt to read it whole.
  fs::create_symlink("/dev/zero", folder_ / "sifir.xls");
  fs::create_directory(folder_ / "klasor.xls");
  std::ofstream(folder_ / "buyuk.xls").close();
  // One byte over the limit.
  fs::resize_file(folder_ / "buyuk.xls", data::kMaxWorkbookBytes + 1);  // sparse
  const std::pair<const char*, std::string> cases[] = {
      {"liste.xls", "liste.xls dosyası bulunamadı"},
      {"klasor.xls", "klasor.xls dosyası okunamadı: bu ad bir klasörün"},
      {"fifo.xls", "fifo.xls dosyası okunamadı: normal bir dosya değil"},
      {"sifir.xls", "sifir.xls dosyası okunamadı: normal bir dosya değil"},
      {"buyuk.xls", "buyuk.xls dosyası okunamadı: dosya çok büyük (en çok " +
                        std::to_string(data::kMaxWorkbookBytes) + " bayt okunur)"},
  };
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    // C++17 lambdas cannot capture structured bindings directly; name = name makes a copy they
    // can.
    EXPECT_EQ(DbErrorOf([&, name = name] { data::SpreadsheetTable::OpenFirstSheet(folder_ / name); }), message);
  }
  EXPECT_FALSE(fs::exists(folder_ / "liste.xls"));
}

TEST_F(BadSpreadsheets, GarbledFilesAreUnreadable) {
  const std::string roster = text::ReadFileBytes(kRoster);
  std::string flipped = roster;
  // Inverts every seventh byte but leaves the first 512, the compound file header, intact. The
  // file still starts like a workbook, and the damage is met only further in.
  for (std::size_t i = 512; i < flipped.size(); i += 7) flipped[i] = static_cast<char>(~flipped[i]);
  const std::pair<const char*, std::string> cases[] = {
      {"empty.xls", ""},
      {"text.xls", "Numara;Adı Soyadı\r\n101;Çağla Işık\r\n"},
      {"half.xls", roster.substr(0, roster.size() / 2)},
      {"header.xls", roster.substr(0, 512)},
      {"flipped.xls", flipped},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DbErrorOf([&, name = name, bytes = bytes] { data::SpreadsheetTable::OpenFirstSheet(Write(name, bytes)); }),
              text::FileReadMessage(name, data::kDamagedWorkbookReason));
  }
}

}  // namespace
