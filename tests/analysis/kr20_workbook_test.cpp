// The KR-20 workbook read back: the booklet sheets with their 0/1 scores, the deviation columns,
// p, q and p·q, and the coefficient block with its computed values.
#include "analysis/analysis_reports.h"
#include "reports/report_fixture.h"

namespace {

using V = data::Value;

// Question counts by course: 2 + 1 = 3 questions, which fill the columns D to F.
const std::map<int, int> kThreeQuestions = {{1, 2}, {2, 1}};

// A null booklet or empty marks leave the field out of the record instead of storing an empty
// text. No correct counts are given, because the total x is summed from the score cells; the rank
// only serves the order by "Toplam Puan".
Student Row(const char* number, const char* name, const char* booklet, const char* marks, double rank) {
  Student s{number, name, {{"der_KPS", V(rank)}}, {}};
  if (booklet) s.fields["E_KT"] = V(booklet);
  if (*marks) s.fields["E_CEVSOS"] = V(marks);
  return s;
}

// The exam is not chosen in SetUp, since the tests need different question counts: 3, none and
// 250.
class Kr20Test : public ReportTest {
 protected:
  void SetUp() override { analysis::RegisterAnalysisReports(); }
  // Three questions. Booklet A: four students, in another order by number, by name and by rank; B: one; a lower-case booklet and a roster row on no sheet.
  void CreateExamResults() {
    ChooseExam(kThreeQuestions);
    CreateResults({
        Row("20240002", "Ali", "A", "BCA", 3),
        Row("20240004", "Berk", "A", "bC ", 1),
        Row("20240001", "Cem", "A", "*FP", 4),
        Row("20240003", "Deniz", "A", "BOa", 2),
        Row("20240005", "Ece", "B", "ABC", 5),
        Row("20240006", "Fatma", "b", "ABC", 6),
        Row("20240007", "Gül", nullptr, "", 7),
    });
  }
};

TEST_F(Kr20Test, Golden) {
  CreateExamResults();
  // One key for each booklet from A to E: one with an "X" and a blank, one longer than the three
  // questions, none at all, one shorter, and one of full length.
  AddKeys({V("BX "), V("EDCBA"), V(), V("A"), V("XFG")});
  const auto workbook = Run("Command43", "Adı Soyadı");
  ASSERT_TRUE(workbook);
  ExpectGolden(*workbook, "kr20");
}

TEST_F(Kr20Test, TheWorkedExampleOfFourStudents) {
  CreateExamResults();
  AddKeys({V("BX "), V(), V(), V(), V()});
  const auto workbook = Run("Command43", "Adı Soyadı");
  ASSERT_TRUE(workbook);
  // Every booklet gets its sheet, although only A and B have students here.
  ASSERT_EQ(workbook->sheets.size(), 5u);
  const auto& a = workbook->Sheet("A");
  const std::pair<const char*, const char*> texts[] = {
      {"C7", "Doğru Cevaplar"}, {"D7", "B"}, {"E7", "X"}, {"F7", " "}, {"A8", "S/N"}, {"B8", "No"},
      {"C8", "Ad Soyad"}, {"D8", "1"}, {"F8", "3"}, {"G8", "x"}, {"H8", "x-x'"}, {"I8", "(x-x')²"},
      {"C16", "K"}, {"C17", "K-1"}, {"C18", "Toplam Varyans"}, {"C19", "Varyans"}, {"C20", "KR20"}};
  for (const auto& [cell, text] : texts) {
    EXPECT_EQ(Text(a, cell), text) << cell;
    // Question numbers and key letters are written as text, "1" and "3" included.
    EXPECT_EQ(a.At(cell)->type, "s") << cell;
  }
  // Right is an upper-case "A" to "O" (under the key "X" any answer): "F" to "O" count, "P", lower
  // case, "*" and a blank not.
  const std::pair<const char*, const char*> scores[] = {{"D9", "1"}, {"E9", "1"}, {"F9", "1"}, {"D10", "0"},
                                                        {"F10", "0"}, {"D11", "0"}, {"E11", "1"}, {"F11", "0"},
                                                        {"E12", "1"}, {"F12", "0"}};
  // The mark itself decides, not a comparison with the key: Ali's "A" on question 3 scores
  // although the key holds a blank there.
  for (const auto& [cell, score] : scores) EXPECT_EQ(Text(a, cell), score) << cell;
  // With n students the rows 9 to 8 + n hold the scores, the next three p, q and p·q, and the five
  // after them the coefficient block. For n = 4 that is p on 13 and K on 16. The variance divides
  // by n, not by n - 1.
  const std::pair<const char*, const char*> formulas[] = {
      {"G9", "SUM(D9:F9)"},       {"H9", "G9-G13"},           {"I9", "H9*H9"},          {"I12", "H12*H12"},
      {"D13", "AVERAGE(D9:D12)"}, {"F13", "AVERAGE(F9:F12)"}, {"G13", "AVERAGE(G9:G12)"}, {"I13", "SUM(I9:I12)"},
      {"D14", "1 - D13"},         {"F14", "1 - F13"},         {"D15", "D13*D14"},        {"F15", "F13*F14"},
      {"D18", "SUM(D15:F15)"},    {"D19", "I13/4"},           {"D20", "(D16/D17)*(1-(D18/D19))"}};
  for (const auto& [cell, formula] : formulas) {
    ASSERT_NE(a.At(cell), nullptr) << cell;
    EXPECT_EQ(a.At(cell)->formula, formula) << cell;
  }
  EXPECT_EQ(Text(a, "D16"), "3");
  EXPECT_EQ(Text(a, "D17"), "2");
  // Totals 3, 1, 1, 2: mean 1.75, variance 2.75 / 4; p 0.5, 1, 0.25.
  EXPECT_EQ(Text(a, "G13"), "1.75");
  // The deviations 1.25, -0.75, -0.75 and 0.25 have the squares 1.5625, 0.5625, 0.5625 and 0.0625,
  // together 2.75.
  EXPECT_EQ(Text(a, "I13"), "2.75");
  // p·q is 0.25, 0 and 0.1875; a question everyone has right adds nothing.
  EXPECT_EQ(Text(a, "D18"), "0.4375");
  EXPECT_EQ(Text(a, "D19"), "0.6875");
  // 3 / 2 times (1 - 7 / 11), about 0.545; compared with a tolerance because the quotient has no
  // exact binary form.
  EXPECT_NEAR(a.At("D20")->Number(), 1.5 * (1 - 0.4375 / 0.6875), 1e-12);
  for (const char* cell : {"D13", "F15", "G13"}) EXPECT_EQ(a.At(cell)->numberFormat, "#0.00") << cell;
  for (const char* cell : {"I13", "G9", "D18", "D20"}) EXPECT_EQ(a.At(cell)->numberFormat, "General") << cell;
  // The statistic rows have gaps on the right: no mean under the deviations, whose sum is 0
  // anyway, and no q under the totals.
  EXPECT_EQ(a.At("H13"), nullptr);
  EXPECT_EQ(a.At("G14"), nullptr);
  EXPECT_NEAR(a.widths.at(4), 3.86, 0.01);
  EXPECT_NEAR(a.widths.at(6), 3.86, 0.01);
  // Only the question columns are narrowed; x and the columns after it keep the default width.
  EXPECT_EQ(a.widths.count(7), 0u);
  // One student: the variance is 0 and the coefficient divides by zero.
  const auto& b = workbook->Sheet("B");
  // With n = 1 the block starts on row 13, so the variance stands on 16 and the coefficient on 17.
  EXPECT_EQ(b.At("D16")->formula, "I10/1");
  EXPECT_EQ(Text(b, "D17"), "#DIV/0!");
  EXPECT_TRUE(b.At("D17")->errorResult);
  // No student: the labels, K and K - 1, no formula.
  const auto& c = workbook->Sheet("C");
  // With n = 0 the three rows for p, q and p·q are still left free, which puts K on row 12.
  EXPECT_EQ(Text(c, "C12"), "K");
  EXPECT_EQ(Text(c, "D12"), "3");
  EXPECT_EQ(Text(c, "D13"), "2");
  EXPECT_EQ(Text(c, "C16"), "KR20");
  EXPECT_EQ(c.At("D14"), nullptr);
  for (const auto& [place, cell] : c.cells) EXPECT_NE(cell.type, "f") << cell.address;
  EXPECT_EQ(c.At("A9"), nullptr);
}

TEST_F(Kr20Test, WithoutQuestionsTheTotalsAreZero) {
  ChooseExam({});
  CreateResults({Row("1", "Ali", "A", "AB", 1), Row("2", "Cem", "A", "A", 2)});
  const auto workbook = Run("Command43");
  ASSERT_TRUE(workbook);
  // With no question columns x moves to D, and its deviation and square to E and F.
  const auto& a = workbook->Sheet("A");
  EXPECT_EQ(a.widths.size(), 3u);
  EXPECT_EQ(Text(a, "D8"), "x");
  EXPECT_EQ(Text(a, "E8"), "x-x'");
  EXPECT_EQ(Text(a, "F8"), "(x-x')²");
  EXPECT_EQ(a.At("D9")->type, "n");
  // A plain number stands here in place of a SUM, as there are no score cells to add.
  EXPECT_EQ(Text(a, "D9"), "0");
  EXPECT_EQ(a.At("E9")->formula, "D9-D11");
  EXPECT_EQ(a.At("D11")->formula, "AVERAGE(D9:D10)");
  EXPECT_EQ(Text(a, "D14"), "0");
  EXPECT_EQ(Text(a, "D15"), "-1");
  // The last question column is counted from C, so without questions it lies before D and the
  // range is written backwards.
  EXPECT_EQ(a.At("D16")->formula, "SUM(D13:C13)");
  // Both totals are 0, so the variance is 0 and dividing by it gives the error.
  EXPECT_EQ(Text(a, "D18"), "#DIV/0!");
}

TEST_F(Kr20Test, A250QuestionExamNamesEveryColumn) {
  // 100 + 100 + 50 questions after the three student columns end in column 253; the three columns
  // for x bring the sheet to 256.
  ChooseExam({{1, 100}, {2, 100}, {3, 50}});
  CreateResults({Row("1", "Ali", "A", std::string(250, 'B').c_str(), 1)});
  const auto workbook = Run("Command43");
  ASSERT_TRUE(workbook);
  const auto& a = workbook->Sheet("A");
  // Question 250 in IS (253), x in IT, x - x' in IU, (x - x')² in IV.
  EXPECT_EQ(Text(a, "IS8"), "250");
  EXPECT_EQ(Text(a, "IV8"), "(x-x')²");
  EXPECT_EQ(a.At("IT9")->formula, "SUM(D9:IS9)");
  EXPECT_EQ(Text(a, "IT9"), "250");
  EXPECT_EQ(a.At("IU9")->formula, "IT9-IT10");
  EXPECT_EQ(a.At("IV9")->formula, "IU9*IU9");
  EXPECT_EQ(a.At("IS10")->formula, "AVERAGE(IS9:IS9)");
  EXPECT_EQ(a.At("IT10")->formula, "AVERAGE(IT9:IT9)");
  EXPECT_EQ(a.At("IV10")->formula, "SUM(IV9:IV9)");
  EXPECT_EQ(a.At("IS12")->formula, "IS10*IS11");
  EXPECT_EQ(a.At("D15")->formula, "SUM(D12:IS12)");
  EXPECT_EQ(a.At("D16")->formula, "IV10/1");
  EXPECT_NEAR(a.widths.at(253), 3.86, 0.01);
  EXPECT_EQ(a.widths.count(254), 0u);
}

TEST_F(Kr20Test, MaskingAndTheThreeOrders) {
  CreateExamResults();
  state.settings.maskStudentNumbers = -1;
  // By rank the lowest number comes first: Berk 1, Deniz 2, Ali 3, Cem 4.
  const std::pair<const char*, std::vector<std::string>> orders[] = {
      {"Numara", {"Cem", "Ali", "Deniz", "Berk"}},
      {"Adı Soyadı", {"Ali", "Berk", "Cem", "Deniz"}},
      {"Toplam Puan", {"Berk", "Deniz", "Ali", "Cem"}}};
  for (const auto& [sort, names] : orders) {
    const auto workbook = Run("Command43", sort);
    ASSERT_TRUE(workbook) << sort;
    const auto& a = workbook->Sheet("A");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Text(a, "C" + std::to_string(9 + k)), names[k]) << sort;
    // Only the start is compared, since the last two digits depend on who is first in the order at
    // hand.
    EXPECT_EQ(Text(a, "B9").substr(0, 6), "202***");
    // The running number starts again on each booklet's sheet.
    EXPECT_EQ(Text(workbook->Sheet("B"), "A9"), "1");
  }
}

