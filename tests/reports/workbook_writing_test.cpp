// How Save hands a workbook to the file: row by row (the writer holding one row, each text in its
// cell) the file reads back as the writer holding the whole workbook writes it; a temporary file
// that cannot be made is a Turkish WorkbookError.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "reports/picture.h"
#include "reports/workbook.h"
#include "support/temp_folder.h"
#include "support/xlsx_reader.h"
#include "test_pictures.h"

namespace {

using reports::CellStyle;
using reports::Workbook;

// Everything the layer writes, with cells set out of their order, replaced, restyled and shared.
Workbook WorkbookOfEverything(const TempFolder& folder) {
  Workbook workbook({"Liste", "Uzun"});
  auto& sheet = workbook.SheetAt(0);
  sheet.SetNumber(5, 1, 5);  // a later row first
  sheet.SetText(1, 1, "Başlık", reports::Fill(reports::WindowsRgb(242, 221, 220)));
  sheet.SetText(1, 2, " kenarları boş ");
  sheet.SetText(1, 3, std::string("denetim\x01karakteri"));
  sheet.SetText(1, 4, std::string("Ay\xFE"));  // no UTF-8
  sheet.SetNumber(2, 1, 1.5, reports::NumberFormat("#0.00"));
  sheet.SetNumber(2, 2, 7);
  sheet.SetText(2, 2, "yerine");  // replaces the number
  sheet.SetBlank(2, 3, reports::NumberFormat("0.0"));
  sheet.SetFormula(3, 1, "=SUM(A1:A2)+A5", reports::NumberFormat("0.00"));
  sheet.SetFormula(3, 2, "=if(A2>1,\"evet\",\"hayır\")");
  sheet.SetFormulaAllowingError(3, 3, "=A2/0");
  sheet.SetArrayFormula(3, 4, "=ROUND(AVERAGE(A2:A5),2)", reports::NumberFormat("0.0"));
  sheet.SetFontSize({1, 1, 6, 4}, 9);
  sheet.AddBorders({2, 1, 4, 2}, reports::kBorderLeft | reports::kBorderBottom);
  sheet.SetColumnWidth(1, 3.57);
  sheet.SetColumnWidths(2, 3, 12.5);
  sheet.SetColumnsHidden(3, 3);
  sheet.SetColumnsHidden(7, 8);
  sheet.SetColumnsAlignment(4, 5, reports::HorizontalAlignment::Center);
  sheet.SetText(6, 5, "ortada");
  sheet.AddPageBreakBefore(4);
  sheet.AddPageBreakBefore(6);
  sheet.SetMargins(0.25, 0.3, 0.375, 0.4);
  WriteEightBitBmp(folder / "logo.bmp");
  const auto picture = reports::ReadPictureAsPng(folder / "logo.bmp");
  sheet.PlacePicture(1, 1, 17, 17, 100, 100, picture->png, picture->width, picture->height);

  // Enough rows for the writer to hand many of them on, each with texts shared across rows.
  auto& rows = workbook.SheetAt(1);
  for (int r = 300; r >= 1; --r)
    for (int c = 1; c <= 20; ++c) {
      if ((r + c) % 3 == 0) rows.SetText(r, c, std::string(1, static_cast<char>('A' + (r * c) % 5)));
      else if ((r + c) % 3 == 1) rows.SetNumber(r, c, r * 0.25 + c);
      else rows.SetFormula(r, c, "=" + std::to_string(r) + "*" + std::to_string(c));
    }
  reports::ChartSheet& chart = workbook.AddChartSheet(0);
  chart.SetTitle("Sütunlar");
  chart.SetSourceByRows(sheet, {2, 1, 3, 1});
  chart.ShowValueLabels(1);
  chart.SetLegend(false);
  return workbook;
}

TEST(WorkbookWritingTest, WrittenRowByRowTheFileReadsBackAsWrittenWhole) {
  TempFolder folder;
  const Workbook workbook = WorkbookOfEverything(folder);
  workbook.Save(folder / "satir.xlsx");
  workbook.Save(folder / "butun.xlsx", Workbook::Writing::HeldWhole);
  const auto rowByRow = xlsxtest::ReadXlsx(folder / "satir.xlsx");
  const auto whole = xlsxtest::ReadXlsx(folder / "butun.xlsx");
  EXPECT_FALSE(rowByRow.sharedStringTable);
  EXPECT_TRUE(whole.sharedStringTable);
  EXPECT_EQ(xlsxtest::FullDump(rowByRow), xlsxtest::FullDump(whole));
  // What the comparison rests on is there.
  const auto& sheet = rowByRow.Sheet("Liste");
  EXPECT_EQ(sheet.At("B1")->value, " kenarları boş ");
  EXPECT_EQ(sheet.At("C1")->value, "denetim_x0001_karakteri");  // as the file escapes it
  EXPECT_EQ(sheet.At("B2")->value, "yerine");
  EXPECT_EQ(sheet.At("B3")->value, "evet");
  EXPECT_TRUE(sheet.At("C3")->errorResult);
  EXPECT_TRUE(sheet.At("D3")->arrayFormula);
  EXPECT_EQ(sheet.pictures.size(), 1u);
  EXPECT_EQ(sheet.pageBreaks, (std::vector<int>{4, 6}));
  EXPECT_EQ(rowByRow.sheets[0].charts.size(), 1u);
  EXPECT_EQ(rowByRow.Sheet("Uzun").cells.size(), 6000u);
}

// Every new file descriptor refused while the object lives.
class NoNewFiles {
 public:
  NoNewFiles() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
  ~NoNewFiles() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
  NoNewFiles(const NoNewFiles&) = delete;
  NoNewFiles& operator=(const NoNewFiles&) = delete;

 private:
  rlimit saved_{};
};

TEST(WorkbookWritingTest, WithoutATemporaryFileTheSaveSaysWhyInTurkish) {
  TempFolder folder;
  Workbook workbook({"S"});
  workbook.SheetAt(0).SetText(1, 1, "x");
  const auto path = folder / "out.xlsx";
  std::string message;
  {
    NoNewFiles limit;
    try {
      workbook.Save(path);
    } catch (const reports::WorkbookError& e) {
      message = e.what();
    }
  }
  EXPECT_EQ(message, std::string(reports::kWorkbookNotWrittenMessage) + path.string() +
                         "\rgeçici dosya oluşturulamadı: aynı anda açık dosya sayısı sınıra ulaştı");
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
