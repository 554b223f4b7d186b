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

// Tests check the file as the reader sees it, so what counts is what Save stored. gtest builds a
// new fixture object for each test, which gives each test its own TempFolder object.
class WorkbookTest : public ::testing::Test {
 protected:
  // The file name is fixed, so a second call within one test would write to the same path.
  // Formulas must all have values by now, since Save throws FormulaError for one that has none.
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
  // SetField takes the cell type from the value it is given: text stays a string even when it
  // looks like a number, a double becomes a number, and an empty value writes a cell only when a
  // style comes with it.
  sheet.SetField(2, 1, data::Value("0042"));
  // The float nearest 72.35 widens to about 72.3499985. The file has to carry enough digits to
  // give back that double, not a tidied 72.35.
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
  // At gives a null pointer for a cell that is not in the file, so this has to stop the test
  // before the lines below dereference it.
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
  // The inputs are A1 = 72.5, A2 = -72.5, A3 empty and A4 text. A1*2-A2/5 is 145 + 14.5 = 159.5,
  // and the AVERAGE with 10 is (72.5 + 10) / 2 = 41.25. The double 2.675 lies slightly below its
  // decimal value, so 2.68 comes out only if ROUND works on the decimal reading. An empty cell
  // counts as 0 in arithmetic, so the last case is (0 - 2) / 2 = -1.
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
      {"=AVERAGE(A1:A1,A3:A4,10)", 41.25},  // the empty and the text cell left out
      {"=ROUND(AVERAGE(A1:A2),2)", 0},
      {"=ABS(A2)", 72.5},
      {"=(A3-ABS(A3-2))/2", -1},
  };
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  int row = 1;
  // Case n goes into row n of column B, which keeps column A free for the inputs. The two later
  // loops restart at row 1 and depend on the same order.
  for (const FormulaCase& c : cases) sheet.SetFormula(row++, 2, c.formula);
  // The cells named are written after the formulas.
  sheet.SetNumber(1, 1, 72.5);
  // A3 is skipped here and must stay unset, because several cases read it as the empty cell.
  sheet.SetNumber(2, 1, -72.5);
  sheet.SetText(4, 1, "metin");
  row = 1;
  for (const FormulaCase& c : cases) {
    // The formulas were set before their inputs, so a value fixed at SetFormula would be wrong
    // here; it has to reflect the cells as they stand now.
    const auto value = sheet.Value(row++, 2);
    EXPECT_EQ(value.kind, reports::CellValue::Kind::Number) << c.formula;
    EXPECT_DOUBLE_EQ(value.number, c.expected) << c.formula;
  }
  const auto read = SavedAndRead(workbook).sheets[0];
  // The file holds the formula without its leading equals sign.
  EXPECT_EQ(read.At("B1")->formula, "ROUND(A1,0)");
  // Row 9 is the case typed with a lower-case "if"; the function name is stored in capitals.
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
  // A1 is text and A2 is empty, so 1/A2 divides by zero, the sums and signs on A1 have a text
  // operand, and AVERAGE(A1:A2) finds no number to average. SUM skips text, but the formula stands
  // in A3, so SUM(A1:A3) takes in its own cell and B1 is circular as well.
  for (const char* formula : {"=1/A2", "=A1+1", "=-A1", "=SUM(A1:A3)+B1", "=NOSUCH(1)", "=AVERAGE(A1:A2)", "=ABS(A1)"}) {
    Workbook workbook({"S"});
    auto& sheet = workbook.SheetAt(0);
    sheet.SetText(1, 1, "metin");
    sheet.SetFormula(1, 2, "=B1");  // refers to itself
    sheet.SetFormula(3, 1, formula);
    EXPECT_THROW(sheet.Value(3, 1), reports::FormulaError) << formula;
    EXPECT_THROW(workbook.Save(folder / "refused.xlsx"), reports::FormulaError);
    // A refused save must leave nothing at the target path. The name is the same in every round,
    // so a file left by one formula would also show up in the next.
    EXPECT_FALSE(std::filesystem::exists(folder / "refused.xlsx"));
  }
}

