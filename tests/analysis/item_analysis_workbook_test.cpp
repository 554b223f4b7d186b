// The question analysis workbook of the stored Frekans, read back.
#include "analysis/analysis_reports.h"
#include "reports/report_fixture.h"

namespace {

using V = data::Value;

// A Frekans row: key fields, dogru, then a..e, Bos, gecersiz and their seven percentages, Zorluk,
// Ayirici (Null where a field is left without value).
struct Stored {
  const char* booklet;
  const char* course;
  int question;
  // A Value and not a plain string, so that a row can be stored with its dogru left Null.
  V key;
  std::array<V, 7> counts;
  std::array<V, 7> percentages;
  V difficulty, discrimination;
};

// Each test writes its own rows into Frekans and builds the workbook from them, through Run for
// the whole report entry or through BuildItemAnalysisWorkbook with a request of its own where the
// progress callback matters.
class ItemAnalysisWorkbookTest : public ReportTest {
 protected:
  void SetUp() override {
    analysis::RegisterAnalysisReports();
    state.context.currentExamNo = kExam;
  }

  // Rows go in exactly in the order given, so a test can store them out of order and see the
  // workbook sort them.
  void Store(const std::vector<Stored>& rows) {
    static const char* kCounts[] = {"a", "b", "c", "d", "e", "Bos", "gecersiz"};
    static const char* kPercentages[] = {"yuzdeA", "yuzdeB", "yuzdeC", "yuzdeD", "yuzdeE", "yuzdeBos", "yuzdeG"};
    data::Recordset rs = state.sinavDb.OpenTable("Frekans");
    for (const Stored& row : rows) {
      rs.AddNew();
      rs.SetField("Kitap", V(row.booklet));
      rs.SetField("SozelSayisal", V(row.course));
      rs.SetField("SoruNo", V(row.question));
      rs.SetField("dogru", row.key);
      // One index serves the field names and the values, so both name lists must keep the order of
      // the arrays in Stored: a to e, then blank, then invalid.
      for (int f = 0; f < 7; ++f) {
        rs.SetField(kCounts[f], row.counts[static_cast<size_t>(f)]);
        rs.SetField(kPercentages[f], row.percentages[static_cast<size_t>(f)]);
      }
      rs.SetField("Zorluk", row.difficulty);
      rs.SetField("Ayirici", row.discrimination);
      rs.Update();
    }
  }

