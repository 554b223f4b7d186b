// The item-total correlation workbook read back: the booklet sheets with item, product, total and
// course columns, the statistic rows with their computed values and error stand-ins, the list and
// the chart sheets in the order the spreadsheet would leave them.
#include <cmath>

#include "analysis/analysis_reports.h"
#include "reports/report_fixture.h"

namespace {

using V = data::Value;

// One results row: booklet, marks, the two group counts and the correct counts of slots 1 and 2.
Student Row(const char* number, const char* name, const char* booklet, const char* marks, double first, double second,
            double rank, double slot1 = 0, double slot2 = 0) {
  Student s{number, name, {{"E_GYD", V(first)}, {"E_GKD", V(second)}, {"der_KPS", V(rank)}}, {}};
  if (booklet) s.fields["E_KT"] = V(booklet);
  if (*marks) s.fields["E_CEVSOS"] = V(marks);
  s.courses[1] = {V(slot1), V(0.0), V(0.0)};
  s.courses[2] = {V(slot2), V(0.0), V(0.0)};
  return s;
}

class CorrelationTest : public ReportTest {
 protected:
  void SetUp() override {
    analysis::RegisterAnalysisReports();
    ChooseExam({{1, 2}, {2, 1}});
    state.context.courseCount = 2;
  }
  // Booklet A: four students, question 3 right for nobody; B: two, question 1 right for both;
  // C: one student; a lower-case booklet and a roster row without one are on no sheet.
  void CreateExamResults() {
    CreateResults({
        Row("20240001", "Ali", "A", "ABc", 2, 0, 2, 2, 0),
        Row("20240002", "Berk", "A", "A c", 1, 0, 4, 1, 0),
        Row("20240003", "Cem", "A", "aBe", 1, 1, 3, 1, 1),
        Row("20240004", "Deniz", "A", "ABd", 3, 0, 1, 2, 1),
        Row("20240005", "Ece", "B", "EDC", 2, 1, 5, 2, 1),
        Row("20240006", "Fatma", "B", "E*c", 1, 0, 6, 1, 0),
        Row("20240007", "Gül", "C", "ABC", 2, 1, 7, 2, 1),
        Row("20240008", "Hakan", "b", "ABC", 2, 1, 8, 2, 1),
        Row("20240009", "İpek", nullptr, "", 0, 0, 9),
    });
  }
};

std::vector<std::string> SheetNames(const xlsxtest::WorkbookData& workbook) {
  std::vector<std::string> names;
  for (const auto& sheet : workbook.sheets) names.push_back(sheet.name);
  return names;
}

TEST_F(CorrelationTest, Golden) {
  CreateExamResults();
  AddKeys({V("ABD"), V("EDCBA"), V(), V("A"), V("XFG")});
  const auto workbook = Run("Command29");
  ASSERT_TRUE(workbook);
  ExpectGolden(*workbook, "item_total_correlation");
}

TEST_F(CorrelationTest, StatisticsOfABookletWithTheirComputedValues) {
  CreateExamResults();
  const auto workbook = Run("Command29", "Numara");
  ASSERT_TRUE(workbook);
  // Chart sheets first, the latest booklet's first; then always the five booklet sheets.
  EXPECT_EQ(SheetNames(*workbook), (std::vector<std::string>{"Grafik3", "Grafik2", "Grafik1", "A", "B", "C", "D", "E"}));
  EXPECT_EQ(workbook->activeSheet, 0);
  const auto& a = workbook->Sheet("A");
  // n = 3: items D, F, H; products E, G, I; the total J; slots 1 and 2 in K and L.
  EXPECT_EQ(Text(a, "D7"), "1");
  EXPECT_EQ(a.At("D7")->type, "s");
  EXPECT_EQ(Text(a, "H7"), "3");
  EXPECT_EQ(a.At("E7"), nullptr);
  EXPECT_EQ(Text(a, "C9"), "Ali");
  EXPECT_EQ(Text(a, "D9"), "1");
  EXPECT_EQ(a.At("E9")->formula, "D9*J9");
  EXPECT_EQ(Text(a, "E9"), "2");
  EXPECT_EQ(Text(a, "H10"), "0");  // a wrong answer in lower case
  EXPECT_EQ(Text(a, "F10"), "0");  // no answer
  EXPECT_EQ(Text(a, "D11"), "0");
  EXPECT_EQ(Text(a, "J11"), "2");  // E_GYD + E_GKD
  EXPECT_EQ(Text(a, "K11"), "1");
  EXPECT_EQ(Text(a, "L11"), "1");
  EXPECT_EQ(a.At("M11"), nullptr);
  // R = 13.
  EXPECT_EQ(a.At("J13")->formula, "AVERAGE(J9:J12)");
  EXPECT_EQ(Text(a, "J13"), "2");
  EXPECT_EQ(a.At("J14")->formula, "STDEV(J9:J12)");
  EXPECT_NEAR(a.At("J14")->Number(), 0.816496580927726, 1e-12);
  EXPECT_EQ(a.At("D13")->formula, "SUM(D9:D12)");
  EXPECT_EQ(Text(a, "D13"), "3");
  EXPECT_EQ(a.At("E13")->formula, "SUM(E9:E12)/D13");
  EXPECT_NEAR(a.At("E13")->Number(), 2, 1e-12);  // (2 + 1 + 3) / 3
  EXPECT_EQ(a.At("E13")->numberFormat, "0.00");
  EXPECT_EQ(a.At("D14")->formula, "AVERAGE(D9:D12)");
  EXPECT_EQ(Text(a, "D14"), "0.75");
  EXPECT_EQ(a.At("D15")->formula, "((E13-J13)/J14)*SQRT((D14/(1-D14)))");
  EXPECT_EQ(Text(a, "D15"), "0");
  EXPECT_EQ(a.At("D15")->numberFormat, "0.00");
  // Question 2: right for Ali, Cem and Deniz (totals 2, 2, 3).
  EXPECT_NEAR(a.At("G13")->Number(), 7.0 / 3, 1e-12);
  EXPECT_NEAR(a.At("F15")->Number(), ((7.0 / 3 - 2) / 0.816496580927726) * std::sqrt(3.0), 1e-12);
  // Nobody right: the number 0 in place of the mean total, and a correlation of 0.
  EXPECT_EQ(Text(a, "H13"), "0");
  EXPECT_EQ(a.At("I13")->type, "n");
  EXPECT_EQ(a.At("I13")->numberFormat, "0.00");
  EXPECT_EQ(Text(a, "H15"), "0");
  EXPECT_EQ(Text(a, "B15"), "Korelasyon");
  // Slots 3 and 4 are not in use: their statistics stand over empty columns.
  EXPECT_EQ(a.At("N13")->formula, "AVERAGE(N9:N12)");
  EXPECT_TRUE(a.At("N13")->errorResult);
  EXPECT_EQ(Text(a, "N13"), "#DIV/0!");
  EXPECT_EQ(Text(a, "N14"), "#DIV/0!");
  EXPECT_EQ(a.At("O13"), nullptr);
  // The list: values, not formulas.
  EXPECT_EQ(Text(a, "A18"), "1");
  EXPECT_EQ(a.At("B18")->type, "n");
  EXPECT_EQ(Text(a, "B18"), "0");
  EXPECT_EQ(a.At("B19")->Number(), a.At("F15")->Number());
  EXPECT_EQ(a.At("B19")->numberFormat, "0.00");
  EXPECT_EQ(a.At("A21"), nullptr);
  // Everyone right on B's first question: p = 1 divides by zero, in the cell and in the list.
  const auto& b = workbook->Sheet("B");
  EXPECT_EQ(Text(b, "D13"), "#DIV/0!");
  EXPECT_TRUE(b.At("D13")->errorResult);
  EXPECT_EQ(Text(b, "B16"), "#DIV/0!");
  EXPECT_EQ(b.At("B16")->type, "s");
  EXPECT_EQ(b.At("B16")->numberFormat, "0.00");
  // One student on C: no standard deviation, so no correlation at all.
  const auto& c = workbook->Sheet("C");
  EXPECT_EQ(Text(c, "J11"), "#DIV/0!");
  for (const char* cell : {"D12", "F12", "H12", "B15", "B16", "B17"}) EXPECT_EQ(Text(c, cell), "#DIV/0!") << cell;
  // Without students: the head only.
  const auto& d = workbook->Sheet("D");
  EXPECT_EQ(d.cells.rbegin()->first.first, 8);
  // The chart of A: one series per list row, labels on the first, no legend.
  const auto& chart = workbook->Sheet("Grafik1");
  ASSERT_TRUE(chart.chartSheet);
  ASSERT_EQ(chart.charts.size(), 1u);
  EXPECT_EQ(chart.charts[0].type, "column clustered");
  EXPECT_EQ(chart.charts[0].title, "A Kitapçığı Madde Korelasyon Analizi");
  EXPECT_FALSE(chart.charts[0].legend);
  ASSERT_EQ(chart.charts[0].series.size(), 3u);
  EXPECT_EQ(chart.charts[0].series[0].values, "A!$B$18");
  EXPECT_TRUE(chart.charts[0].series[0].valueLabels);
  EXPECT_EQ(chart.charts[0].series[2].values, "A!$B$20");
  EXPECT_FALSE(chart.charts[0].series[2].valueLabels);
  EXPECT_EQ(workbook->Sheet("Grafik3").charts[0].title, "C Kitapçığı Madde Korelasyon Analizi");
}

TEST_F(CorrelationTest, ChartSheetsBeforeTheBookletsThatHaveStudents) {
  CreateResults({Row("1", "Ali", "A", "AB", 1, 0, 1), Row("2", "Cem", "C", "AB", 1, 0, 2)});
  const auto workbook = Run("Command29");
  ASSERT_TRUE(workbook);
  EXPECT_EQ(SheetNames(*workbook), (std::vector<std::string>{"Grafik2", "Grafik1", "A", "B", "C", "D", "E"}));
  EXPECT_EQ(workbook->Sheet("Grafik2").charts[0].title, "C Kitapçığı Madde Korelasyon Analizi");
}

TEST_F(CorrelationTest, KeyRowMaskingAndSortOrders) {
  CreateExamResults();
  AddKeys({V("AB"), V(), V("ABC"), V("ABC"), V("ABC")});
  state.settings.maskStudentNumbers = -1;
  struct Order {
    const char* sort;
    std::vector<std::string> names;
  };
  const Order orders[] = {{"Numara", {"Ali", "Berk", "Cem", "Deniz"}},
                          {"Adı Soyadı", {"Ali", "Berk", "Cem", "Deniz"}},
                          {"Toplam Puan", {"Deniz", "Ali", "Cem", "Berk"}}};
  for (const Order& order : orders) {
    const auto workbook = Run("Command29", order.sort);
    ASSERT_TRUE(workbook) << order.sort;
    const auto& a = workbook->Sheet("A");
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(Text(a, "C" + std::to_string(9 + k)), order.names[k]) << order.sort;
      EXPECT_EQ(Text(a, "A" + std::to_string(9 + k)), std::to_string(k + 1)) << order.sort;
    }
  }
  const auto workbook = Run("Command29");
  const auto& a = workbook->Sheet("A");
  EXPECT_EQ(Text(a, "B9"), "202***04");
  // The key on row 8 over the item columns; a short key stops at its end.
  EXPECT_EQ(Text(a, "D8"), "A");
  EXPECT_EQ(Text(a, "F8"), "B");
  EXPECT_EQ(a.At("H8"), nullptr);
  EXPECT_EQ(a.At("E8"), nullptr);
  // An empty key field is 250 blanks.
  EXPECT_EQ(Text(workbook->Sheet("B"), "H8"), " ");
  EXPECT_EQ(Text(a, "A8"), "S/N");
  EXPECT_EQ(Text(a, "C8"), "Ad Soyad");
  EXPECT_NEAR(a.widths.at(1), 3.57, 0.01);
  EXPECT_NEAR(a.widths.at(3), 25.14, 0.01);
  EXPECT_NEAR(a.widths.at(4), 4.86, 0.01);
  EXPECT_NEAR(a.widths.at(9), 4.86, 0.01);
  EXPECT_EQ(a.widths.count(10), 0u);
}

