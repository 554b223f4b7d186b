// The evaluator's statistics and error values against the figures a spreadsheet gives, the
// stand-in of an error result in the file, and the refusal of an error outside a marked formula.
#include <gtest/gtest.h>

#include "reports/workbook.h"
#include "support/temp_folder.h"
#include "support/xlsx_reader.h"

namespace {

using reports::CellValue;
using reports::Workbook;

struct Case {
  const char* formula;
  double number;            // when `error` is null
  const char* error = nullptr;
};

// A1 1, A2 2, A3 4, A4 text, A5 empty, A6 0.75; B1 =1/0 marked for errors.
void FillCells(reports::Sheet& sheet) {
  sheet.SetNumber(1, 1, 1);
  sheet.SetNumber(2, 1, 2);
  sheet.SetNumber(3, 1, 4);
  sheet.SetText(4, 1, "metin");
  sheet.SetNumber(6, 1, 0.75);
  sheet.SetFormulaAllowingError(1, 2, "=1/0");
}

TEST(FormulaTest, StatisticsAndErrorValuesAsTheSpreadsheetGivesThem) {
  const Case cases[] = {
      {"=STDEV(A1:A3)", 1.5275252316519468},
      {"=STDEV(A1:A6)", 1.4772581584363198},  // 1, 2, 4, 0.75: text and empty left out
      {"=STDEV(1,2,3,4)", 1.2909944487358056},
      {"=STDEV(A1,A2)", 0.7071067811865476},
      {"=STDEV(A2,A2,A2)", 0},
      {"=STDEV(A1)", 0, "#DIV/0!"},
      {"=STDEV(A4:A5)", 0, "#DIV/0!"},
      {"=SQRT(16)", 4},
      {"=SQRT(A6)", 0.8660254037844386},
      {"=SQRT(A5)", 0},
      {"=SQRT(-1)", 0, "#NUM!"},
      {"=SQRT(A4)", 0, "#VALUE!"},
      {"=Average(A1:A3)", 2.3333333333333335},
      {"=AVERAGE(A4:A5)", 0, "#DIV/0!"},
      {"=1/0", 0, "#DIV/0!"},
      {"=A1/A5", 0, "#DIV/0!"},
      {"=A1+A4", 0, "#VALUE!"},
      // An error goes on through arithmetic and every function; the first one met wins.
      {"=1+1/0", 0, "#DIV/0!"},
      {"=-SQRT(-1)", 0, "#NUM!"},
      {"=SQRT(-1)+1/0", 0, "#NUM!"},
      {"=B1*2", 0, "#DIV/0!"},
      {"=SUM(A1:B1)", 0, "#DIV/0!"},
      {"=SUM(A1,1/0)", 0, "#DIV/0!"},
      {"=AVERAGE(B1,A1)", 0, "#DIV/0!"},
      {"=STDEV(A1:A3,SQRT(-2))", 0, "#NUM!"},
      {"=ABS(SQRT(-4))", 0, "#NUM!"},
      {"=ROUND(B1,2)", 0, "#DIV/0!"},
      {"=IF(B1>1,1,2)", 0, "#DIV/0!"},
      {"=B1=B1", 0, "#DIV/0!"},
      {"=IF(A1=1,SQRT(-1),1)", 0, "#NUM!"},
      // The branch not taken is not computed.
      {"=IF(A1>0,2,1/0)", 2},
      {"=IF(A1<0,SQRT(-1),A3)", 4},
      // The point-biserial correlation of the item-total workbook.
      {"=((A3-A2)/A1)*SQRT((A6/(1-A6)))", 3.4641016151377544},
      {"=((A3-A2)/A1)*SQRT((A1/(1-A1)))", 0, "#DIV/0!"},
  };
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  FillCells(sheet);
  int row = 1;
  for (const Case& c : cases) sheet.SetFormulaAllowingError(row++, 3, c.formula);
  row = 1;
  for (const Case& c : cases) {
    const CellValue value = sheet.Value(row++, 3);
    if (c.error) {
      EXPECT_EQ(value.kind, CellValue::Kind::Error) << c.formula;
      EXPECT_EQ(value.text, c.error) << c.formula;
    } else {
      EXPECT_EQ(value.kind, CellValue::Kind::Number) << c.formula;
      EXPECT_NEAR(value.number, c.number, 1e-15) << c.formula;
    }
  }
  TempFolder folder;
  workbook.Save(folder / "errors.xlsx");
  const auto read = xlsxtest::ReadXlsx(folder / "errors.xlsx").sheets[0];
  EXPECT_EQ(read.At("C13")->formula, "AVERAGE(A1:A3)");
  row = 1;
  for (const Case& c : cases) {
    const xlsxtest::Cell* cell = read.At(row++, 3);
    ASSERT_NE(cell, nullptr) << c.formula;
    EXPECT_EQ(cell->type, "f") << c.formula;
    EXPECT_EQ(cell->errorResult, c.error != nullptr) << c.formula;
    if (c.error) EXPECT_EQ(cell->value, c.error) << c.formula;
    else EXPECT_NEAR(cell->Number(), c.number, 1e-14) << c.formula;
  }
}

TEST(FormulaTest, AnErrorOutsideAMarkedFormulaIsRefused) {
  for (const char* formula : {"=1/0", "=STDEV(A1)", "=SQRT(-1)", "=B1+1", "=SUM(B1:B2)", "=AVERAGE(A4:A5)"}) {
    Workbook workbook({"S"});
    auto& sheet = workbook.SheetAt(0);
    FillCells(sheet);
    sheet.SetFormula(9, 1, formula);
    EXPECT_THROW(sheet.Value(9, 1), reports::FormulaError) << formula;
    TempFolder folder;
    EXPECT_THROW(workbook.Save(folder / "refused.xlsx"), reports::FormulaError) << formula;
    EXPECT_FALSE(std::filesystem::exists(folder / "refused.xlsx"));
  }
  // A marked formula that reads an unmarked error cell is refused as well.
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  sheet.SetFormula(1, 1, "=1/0");
  sheet.SetFormulaAllowingError(1, 2, "=A1*2");
  EXPECT_THROW(sheet.Value(1, 2), reports::FormulaError);
  // What does not parse is refused even where errors are allowed.
  sheet.SetFormulaAllowingError(2, 1, "=NOSUCH(1)");
  EXPECT_THROW(sheet.Value(2, 1), reports::FormulaError);
}

TEST(FormulaTest, AKeptValueIsComputedOnceAndAfreshAfterAWrite) {
  Workbook workbook({"S"});
  auto& sheet = workbook.SheetAt(0);
  for (int r = 1; r <= 100; ++r) {
    sheet.SetNumber(r, 1, r);
    sheet.SetFormula(r, 2, "=A" + std::to_string(r) + "*2");
  }
  sheet.SetFormula(101, 2, "=SUM(B1:B100)");
  sheet.SetFormula(102, 2, "=B101/2");
  EXPECT_EQ(sheet.Value(102, 2).number, 5050);
  EXPECT_EQ(sheet.ComputedFormulaCount(), 102u);
  // Read again, and saved: nothing computed anew.
  EXPECT_EQ(sheet.Value(101, 2).number, 10100);
  TempFolder folder;
  workbook.Save(folder / "kept.xlsx");
  EXPECT_EQ(sheet.ComputedFormulaCount(), 102u);
  // Writes no kept value read: nothing computed anew.
  sheet.SetNumber(105, 1, 7);
  sheet.SetText(1, 3, "yanında");
  EXPECT_EQ(sheet.Value(102, 2).number, 5050);
  EXPECT_EQ(sheet.ComputedFormulaCount(), 102u);
  // A cell read is replaced: every value computed afresh when read.
  sheet.SetNumber(1, 1, 11);
  EXPECT_EQ(sheet.Value(102, 2).number, 5060);
  EXPECT_EQ(sheet.ComputedFormulaCount(), 204u);
  // A place read while empty is written.
  sheet.SetFormula(1, 4, "=SUM(E1:E3)+1");
  EXPECT_EQ(sheet.Value(1, 4).number, 1);
  sheet.SetNumber(2, 5, 4);
  EXPECT_EQ(sheet.Value(1, 4).number, 5);
  // So is a place made a styled blank after it was read empty.
  sheet.SetFormula(2, 4, "=F1*2");
  EXPECT_EQ(sheet.Value(2, 4).number, 0);
  sheet.AddBorders({1, 6, 1, 6}, reports::kBorderLeft);
  sheet.SetNumber(1, 6, 3);
  EXPECT_EQ(sheet.Value(2, 4).number, 6);
}

}  // namespace

namespace {

// Halves away from zero at the figure the spreadsheet shows, near a half and away from one.
TEST(FormulaTest, RoundHalvesAwayFromZeroAtTheShownFigure) {
  struct RoundCase {
    double value;
    int digits;
    double expected;
  };
  const RoundCase cases[] = {
      {72.5, 0, 73},        {-72.5, 0, -73},     {72.4999, 0, 72},     {2.675, 2, 2.68},  // 267.49999999999997
      {1.005, 2, 1.01},     {0.125, 2, 0.13},    {-0.0049, 2, 0},      {1234.5678, -2, 1200},
      {1e17 + 0.5, 0, 1e17}, {0.1 + 0.2, 1, 0.3}, {41.675, 2, 41.68},  {-41.675, 2, -41.68},
  };
  for (const RoundCase& c : cases)
    EXPECT_DOUBLE_EQ(reports::SpreadsheetRound(c.value, c.digits), c.expected) << c.value << " " << c.digits;
}

}  // namespace