TEST_F(Kr20Test, StopsAfterEitherConstantsMessageAndAtTheEntryChecks) {
  ChooseExam(kThreeQuestions);
  EXPECT_FALSE(Run("Command43"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNotEvaluatedMessage});
  CreateResults({Row("1", "Ali", "A", "AB", 1)});
  // A ratio row for another exam only: the report needs none and is built.
  SetRatios("0002", {{1, V(40.0)}});
  dialogs.messages.clear();
  EXPECT_TRUE(Run("Command43"));
  EXPECT_TRUE(dialogs.messages.empty());
  // Removing the exam's only row leaves the constants table empty, which has a message different
  // from a table that holds rows for other exams only.
  data::Recordset sabit = state.sinavDb.OpenTable("sabit");
  sabit.MoveFirst();
  sabit.Delete();
  EXPECT_FALSE(Run("Command43"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNoConstantsAtAllMessage});
  apptest::AddFacultyExam(state, "0002");
  dialogs.messages.clear();
  // The missing constants end this report, whereas the correlation workbook is still built after
  // the same message.
  EXPECT_FALSE(Run("Command43"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNoConstantsForExamMessage});
  // The constants are still missing at this point, so the message shows that the tables are
  // checked before them.
  state.sinavDb.DropTable("Gruplar");
  dialogs.messages.clear();
  EXPECT_FALSE(Run("Command43"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNotEvaluatedMessage});
  // The group table is still gone, so the check for a chosen exam is the first of all.
  state.context.currentExamNo.clear();
  dialogs.messages.clear();
  EXPECT_FALSE(Run("Command43"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNoExamChosenMessage});
}

}  // namespace
