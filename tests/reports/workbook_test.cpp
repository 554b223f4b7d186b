// The workbook layer read back through the .xlsx reader: cells as stored, formulas with their
// computed values, styles, widths and pictures.
#include <gtest/gtest.h>

#include <fstream>

#include "reports/column_letters.h"
#include "reports/picture.h"
#include "reports/workbook.h"
#include "support/temp_folder.h"
#include "support/xlsx_reader.h"
#include "test_pictures.h"

using reports::CellStyle;
using reports::Workbook;
using reports::WindowsRgb;

namespace {

class WorkbookTest : public ::testing::Test {
 protected:
  xlsxtest::WorkbookData SavedAndRead(const Workbook& workbook) {
    const auto path = folder / "out.xlsx";
    workbook.Save(path);
    return xlsxtest::ReadXlsx(path);
  }
  TempFolder folder;
};

TEST_F(WorkbookTest, SheetsInOrderTheFirstActive) {
  Workbook workbook({"A", "B", "C"});
  const auto read = SavedAndRead(workbook);
  ASSERT_EQ(read.sheets.size(), 3u);
  EXPECT_EQ(read.sheets[0].name, "A");
  EXPECT_EQ(read.sheets[2].name, "C");
  EXPECT_EQ(read.activeSheet, 0);
}

TEST_F(WorkbookTest, TextIsAlwaysAStringCellAndEmptyTextWritesNothing) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  sheet.SetText(1, 1, "00123");
  sheet.SetText(1, 2, "=SUM(A1:A2)");
  sheet.SetText(1, 3, "");
  sheet.SetText(1, 4, " ");
  sheet.SetText(1, 5, "Öğrenci Şükrü");
  sheet.SetField(2, 1, data::Value("0042"));
  sheet.SetField(2, 2, data::Value(static_cast<double>(72.35f)));
  sheet.SetField(2, 3, data::Value());
  sheet.SetField(2, 4, data::Value(), reports::NumberFormat("#0.00"));
  sheet.SetNumber(2, 5, -3);
  const auto read = SavedAndRead(workbook).sheets[0];
  EXPECT_EQ(read.At("A1")->type, "s");
  EXPECT_EQ(read.At("A1")->value, "00123");
  EXPECT_EQ(read.At("B1")->type, "s");
  EXPECT_EQ(read.At("B1")->value, "=SUM(A1:A2)");
  EXPECT_EQ(read.At("C1"), nullptr);
  EXPECT_EQ(read.At("D1")->value, " ");
  EXPECT_EQ(read.At("E1")->value, "Öğrenci Şükrü");
  EXPECT_EQ(read.At("A2")->type, "s");
  EXPECT_EQ(read.At("A2")->value, "0042");
  EXPECT_EQ(read.At("B2")->type, "n");
  EXPECT_DOUBLE_EQ(read.At("B2")->Number(), static_cast<double>(72.35f));
  EXPECT_EQ(read.At("C2"), nullptr);
  ASSERT_NE(read.At("D2"), nullptr);
  EXPECT_EQ(read.At("D2")->type, "");
  EXPECT_EQ(read.At("D2")->numberFormat, "#0.00");
  EXPECT_EQ(read.At("E2")->value, "-3");
}

struct FormulaCase {
  const char* formula;
  double expected;
};

TEST_F(WorkbookTest, FormulasAreStoredWithTheirComputedValues) {
  const FormulaCase cases[] = {
      {"=ROUND(A1,0)", 73},          // 72.5 halves away from zero
      {"=ROUND(A2,0)", -73},         // -72.5
      {"=ROUND(A3,0)", 0},           // an empty cell
      {"=ROUND(2.675,2)", 2.68},
      {"=ROUND(72.4999,0)", 72},
      {"=SUM(A1:A4)", 0},            // 72.5 - 72.5 + empty + text
      {"=A3+A1", 72.5},
      {"=A1*2-A2/5", 159.5},
      {"=if(SUM(A1:A1)>0,SUM(A1:A1),0)", 72.5},
      {"=IF(A2>0,A2,0)", 0},
      {"=IF(A2<=-72.5,1,2)", 1},
      {"=(1+2)*3", 9},
      {"=-A1+$A$1", 0},
  };
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  int row = 1;
  for (const FormulaCase& c : cases) sheet.SetFormula(row++, 2, c.formula);
  // The cells named are written after the formulas.
  sheet.SetNumber(1, 1, 72.5);
  sheet.SetNumber(2, 1, -72.5);
  sheet.SetText(4, 1, "metin");
  row = 1;
  for (const FormulaCase& c : cases) {
    const auto value = sheet.Value(row++, 2);
    EXPECT_EQ(value.kind, reports::CellValue::Kind::Number) << c.formula;
    EXPECT_DOUBLE_EQ(value.number, c.expected) << c.formula;
  }
  const auto read = SavedAndRead(workbook).sheets[0];
  EXPECT_EQ(read.At("B1")->formula, "ROUND(A1,0)");
  EXPECT_EQ(read.At("B9")->formula, "IF(SUM(A1:A1)>0,SUM(A1:A1),0)");
  row = 1;
  for (const FormulaCase& c : cases) {
    const auto* cell = read.At(row++, 2);
    ASSERT_NE(cell, nullptr) << c.formula;
    EXPECT_EQ(cell->type, "f");
    EXPECT_DOUBLE_EQ(cell->Number(), c.expected) << c.formula;
  }
}