TEST_F(WorkbookTest, StylesBecomeOneFormatPerCombination) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  const CellStyle money = reports::NumberFormat("#0.00");
  // The three parts are number format, fill and font size, as the checks on B7 below show.
  const CellStyle summary{"#0.00", WindowsRgb(194, 214, 154), 14};
  const CellStyle mark = reports::Fill(WindowsRgb(242, 221, 220));
  for (int row = 1; row <= 50; ++row) {
    sheet.SetNumber(row, 1, row, money);
    // The leading equals sign is optional: this formula is given without one.
    sheet.SetFormula(row, 2, "A" + std::to_string(row), summary);
    sheet.SetText(row, 3, "Baraj Altı", mark);
  }
  sheet.SetNumber(51, 1, 0, reports::NumberFormat("###"));
  sheet.SetNumber(52, 1, 0, reports::NumberFormat("0.00"));
  // 152 cells share five styles: money, summary, mark, "###" and "0.00". The file counts six
  // formats because the default one is added.
  EXPECT_EQ(workbook.StyleCount(), 5);
  const auto read = SavedAndRead(workbook);
  const auto& s = read.sheets[0];
  EXPECT_EQ(read.formatCount, 6);
  EXPECT_EQ(s.At("A7")->numberFormat, "#0.00");
  // The reader gives the fill as hex in the order red, green, blue: 194, 214, 154 is C2, D6, 9A.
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
  // Column 6 lies inside the range 4 to 8 set just before. Only its own width may change, so 5 and
  // 8 are checked as neighbours that keep 3.29.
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
  // The picture is 2 pixels wide but is to be shown at 100 by 100, so the size read back must come
  // from the size asked for, not from the pixels.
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
  // The temporary stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before it is read. It starts with the BMP signature, so looking at the first two
  // bytes alone would not turn it down.
  std::ofstream(folder / "logo.bmp") << "BM but no picture";
  EXPECT_FALSE(reports::ReadPictureAsPng(folder / "logo.bmp"));
  EXPECT_FALSE(reports::ReadPictureAsPng(folder / "missing.bmp"));
}

TEST_F(WorkbookTest, ASaveIntoAFolderThatCannotBeWrittenSaysWhereAndWhy) {
  const auto locked = folder / "kilitli";
  std::filesystem::create_directory(locked);
  // This replaces all permission bits. Read and search stay, so the folder can still be entered,
  // but no file can be created in it.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Workbook workbook({"S"});
  workbook.SheetAt(0).SetText(1, 1, "x");
  try {
    workbook.Save(locked / "out.xlsx");
    // Root is not bound by the permission bits, so for root a save that succeeds here is no
    // failure.
    if (::geteuid() != 0) ADD_FAILURE() << "saved into a read-only folder";
  } catch (const reports::WorkbookError& e) {
    const std::string message = e.what();
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the fixed text. The path follows, then a carriage return ahead of the reason.
    EXPECT_EQ(message.rfind(reports::kWorkbookNotWrittenMessage, 0), 0u) << message;
    EXPECT_NE(message.find((locked / "out.xlsx").string()), std::string::npos) << message;
    EXPECT_NE(message.find('\r'), std::string::npos) << message;
  }
  // The parent folder "yok" does not exist, and Save must report that rather than create it. This
  // check holds for root too.
  EXPECT_THROW(workbook.Save(folder / "yok" / "out.xlsx"), reports::WorkbookError);
}

TEST_F(WorkbookTest, FontSizeAndBordersOverARectangleKeepValuesAndOtherStyles) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  sheet.SetNumber(1, 1, 7);
  sheet.SetNumber(1, 2, 2.5, reports::NumberFormat("0.00"));
  sheet.SetText(2, 2, "Ad", reports::Fill(WindowsRgb(242, 221, 220)));
  sheet.SetFormula(3, 3, "=A1+B1", reports::NumberFormat("0.00"));
  sheet.SetNumber(1, 5, 1);  // outside the rectangle
  // A rectangle is first row, first column, last row, last column, so this one is A1:C3 and the
  // next is B1:B4. They overlap in B1:B3, where each call must keep what the other set.
  sheet.SetFontSize({1, 1, 3, 3}, 9);
  sheet.AddBorders({1, 2, 4, 2}, reports::kBorderLeft);  // one column down past the written rows
  const int stylesBefore = workbook.StyleCount();
  sheet.SetFontSize({1, 1, 3, 3}, 9);  // the same again makes no new format
  EXPECT_EQ(workbook.StyleCount(), stylesBefore);
  const auto read = SavedAndRead(workbook);
  const auto& s = read.sheets[0];
  EXPECT_EQ(s.At("A1")->value, "7");
  EXPECT_EQ(s.At("A1")->fontSize, 9);
  EXPECT_EQ(s.At("A1")->borders, "");
  EXPECT_EQ(s.At("B1")->numberFormat, "0.00");
  EXPECT_EQ(s.At("B1")->fontSize, 9);
  EXPECT_EQ(s.At("B1")->borders, "L");
  EXPECT_EQ(s.At("B2")->fill, "F2DDDC");
  EXPECT_EQ(s.At("B2")->borders, "L");
  // 7 + 2.5 = 9.5: restyling the cell leaves its formula and value in place.
  EXPECT_EQ(s.At("C3")->value, "9.5");
  EXPECT_EQ(s.At("C3")->fontSize, 9);
  // Empty cells of the rectangle become styled blanks.
  ASSERT_NE(s.At("A3"), nullptr);
  EXPECT_EQ(s.At("A3")->type, "");
  EXPECT_EQ(s.At("A3")->fontSize, 9);
  ASSERT_NE(s.At("B4"), nullptr);
  EXPECT_EQ(s.At("B4")->borders, "L");
  // B4 lies below the font rectangle, so it has the border but keeps the default size of 11.
  EXPECT_EQ(s.At("B4")->fontSize, 11);
  EXPECT_EQ(s.At("C4"), nullptr);
  EXPECT_EQ(s.At("E1")->fontSize, 11);
  // One format per distinct combination: the default, A1 (size), B1 (0.00, size, left), A2/A3
  // blanks (size) share A1's, B2 (fill, size, left), C3 (0.00, size), B3 (size, left), B4 (left).
  EXPECT_EQ(read.formatCount, 7);
}

