// Chart sheets of the workbook layer read back: their place in the sheet order, names, chart
// type, title, series, value labels and legend.
#include <gtest/gtest.h>

#include "reports/workbook.h"
#include "support/temp_folder.h"
#include "support/xlsx_reader.h"

namespace {

using reports::Workbook;

// Writes the workbook to a fixed file name in the given folder and parses it again, so the checks
// see what is in the file and not the objects in memory. The caller's TempFolder has to be alive
// during the call.
xlsxtest::WorkbookData SavedAndRead(const Workbook& workbook, const TempFolder& folder) {
  const auto path = folder / "charts.xlsx";
  workbook.Save(path);
  return xlsxtest::ReadXlsx(path);
}

// Takes the sheet names in file order, chart sheets included, for comparison with SheetNames().
std::vector<std::string> Names(const xlsxtest::WorkbookData& workbook) {
  std::vector<std::string> names;
  for (const auto& sheet : workbook.sheets) names.push_back(sheet.name);
  return names;
}

TEST(ChartSheetTest, ChartSheetsStandWhereTheyAreAddedNamedInTheOrderMade) {
  Workbook workbook({"A", "B", "C", "D", "E"});
  // B1 of each worksheet gets its own index, which later shows that the data stayed with its
  // sheet: C must read back 2.
  for (int k = 0; k < 5; ++k) workbook.SheetAt(k).SetNumber(1, 2, k);
  // Each new chart before the first sheet, as a chart added before the active one.
  reports::ChartSheet& first = workbook.AddChartSheet(0);
  first.SetSourceByRows(workbook.SheetAt(0), {1, 2, 1, 2});
  reports::ChartSheet& second = workbook.AddChartSheet(0);
  second.SetSourceByRows(workbook.SheetAt(2), {1, 2, 1, 2});
  // The position counts chart sheets too. After two inserts at 0 the order is Grafik2, Grafik1, A,
  // B, C, D, E, so position 4 falls between B and C.
  reports::ChartSheet& middle = workbook.AddChartSheet(4);
  middle.SetSourceByRows(workbook.SheetAt(3), {1, 2, 1, 2});
  EXPECT_EQ(first.Name(), "Grafik1");
  EXPECT_EQ(second.Name(), "Grafik2");
  EXPECT_EQ(middle.Name(), "Grafik3");
  const std::vector<std::string> order = {"Grafik2", "Grafik1", "A", "B", "Grafik3", "C", "D", "E"};
  EXPECT_EQ(workbook.SheetNames(), order);
  // The worksheets keep their numbers among themselves.
  EXPECT_EQ(workbook.SheetCount(), 5);
  // SheetAt skips chart sheets: C is worksheet 2 although it stands at position 5 of the whole
  // order.
  EXPECT_EQ(workbook.SheetAt(2).Name(), "C");

  TempFolder folder;
  const auto read = SavedAndRead(workbook, folder);
  EXPECT_EQ(Names(read), order);
  // The active sheet is the first in the file, here a chart sheet and not worksheet A.
  EXPECT_EQ(read.activeSheet, 0);
  EXPECT_TRUE(read.sheets[0].chartSheet);
  EXPECT_FALSE(read.sheets[2].chartSheet);
  EXPECT_EQ(read.Sheet("C").At("B1")->value, "2");
}

TEST(ChartSheetTest, AColumnChartPlottedByRowsWithLabelsOnChosenSeriesAndNoLegend) {
  Workbook workbook({"A", "Ders Listesi"});
  auto& sheet = workbook.SheetAt(0);
  for (int r = 18; r <= 20; ++r) sheet.SetNumber(r, 2, 0.1 * r);
  reports::ChartSheet& chart = workbook.AddChartSheet(0);
  chart.SetTitle("A Kitapçığı Madde Korelasyon Analizi");
  // The rectangle is first row, first column, last row, last column: B18 to B20, three rows of one
  // cell and so three series.
  chart.SetSourceByRows(sheet, {18, 2, 20, 2});
  // Series are numbered from 1 here but from 0 in SeriesList(), so this call sets the labels of
  // SeriesList()[0].
  chart.ShowValueLabels(1);
  // A number past the last series is ignored without an exception, and no other series gets
  // labels.
  chart.ShowValueLabels(9);  // no such series
  chart.SetLegend(false);
  // The corners in either order; a rectangle makes one series per row; a quoted sheet name.
  reports::ChartSheet& other = workbook.AddChartSheet(3);
  // Corners (6,3) and (5,2) are put in order as B5:C6, giving the series B5:C5 and B6:C6. The
  // space in the sheet name is what calls for the quotes in the references.
  other.SetSourceByRows(workbook.SheetAt(1), {6, 3, 5, 2});
  ASSERT_EQ(chart.SeriesList().size(), 3u);
  EXPECT_TRUE(chart.SeriesList()[0].valueLabels);
  EXPECT_FALSE(chart.SeriesList()[1].valueLabels);

  TempFolder folder;
  const auto read = SavedAndRead(workbook, folder);
  const std::string dump = xlsxtest::Dump(read);
  // The expected text runs on to "sheet A", so it also proves that there is no fourth series and
  // that the chart stands right before its data sheet.
  EXPECT_NE(dump.find("chartsheet Grafik1\n"
                      "chart column clustered title \"A Kitapçığı Madde Korelasyon Analizi\" no legend\n"
                      "series A!$B$18 labels\n"
                      "series A!$B$19\n"
                      "series A!$B$20\n"
                      "sheet A\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("chartsheet Grafik2\n"
                      "chart column clustered title \"\" legend\n"
                      "series 'Ders Listesi'!$B$5:$C$5\n"
                      "series 'Ders Listesi'!$B$6:$C$6\n"),
            std::string::npos)
      << dump;
}

TEST(ChartSheetTest, AChartSheetWithoutASourceIsNotWritten) {
  Workbook workbook({"A"});
  workbook.AddChartSheet(0);
  TempFolder folder;
  // A chart sheet may exist without a source in memory; the missing source is reported when
  // saving. The next check makes sure that the failed save leaves no file behind.
  EXPECT_THROW(workbook.Save(folder / "empty.xlsx"), reports::WorkbookError);
  EXPECT_FALSE(std::filesystem::exists(folder / "empty.xlsx"));
}

}  // namespace