TEST_F(CorrelationTest, AfterAConstantsMessageTheTotalStandsInD) {
  data::Recordset sabit = state.sinavDb.OpenTable("sabit");
  sabit.MoveFirst();
  sabit.Delete();
  apptest::AddFacultyExam(state, "0002");  // sabit holds rows, none for the exam
  CreateResults({Row("1", "Ali", "A", "AB", 1, 1, 1), Row("2", "Cem", "A", "A", 1, 0, 2)});
  const auto workbook = Run("Command29");
  ASSERT_TRUE(workbook);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNoConstantsForExamMessage});
  const auto& a = workbook->Sheet("A");
  EXPECT_EQ(a.widths.size(), 3u);
  EXPECT_EQ(a.At("D7"), nullptr);
  EXPECT_EQ(Text(a, "D9"), "2");
  EXPECT_EQ(a.At("D11")->formula, "AVERAGE(D9:D10)");
  EXPECT_EQ(a.At("D12")->formula, "STDEV(D9:D10)");
  EXPECT_EQ(Text(a, "B13"), "Korelasyon");
  EXPECT_EQ(a.At("A16"), nullptr);
  // The source "B16:B15" is the two cells B15 and B16.
  const auto& chart = workbook->Sheet("Grafik1").charts[0];
  ASSERT_EQ(chart.series.size(), 2u);
  EXPECT_EQ(chart.series[0].values, "A!$B$15");
  EXPECT_EQ(chart.series[1].values, "A!$B$16");
  EXPECT_TRUE(chart.series[0].valueLabels);
}

