// The answer details read back: five booklet sheets, keys, question numbers and answers.
#include "report_fixture.h"

namespace {

using V = data::Value;

// Five students on one exam cover the cases of the answer sheets: Berk has booklet A, Ali and Ece
// have B, Cem has a lower-case "b", and Deniz has neither a booklet nor answers. The last two
// appear on no sheet in the checks below.
class AnswerDetailsTest : public ReportTest {
 protected:
  void SetUp() override {
    // Courses with 3 and 2 questions give 5 questions, so the question columns run from D (4) to H
    // (8).
    ChooseExam({{1, 3}, {2, 2}});
    CreateResults({
        {"20240001", "Ali", {{"E_KT", V("B")}, {"E_CEVSOS", V("AbC D")}, {"der_KPS", V(2.0)}}, {}},
        {"20240002", "Berk", {{"E_KT", V("A")}, {"E_CEVSOS", V("ABC")}, {"der_KPS", V(1.0)}}, {}},
        {"20240003", "Cem", {{"E_KT", V("b")}, {"E_CEVSOS", V("ABCDE")}, {"der_KPS", V(3.0)}}, {}},
        {"20240004", "Deniz", {{"tt", V(1.0)}, {"der_KPS", V(4.0)}}, {}},
        {"20240005", "Ece", {{"E_KT", V("B")}, {"E_CEVSOS", V("*BCDEF")}, {"der_KPS", V(5.0)}}, {}},
    });
  }
};

TEST_F(AnswerDetailsTest, Golden) {
  AddKeys({V("ABCDE"), V("EDCBA"), V(), V("AB"), V("XFGHI")});
  const auto workbook = Run("Command17");
  ASSERT_TRUE(workbook);
  ExpectGolden(*workbook, "answer_details");
}

TEST_F(AnswerDetailsTest, StudentsOnTheSheetOfTheirBooklet) {
  // The keys stand for booklets A to E in order. The null third one and the two-letter fourth one
  // are there for the checks on sheets C and D.
  AddKeys({V("ABCDE"), V("EDCBA"), V(), V("AB"), V("XFGHI")});
  const auto workbook = Run("Command17");
  ASSERT_TRUE(workbook);
  ASSERT_EQ(workbook->sheets.size(), 5u);
  const auto& a = workbook->Sheet("A");
  const auto& b = workbook->Sheet("B");
  // Row 7 holds the key, row 8 the question numbers, and students start on row 9.
  EXPECT_EQ(Text(a, "C7"), "Doğru Cevaplar");
  EXPECT_EQ(Text(a, "D7"), "A");
  EXPECT_EQ(Text(a, "H7"), "E");
  EXPECT_EQ(a.At("I7"), nullptr);
  EXPECT_EQ(a.At("D8")->type, "n");
  EXPECT_EQ(Text(a, "H8"), "5");
  EXPECT_EQ(Text(a, "C9"), "Berk");
  EXPECT_EQ(a.At(10, 1), nullptr);
  EXPECT_EQ(Text(a, "D3"), "Rapor Adı");
  EXPECT_EQ(Text(a, "I4"), "27.12.2026");
  // B: in rank order, serial numbers from 1, lower-case "b" on no sheet.
  EXPECT_EQ(Text(b, "A9"), "1");
  EXPECT_EQ(Text(b, "C9"), "Ali");
  // Ali's answers "AbC D" are spread one character per column from D: the case is kept, and the
  // unanswered fourth question becomes a single space in G9 instead of a missing cell.
  EXPECT_EQ(Text(b, "E9"), "b");
  EXPECT_EQ(Text(b, "G9"), " ");
  EXPECT_EQ(Text(b, "A10"), "2");
  EXPECT_EQ(Text(b, "C10"), "Ece");
  EXPECT_EQ(Text(b, "D10"), "*");
  // Ece's "*BCDEF" has six characters, so its F would land in column I.
  EXPECT_EQ(b.At("I10"), nullptr);  // past the 5 questions
  EXPECT_EQ(b.At(11, 3), nullptr);
  // An empty key shows blanks; a short key stops at its end.
  const auto& c = workbook->Sheet("C");
  // A null key still writes a space under all five questions, unlike a missing key row, which
  // leaves the cells out.
  EXPECT_EQ(Text(c, "D7"), " ");
  EXPECT_EQ(Text(c, "H7"), " ");
  EXPECT_EQ(c.At(9, 1), nullptr);
  EXPECT_EQ(Text(workbook->Sheet("D"), "E7"), "B");
  EXPECT_EQ(workbook->Sheet("D").At("F7"), nullptr);
  // Widths: A, B, C and the five question columns.
  EXPECT_NEAR(a.widths.at(3), 25.14, 0.01);
  EXPECT_NEAR(a.widths.at(8), 3.29, 0.01);
  EXPECT_EQ(a.widths.count(9), 0u);
}

TEST_F(AnswerDetailsTest, WithoutAKeyRowTheKeyCellsStayEmpty) {
  const auto workbook = Run("Command17", "Numara");
  ASSERT_TRUE(workbook);
  for (const auto& sheet : workbook->sheets) {
    EXPECT_EQ(Text(sheet, "C7"), "Doğru Cevaplar");
    // No AddKeys call comes before this run, so the label stands alone while the numbering in row
    // 8 is still written.
    EXPECT_EQ(sheet.At("D7"), nullptr);
    EXPECT_EQ(Text(sheet, "D8"), "1");
  }
  state.settings.maskStudentNumbers = -1;
  const auto masked = Run("Command17", "Numara");
  // The mask keeps the first three and the last two characters: "20240001" becomes "202***01".
  EXPECT_EQ(Text(masked->Sheet("B"), "B9"), "202***01");
}

// Built on ReportTest directly, so the five students above are not loaded. Ali's stored answers
// "AB" have no question columns to go to and are dropped.
TEST_F(ReportTest, WithoutQuestionsOnlyTheStudentColumns) {
  ChooseExam({});
  CreateResults({{"1", "Ali", {{"E_KT", V("A")}, {"E_CEVSOS", V("AB")}}, {}}});
  const auto workbook = Run("Command17");
  ASSERT_TRUE(workbook);
  const auto& a = workbook->Sheet("A");
  EXPECT_EQ(a.widths.size(), 3u);
  EXPECT_EQ(Text(a, "C9"), "Ali");
  EXPECT_EQ(a.At("D9"), nullptr);
  EXPECT_EQ(a.At("D8"), nullptr);
}

TEST_F(ReportTest, QuestionsPastTheLastColumnAreCutThere) {
  // The two counts add up to 19998 questions, more than a worksheet has columns.
  ChooseExam({{1, 9999}, {2, 9999}});
  CreateResults({});
  const auto workbook = Run("Command17");
  ASSERT_TRUE(workbook);
  const auto& a = workbook->Sheet("A");
  EXPECT_EQ(a.widths.rbegin()->first, 16384);
  EXPECT_NEAR(a.widths.at(16384), 3.29, 0.01);
  // XFD is column 16384, the last one of an xlsx sheet; after the three student columns it holds
  // question 16384 - 3 = 16381.
  EXPECT_EQ(Text(a, "XFD8"), "16381");
}

}  // namespace