TEST_F(WorkbookTest, AllFourSidesMarginsAndPageBreaks) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  sheet.SetText(1, 1, "Başlık");
  sheet.AddBorders({2, 1, 3, 2}, reports::kBorderAllSides);
  sheet.AddPageBreakBefore(10);
  // Added after 10 but read back before it: the breaks are stored in row order, whatever the order
  // of the calls.
  sheet.AddPageBreakBefore(4);
  sheet.AddPageBreakBefore(10);  // once
  sheet.AddPageBreakBefore(1);   // nothing stands above the first row
  // 8.0 / 72 is 0.1111..., which the reader shows to six digits. The four margins are read back in
  // the order they are passed.
  sheet.SetMargins(0.25, 8.0 / 72, 0.375, 0.375);
  // Four calls leave two breaks: the repeated 10 and the one before row 1 do not count.
  EXPECT_EQ(sheet.PageBreakCount(), 2);
  const auto s = SavedAndRead(workbook).sheets[0];
  EXPECT_EQ(s.At("A1")->borders, "");
  EXPECT_EQ(s.At("A2")->borders, "LRTB");
  EXPECT_EQ(s.At("B3")->borders, "LRTB");
  EXPECT_EQ(s.pageBreaks, (std::vector<int>{4, 10}));
  EXPECT_EQ(s.margins, "0.25 0.111111 0.375 0.375");
}

TEST_F(WorkbookTest, PastTheLimitTheFirstPageBreaksAreWritten) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  // Breaks go before rows 3, 6, 9 and so on, five more than a file may hold. The sheet keeps and
  // counts them all; the cut is made on saving, so the last one written is before row 3 *
  // kMaxPageBreaks.
  for (int k = 1; k <= reports::kMaxPageBreaks + 5; ++k) sheet.AddPageBreakBefore(3 * k);
  EXPECT_EQ(sheet.PageBreakCount(), reports::kMaxPageBreaks + 5);
  const auto s = SavedAndRead(workbook).sheets[0];
  ASSERT_EQ(s.pageBreaks.size(), static_cast<size_t>(reports::kMaxPageBreaks));
  EXPECT_EQ(s.pageBreaks.back(), 3 * reports::kMaxPageBreaks);
}

TEST_F(WorkbookTest, HiddenColumnsKeepWidthCellsAndFormulas) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  sheet.SetColumnWidths(4, 6, 3.29);
  // Column 5 lies in the middle of a range that shares one width. Hiding it must not hide 4 and 6
  // or lose any of the three widths.
  sheet.SetColumnsHidden(5, 5);
  sheet.SetColumnsHidden(8, 9);  // no width of their own
  sheet.SetNumber(1, 5, 2);
  sheet.SetFormula(2, 5, "=E1*2");
  const auto s = SavedAndRead(workbook).sheets[0];
  EXPECT_EQ(s.hiddenColumns, (std::set<int>{5, 8, 9}));
  EXPECT_NEAR(s.widths.at(4), 3.29, 0.01);
  EXPECT_NEAR(s.widths.at(5), 3.29, 0.01);
  EXPECT_NEAR(s.widths.at(6), 3.29, 0.01);
  EXPECT_EQ(s.widths.count(7), 0u);
  EXPECT_EQ(s.At("E1")->value, "2");
  EXPECT_EQ(s.At("E2")->formula, "E1*2");
  // 2 * 2 = 4: a formula in a hidden column is computed and stored like any other.
  EXPECT_EQ(s.At("E2")->value, "4");
  EXPECT_TRUE(sheet.IsColumnHidden(5));
  EXPECT_FALSE(sheet.IsColumnHidden(6));
}