  // Eight students answering one question: counts and percentages with the key option's share.
  static Stored Question(const char* booklet, const char* course, int question, V key, std::array<V, 7> percentages) {
    // The counts are the same for every row and do not follow the percentages passed in: 4 of 8 is
    // 50 only where the shares say so. A fill case therefore depends on the shares and the key
    // alone.
    return {booklet, course, question, std::move(key), {V(4), V(2), V(1), V(1), V(0), V(0), V(0)},
            std::move(percentages), V(0.5), V(0.25)};
  }
  // Only the five options vary; the blank and invalid shares are 0.
  static std::array<V, 7> Shares(double a, double b, double c, double d, double e) {
    return {V(a), V(b), V(c), V(d), V(e), V(0), V(0)};
  }
};

// Booklet B after A; within A Fizik (questions 1 to 3) before Kimya (4, 5); the fill cases.
TEST_F(ItemAnalysisWorkbookTest, Golden) {
  Store({
      Question("B", "Fizik", 1, V("X"), Shares(1, 1, 1, 1, 1)),          // no fill whatever the shares
      Question("A", "Kimya", 5, V(), Shares(50, 25, 12.5, 12.5, 0)),      // no key: an empty framed cell
      Question("A", "Fizik", 1, V("C"), Shares(25, 12.5, 62.5, 0, 0)),    // grey G, H
      Question("A", "Fizik", 2, V("B"), Shares(50, 4.99, 25, 20.01, 0)),  // dark red row
      Question("A", "Fizik", 3, V("b"), Shares(50, 5, 25, 20, 0)),        // exactly 5: grey E, F only
      {"A", "Kimya", 4, V("A"), {V(4), V(), V(1), V(1), V(0), V(), V(0)},
       {V(40), V(), V(12.5), V(2), V(0), V(), V(0)}, V(), V()},             // Nulls keep their frame
  });
  const auto workbook = Run(analysis::kItemAnalysisEntry);
  ASSERT_TRUE(workbook);
  EXPECT_TRUE(dialogs.messages.empty());
  const xlsxtest::SheetData& sheet = workbook->Sheet("Sayfa 1");
  // A block takes two rows above its questions and one row for each question. The first starts on
  // row 2 with three questions, so the next starts on 2 + 2 + 3 = 7, and after two questions the
  // last on 7 + 2 + 2 = 11. The breaks are those two heading rows.
  EXPECT_EQ(sheet.pageBreaks, (std::vector<int>{7, 11}));
  EXPECT_EQ(Text(sheet, "A2"), "Ders: Fizik Kitapçık: A");
  EXPECT_EQ(Text(sheet, "A7"), "Ders: Kimya Kitapçık: A");
  EXPECT_EQ(Text(sheet, "A11"), "Ders: Fizik Kitapçık: B");
  EXPECT_EQ(sheet.At("A2")->borders, "");
  // R is the 18th and last column given a width, so the frame reaches the right edge of the table,
  // while the heading above has none.
  EXPECT_EQ(sheet.At("R3")->borders, "LRTB");
  ExpectGolden(*workbook, "item_analysis");
}

TEST_F(ItemAnalysisWorkbookTest, AnEmptyFrekansGivesTheDateLabelWidthsAndMarginsOnly) {
  int progressCalls = 0;
  reports::ReportRequest request{state, dialogs, "", "27.12.2026", [&](double, double) { ++progressCalls; }};
  std::optional<reports::Workbook> workbook = analysis::BuildItemAnalysisWorkbook(request);
  ASSERT_TRUE(workbook);
  workbook->Save(folder / "empty.xlsx");
  // Taken by value: the workbook read here is a temporary that ends with this statement, and a
  // reference into it would dangle.
  const xlsxtest::SheetData sheet = xlsxtest::ReadXlsx(folder / "empty.xlsx").Sheet("Sayfa 1");
  ASSERT_EQ(sheet.cells.size(), 1u);
  EXPECT_EQ(Text(sheet, "A1"), "Tarih: ");
  EXPECT_EQ(sheet.widths.size(), 18u);
  EXPECT_EQ(sheet.margins, "0.25 0.111111 0.375 0.375");
  // Without rows not even a first call with 0 of 0 is made.
  EXPECT_EQ(progressCalls, 0);
}

TEST_F(ItemAnalysisWorkbookTest, ProgressPerFrekansRow) {
  Store({Question("A", "Fizik", 1, V("A"), Shares(50, 50, 0, 0, 0)), Question("A", "Fizik", 2, V("A"), Shares(50, 50, 0, 0, 0))});
  std::vector<std::pair<double, double>> calls;
  reports::ReportRequest request{state, dialogs, "", "27.12.2026", [&](double done, double total) { calls.emplace_back(done, total); }};
  ASSERT_TRUE(analysis::BuildItemAnalysisWorkbook(request));
  // One call before the first row and one after each, so two rows give three calls.
  EXPECT_EQ(calls, (std::vector<std::pair<double, double>>{{0, 2}, {1, 2}, {2, 2}}));
}

TEST_F(ItemAnalysisWorkbookTest, StopsWithoutAnExamOrWithoutFrekans) {
  state.context.currentExamNo.clear();
  EXPECT_FALSE(Run(analysis::kItemAnalysisEntry));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNoExamChosenMessage});

  // The number has to be back, or the check for a chosen exam would answer again before the
  // missing table is noticed.
  state.context.currentExamNo = kExam;
  // Closed first, so that state holds no open recordset on the table while it is dropped.
  state.recordsets.frekansRs.Close();
  state.sinavDb.DropTable("Frekans");
  dialogs.messages.clear();
  EXPECT_FALSE(Run(analysis::kItemAnalysisEntry));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNotEvaluatedMessage});
}

}  // namespace