TEST_F(WorkbookTest, AFormulaWithoutAValueIsRefused) {
  for (const char* formula : {"=1/A2", "=A1+1", "=-A1", "=SUM(A1:A3)+B1", "=NOSUCH(1)"}) {
    Workbook workbook({"S"});
    auto& sheet = workbook.SheetAt(0);
    sheet.SetText(1, 1, "metin");
    sheet.SetFormula(1, 2, "=B1");  // refers to itself
    sheet.SetFormula(3, 1, formula);
    EXPECT_THROW(sheet.Value(3, 1), reports::FormulaError) << formula;
    EXPECT_THROW(workbook.Save(folder / "refused.xlsx"), reports::FormulaError);
    EXPECT_FALSE(std::filesystem::exists(folder / "refused.xlsx"));
  }
}

TEST_F(WorkbookTest, StylesBecomeOneFormatPerCombination) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  const CellStyle money = reports::NumberFormat("#0.00");
  const CellStyle summary{"#0.00", WindowsRgb(194, 214, 154), 14};
  const CellStyle mark = reports::Fill(WindowsRgb(242, 221, 220));
  for (int row = 1; row <= 50; ++row) {
    sheet.SetNumber(row, 1, row, money);
    sheet.SetFormula(row, 2, "A" + std::to_string(row), summary);
    sheet.SetText(row, 3, "Baraj Altı", mark);
  }
  sheet.SetNumber(51, 1, 0, reports::NumberFormat("###"));
  sheet.SetNumber(52, 1, 0, reports::NumberFormat("0.00"));
  EXPECT_EQ(workbook.StyleCount(), 5);
  const auto read = SavedAndRead(workbook);
  const auto& s = read.sheets[0];
  EXPECT_EQ(read.formatCount, 6);
  EXPECT_EQ(s.At("A7")->numberFormat, "#0.00");
  EXPECT_EQ(s.At("B7")->fill, "C2D69A");
  EXPECT_EQ(s.At("B7")->fontSize, 14);
  EXPECT_EQ(s.At("C7")->fill, "F2DDDC");
  EXPECT_EQ(s.At("C7")->numberFormat, "General");
  EXPECT_EQ(s.At("A51")->numberFormat, "###");
  EXPECT_EQ(s.At("A52")->numberFormat, "0.00");
}

TEST_F(WorkbookTest, WidthsOneEntryPerColumnTheLaterWins) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  sheet.SetColumnWidth(1, 3.57);
  sheet.SetColumnWidths(4, 8, 3.29);
  sheet.SetColumnWidth(6, 20);
  sheet.SetColumnWidth(1, 10.29);
  const auto read = SavedAndRead(workbook).sheets[0];
  EXPECT_NEAR(read.widths.at(1), 10.29, 0.01);
  EXPECT_EQ(read.widths.count(2), 0u);
  EXPECT_NEAR(read.widths.at(4), 3.29, 0.01);
  EXPECT_NEAR(read.widths.at(5), 3.29, 0.01);
  EXPECT_NEAR(read.widths.at(6), 20, 0.01);
  EXPECT_NEAR(read.widths.at(8), 3.29, 0.01);
}

TEST_F(WorkbookTest, ABmpIsEmbeddedAsAPictureOfTheGivenSize) {
  const auto bmp = folder / "logo.bmp";
  WriteEightBitBmp(bmp);
  auto picture = reports::ReadPictureAsPng(bmp);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 2);
  Workbook workbook({"S"});
  workbook.SheetAt(0).PlacePicture(1, 1, 17, 17, 100, 100, picture->png, picture->width, picture->height);
  const auto read = SavedAndRead(workbook).sheets[0];
  ASSERT_EQ(read.pictures.size(), 1u);
  const auto& p = read.pictures[0];
  EXPECT_EQ(p.row, 1);
  EXPECT_EQ(p.column, 1);
  EXPECT_EQ(p.xOffset, 17);
  EXPECT_EQ(p.yOffset, 17);
  EXPECT_EQ(p.width, 100);
  EXPECT_EQ(p.height, 100);
  EXPECT_FALSE(p.linked);
  EXPECT_GT(p.embeddedBytes, 0u);
}

TEST_F(WorkbookTest, AFileThatIsNoPictureGivesNone) {
  std::ofstream(folder / "logo.bmp") << "BM but no picture";
  EXPECT_FALSE(reports::ReadPictureAsPng(folder / "logo.bmp"));
  EXPECT_FALSE(reports::ReadPictureAsPng(folder / "missing.bmp"));
}

TEST_F(WorkbookTest, ASaveIntoAFolderThatCannotBeWrittenSaysWhereAndWhy) {
  const auto locked = folder / "kilitli";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Workbook workbook({"S"});
  workbook.SheetAt(0).SetText(1, 1, "x");
  try {
    workbook.Save(locked / "out.xlsx");
    if (::geteuid() != 0) ADD_FAILURE() << "saved into a read-only folder";
  } catch (const reports::WorkbookError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind(reports::kWorkbookNotWrittenMessage, 0), 0u) << message;
    EXPECT_NE(message.find((locked / "out.xlsx").string()), std::string::npos) << message;
    EXPECT_NE(message.find('\r'), std::string::npos) << message;
  }
  EXPECT_THROW(workbook.Save(folder / "yok" / "out.xlsx"), reports::WorkbookError);
}

TEST(ColumnLettersTest, NamesOfColumns) {
  const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
                                               {104, "CZ"}, {156, "EZ"}, {338, "LZ"}, {702, "ZZ"},
                                               {703, "AAA"}, {16384, "XFD"}};
  for (const auto& [column, letters] : cases) {
    EXPECT_EQ(reports::ColumnLetters(column), letters) << column;
    EXPECT_EQ(reports::ColumnNumber(letters), column) << letters;
  }
  EXPECT_EQ(reports::ColumnLetters(0), "");
  EXPECT_EQ(reports::CellName(9, 5), "E9");
}

}  // namespace