TEST_F(CorrelationTest, A250QuestionExamOf30CoursesNamesEveryColumn) {
  std::map<int, int> counts;
  for (int k = 1; k <= 30; ++k) counts[k] = k <= 25 ? 8 : 10;
  data::Recordset sabit = state.sinavDb.OpenTable("sabit");
  sabit.MoveFirst();
  sabit.Delete();
  ChooseExam(counts);
  state.context.courseCount = 30;
  Student student = Row("1", "Ali", "A", std::string(250, 'A').c_str(), 100, 50, 1);
  for (int k = 1; k <= 30; ++k) student.courses[k] = {V(static_cast<double>(k)), V(0.0), V(0.0)};
  CreateResults({student});
  const auto workbook = Run("Command29");
  ASSERT_TRUE(workbook);
  const auto& a = workbook->Sheet("A");
  // Question 250 in SH (502), its product in SI, the total in SJ, slot 30 in TN (534).
  EXPECT_EQ(Text(a, "SH7"), "250");
  EXPECT_EQ(Text(a, "SH9"), "1");
  EXPECT_EQ(a.At("SI9")->formula, "SH9*SJ9");
  EXPECT_EQ(Text(a, "SJ9"), "150");
  EXPECT_EQ(Text(a, "TN9"), "30");
  EXPECT_EQ(a.At("SH10")->formula, "SUM(SH9:SH9)");
  EXPECT_EQ(a.At("SI10")->formula, "SUM(SI9:SI9)/SH10");
  EXPECT_EQ(a.At("SH11")->formula, "AVERAGE(SH9:SH9)");
  EXPECT_EQ(a.At("SH12")->formula, "((SI10-SJ10)/SJ11)*SQRT((SH11/(1-SH11)))");
  EXPECT_EQ(a.At("SJ10")->formula, "AVERAGE(SJ9:SJ9)");
  EXPECT_EQ(a.At("SN11")->formula, "STDEV(SN9:SN9)");
  EXPECT_EQ(a.At("SO10"), nullptr);
  EXPECT_NEAR(a.widths.at(503), 4.86, 0.01);
  EXPECT_EQ(a.widths.count(504), 0u);
  EXPECT_EQ(Text(a, "A264"), "250");
  const auto& chart = workbook->Sheet("Grafik1").charts[0];
  ASSERT_EQ(chart.series.size(), 250u);
  EXPECT_EQ(chart.series.back().values, "A!$B$264");
}

TEST_F(CorrelationTest, StopsOnlyWithoutAnExamOrItsResults) {
  // Not evaluated: no results table.
  EXPECT_FALSE(Run("Command29"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNotEvaluatedMessage});
  CreateExamResults();
  // The ratio table holds another exam's row only: the report needs no ratio.
  SetRatios("0002", {{1, V(40.0)}});
  dialogs.messages.clear();
  EXPECT_TRUE(Run("Command29"));
  EXPECT_TRUE(dialogs.messages.empty());
  // Without the group table the exam counts as not evaluated.
  state.sinavDb.DropTable("Gruplar");
  EXPECT_FALSE(Run("Command29"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNotEvaluatedMessage});
  dialogs.messages.clear();
  state.context.currentExamNo.clear();
  EXPECT_FALSE(Run("Command29"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNoExamChosenMessage});
}

TEST_F(CorrelationTest, AResultsTableWithoutAFieldReadMakesNoWorkbook) {
  apptest::CreateResultsWithout(state.sinavDb, kExam, "E_GKD");
  reports::ReportRequest request{state, dialogs, "Toplam Puan", "27.12.2026"};
  EXPECT_THROW(reports::FindReport("Command29")->build(request), data::DbError);
}

}  // namespace