TEST_F(WorkbookTest, CentredColumnsTakeCellsWrittenBeforeAndAfter) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  sheet.SetNumber(2, 4, 1, reports::NumberFormat("#0"));
  sheet.SetColumnWidth(4, 10);
  sheet.SetColumnsHidden(5, 5);
  // The alignment belongs to the columns, so it must reach D2, written earlier, and E3, written
  // later, while F3 just outside stays without one. It also has to sit beside the width of column
  // 4 and the hidden state of column 5.
  sheet.SetColumnsAlignment(4, 5, reports::HorizontalAlignment::Center);
  sheet.SetNumber(3, 5, 2);
  sheet.SetText(3, 6, "yanında");
  sheet.AddBorders({4, 4, 4, 4}, reports::kBorderLeft);  // an empty cell of a centred column
  const auto s = SavedAndRead(workbook).sheets[0];
  EXPECT_EQ(s.columnAlignment, (std::map<int, std::string>{{4, "center"}, {5, "center"}}));
  EXPECT_EQ(s.hiddenColumns, (std::set<int>{5}));
  EXPECT_NEAR(s.widths.at(4), 10, 0.01);
  EXPECT_EQ(s.At("D2")->alignment, "center");
  EXPECT_EQ(s.At("D2")->numberFormat, "#0");
  EXPECT_EQ(s.At("E3")->alignment, "center");
  EXPECT_EQ(s.At("F3")->alignment, "");
  // AddBorders created this blank cell, and the cell must take the alignment of its column as well
  // as the border.
  EXPECT_EQ(s.At("D4")->alignment, "center");
  EXPECT_EQ(s.At("D4")->borders, "L");
}

TEST_F(WorkbookTest, AnArrayFormulaIsStoredWithItsValue) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  sheet.SetNumber(1, 1, 1.234);
  sheet.SetNumber(2, 1, 2.345);
  sheet.SetArrayFormula(3, 1, "=ROUND(SUM(A1:A2),2)", reports::NumberFormat("0.0"));
  // 1.234 + 2.345 = 3.579, which rounds to 3.58. The "0.0" format affects only the display, so the
  // file still stores 3.58.
  EXPECT_DOUBLE_EQ(sheet.Value(3, 1).number, 3.58);
  const auto s = SavedAndRead(workbook).sheets[0];
  EXPECT_TRUE(s.At("A3")->arrayFormula);
  EXPECT_EQ(s.At("A3")->formula, "ROUND(SUM(A1:A2),2)");
  EXPECT_EQ(s.At("A3")->value, "3.58");
  EXPECT_EQ(s.At("A3")->numberFormat, "0.0");
}

TEST_F(WorkbookTest, TextThatIsNoUtf8OrTooLongStillMakesAValidFile) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  // The bytes FE and FD never occur in UTF-8, and each becomes one U+FFFD. The literal is split
  // before "e" because e is a hex digit and would otherwise be read as part of the escape.
  sheet.SetText(1, 1, std::string("Ay\xFE\xFD" "e"));  // Windows-1254 bytes
  // Replacement goes byte by byte: the two overlong bytes give two marks and the three surrogate
  // bytes give three.
  sheet.SetText(2, 1, std::string("a\xC0\xAF" "b\xED\xA0\x80"));  // overlong, surrogate
  sheet.SetText(3, 1, std::string(40000, 'x'));
  // The limit counts characters, not bytes: "ğ" takes two bytes but fits as character 32767, and
  // "ü" after it is cut. A cut by bytes would split the "ğ".
  sheet.SetText(4, 1, std::string(32766, 'y') + "ğü");
  const auto s = SavedAndRead(workbook).sheets[0];
  EXPECT_EQ(s.At("A1")->value, "Ay\uFFFD\uFFFDe");
  EXPECT_EQ(s.At("A2")->value, "a\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(s.At("A3")->value, std::string(reports::kMaxCellTextLength, 'x'));
  EXPECT_EQ(s.At("A4")->value, std::string(32766, 'y') + "ğ");
}

TEST(ColumnLettersTest, NamesOfColumns) {
  // Letters count from A = 1 with no zero digit, so the steps fall after Z and ZZ: 702 = 26 * 26 +
  // 26 is ZZ and 703 is AAA. XFD is 24 * 676 + 6 * 26 + 4 = 16384. Each pair is checked in both
  // directions.
  const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
                                               {104, "CZ"}, {156, "EZ"}, {338, "LZ"}, {702, "ZZ"},
                                               {703, "AAA"}, {16384, "XFD"}};
  for (const auto& [column, letters] : cases) {
    EXPECT_EQ(reports::ColumnLetters(column), letters) << column;
    EXPECT_EQ(reports::ColumnNumber(letters), column) << letters;
  }
  // Columns start at 1, so 0 has no letters and gives an empty string.
  EXPECT_EQ(reports::ColumnLetters(0), "");
  // The row comes first and the column second, the reverse of how the name reads: row 9, column 5
  // is E9.
  EXPECT_EQ(reports::CellName(9, 5), "E9");
}

}  // namespace
