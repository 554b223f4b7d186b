// The detailed result list read back: blocks, thresholds and marks, practical points and sums.
#include "report_fixture.h"

namespace {

using V = data::Value;

// Three students cover the kinds of block: Ali with results and practical points, Berk with
// results but no practical row, Cem from the roster with practical points but no results.
class DetailedListTest : public ReportTest {
 protected:
  void SetUp() override {
    ChooseExam({{1, 20}, {2, 15}, {5, 10}}, {{1, "Türkçe"}, {2, "Matematik"}, {5, "Tarih"}});
    // Courses 1 and 2 are flagged and 5 is not, though it has a ratio below. That shows that the
    // flag and not the ratio decides whether a threshold applies.
    SetFlags({{1, 1}, {2, 1}});
    SetRatios(kExam, {{1, V(50.0)}, {2, V(70.0)}, {5, V(50.0)}});
    CreateResults({
        {"101", "Ali", {{"der_KPS", V(1.0)}}, {{1, {V(12.0), V(5.0), V(9.5)}}, {2, {V(10.0), V(2.0), V(7.25)}}, {5, {V(4.0), V(4.0), V(2.0)}}}},
        {"102", "Berk", {{"der_KPS", V(2.0)}}, {{1, {V(9.0), V(11.0), V(-3.5)}}, {2, {V(0.0), V(15.0), V(-5.0)}}, {5, {V(1.0), V(9.0), V(-2.0)}}}},
        {"103", "Cem", {{"tt", V(1.0)}, {"der_KPS", V(3.0)}}, {}},
    });
    // Ali has no value for course 5 and a negative one for course 2, so both ways to a practical 0
    // occur in his block.
    CreatePractical({{"101", {{1, V(20.0)}, {2, V(-4.0)}}}, {"103", {{5, V(7.5)}}}});
  }
};

TEST_F(DetailedListTest, Golden) {
  const auto workbook = Run("Command26");
  ASSERT_TRUE(workbook);
  EXPECT_TRUE(dialogs.messages.empty());
  ExpectGolden(*workbook, "detailed_result_list");
}

// A block has a heading row, a header row, one row per course, a summary and an empty row. Three
// courses make 7 rows, so the students start on rows 4, 11 and 18.
TEST_F(DetailedListTest, ABlockPerStudent) {
  const auto workbook = Run("Command26");
  ASSERT_TRUE(workbook);
  ASSERT_EQ(workbook->sheets.size(), 1u);
  const auto& s = workbook->sheets[0];
  EXPECT_EQ(s.name.size(), 1u);
  EXPECT_EQ(Text(s, "B2"), "Örnek Fakültesi");
  EXPECT_EQ(Text(s, "B3"), "Vize Sınavı");
  EXPECT_EQ(Text(s, "A4"), "101 Ali");
  EXPECT_EQ(Text(s, "F4"), "Teorik");
  EXPECT_EQ(Text(s, "K4"), "Pratik");
  EXPECT_EQ(Text(s, "L5"), "Toplam");
  // Türkçe: 20 questions, 12 right, 5 wrong: 3 blank; threshold 10, 12 is not below it.
  EXPECT_EQ(Text(s, "A6"), "Türkçe");
  EXPECT_EQ(Text(s, "D6"), "3");
  EXPECT_EQ(Text(s, "G6"), "Var");
  EXPECT_EQ(Text(s, "H6"), "10");
  EXPECT_EQ(s.At("I6"), nullptr);
  EXPECT_EQ(Text(s, "K6"), "20");
  // The row total is the theoretical value plus the practical points: 9.5 + 20.
  EXPECT_EQ(Text(s, "L6"), "29.5");
  // Matematik: threshold 70 % of 15 = 10; 10 right is not marked; a negative practical shows 0.
  EXPECT_EQ(Text(s, "H7"), "10");
  EXPECT_EQ(s.At("I7"), nullptr);
  EXPECT_EQ(Text(s, "K7"), "0");
  // Tarih: no flag: "Yok", 0 and never a mark; an empty practical value shows 0.
  EXPECT_EQ(Text(s, "A8"), "Tarih");
  EXPECT_EQ(Text(s, "G8"), "Yok");
  EXPECT_EQ(Text(s, "H8"), "0");
  EXPECT_EQ(s.At("H8")->numberFormat, "#0.00");
  EXPECT_EQ(s.At("I8"), nullptr);
  EXPECT_EQ(Text(s, "K8"), "0");
  // Summary row 9.
  EXPECT_EQ(s.At("J9")->formula, "SUM(J6:J8)");
  // 9.5 + 7.25 + 2 = 18.75. The practical sum uses the 0 shown for Matematik and not the stored
  // -4, so the total is 18.75 + 20 = 38.75.
  EXPECT_EQ(Text(s, "J9"), "18.75");
  EXPECT_EQ(Text(s, "K9"), "20");
  // The formula itself holds the lower limit of 0, so the total still follows when someone edits
  // the course rows.
  EXPECT_EQ(s.At("L9")->formula, "IF(SUM(L6:L8)>0,SUM(L6:L8),0)");
  EXPECT_EQ(Text(s, "L9"), "38.75");
  EXPECT_EQ(s.At("L9")->fill, "C2D69A");
  EXPECT_EQ(s.At("L9")->fontSize, 14);
  EXPECT_EQ(s.cells.count({10, 1}), 0u);
  // Berk from row 11: 9 right below 10 is marked; no practical row: K empty, L = J.
  EXPECT_EQ(Text(s, "A11"), "102 Berk");
  EXPECT_EQ(Text(s, "I13"), "Baraj Altı");
  EXPECT_EQ(s.At("I13")->fill, "F2DDDC");
  EXPECT_EQ(Text(s, "I14"), "Baraj Altı");
  EXPECT_EQ(s.At("K13"), nullptr);
  // A single course total may be negative; the limit of 0 applies in the summary. Berk's values
  // add up to -10.5 in J16, while L16 shows 0.
  EXPECT_EQ(Text(s, "L13"), "-3.5");
  EXPECT_EQ(Text(s, "J16"), "-10.5");
  EXPECT_EQ(Text(s, "K16"), "0");
  EXPECT_EQ(Text(s, "L16"), "0");
  // Cem, added from the roster: counts and values empty, no mark; practical row found.
  EXPECT_EQ(Text(s, "A18"), "103 Cem");
  EXPECT_EQ(s.At("B20"), nullptr);
  EXPECT_EQ(s.At("D20"), nullptr);
  EXPECT_EQ(s.At("I20"), nullptr);
  // The value cell exists without content, while the count cells beside it are not created at all.
  EXPECT_EQ(s.At("J20")->type, "");
  EXPECT_EQ(Text(s, "F20"), "20");
  // Row 22 is Tarih, the third course of the block that starts on row 18. With no theoretical
  // values the practical 7.5 becomes the whole total in L23.
  EXPECT_EQ(Text(s, "K22"), "7.5");
  EXPECT_EQ(Text(s, "L23"), "7.5");
}

TEST_F(DetailedListTest, FractionalThresholdsMarkTheHalf) {
  // 70 % of 15 is 10.5 with fractions: 10 right is below it.
  state.settings.fractionalThresholds = -1;
  const auto workbook = Run("Command26");
  EXPECT_EQ(Text(workbook->sheets[0], "H7"), "10.5");
  EXPECT_EQ(Text(workbook->sheets[0], "I7"), "Baraj Altı");
}

TEST_F(DetailedListTest, MaskedNumbersInTheHeading) {
  state.settings.maskStudentNumbers = -1;
  const auto workbook = Run("Command26", "Numara");
  // The first three and last two characters overlap in a number of three digits, so "101" grows to
  // "101***01".
  EXPECT_EQ(Text(workbook->sheets[0], "A4"), "101***01 Ali");
}

TEST_F(ReportTest, WithoutConstantsTheFlaggedThresholdIsBlankAndNothingIsMarked) {
  CreateResults({{"101", "Ali", {}, {{1, {V(1.0), V(0.0), V(1.0)}}}}});
  CreatePractical({});
  state.context.currentExamNo = kExam;
  // The context is filled by hand because ChooseExam is left out here. Index 0 stands for course
  // 1, the one flagged below.
  state.context.courseTable[0].questionCount = 10;
  state.context.courseNames[0] = "Türkçe";
  SetFlags({{1, 1}});
  const auto workbook = Run("Command26");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->sheets[0];
  EXPECT_EQ(Text(s, "G6"), "Var");
  // The flag still gives "Var", but the threshold cell has just its format. One right answer of 10
  // stays unmarked, as there is no threshold to compare with.
  EXPECT_EQ(s.At("H6")->type, "");
  EXPECT_EQ(s.At("H6")->numberFormat, "#0.00");
  EXPECT_EQ(s.At("I6"), nullptr);
}

TEST_F(ReportTest, ADetailedListWithoutRowsHoldsWidthsAndTheTwoHeaderCells) {
  ChooseExam({{1, 10}});
  CreateResults({});
  CreatePractical({});
  const auto workbook = Run("Command26");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->sheets[0];
  EXPECT_EQ(s.widths.size(), 8u);
  // Column 5 keeps the default width, so the eight widths are not those of eight neighbouring
  // columns.
  EXPECT_EQ(s.widths.count(5), 0u);
  // The count makes sure that no block heading or summary is written when there are no students.
  ASSERT_EQ(s.cells.size(), 2u);
  EXPECT_EQ(Text(s, "B2"), "Örnek Fakültesi");
  EXPECT_EQ(Text(s, "B3"), "Vize Sınavı");
}

TEST_F(ReportTest, WithoutCoursesTheSummaryHoldsZeros) {
  ChooseExam({});
  CreateResults({{"101", "Ali", {}, {}}});
  CreatePractical({});
  const auto workbook = Run("Command26");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->sheets[0];
  // With no course rows the summary follows the two header rows directly, on row 6, and its cells
  // must hold the number 0 rather than stay empty.
  for (const char* address : {"J6", "K6", "L6"}) {
    ASSERT_NE(s.At(address), nullptr) << address;
    EXPECT_EQ(s.At(address)->type, "n") << address;
    EXPECT_EQ(Text(s, address), "0") << address;
    EXPECT_EQ(s.At(address)->numberFormat, "#0.00");
  }
  EXPECT_EQ(s.At("L6")->fill, "C2D69A");
  // The block takes 4 rows here, so a second student would start on row 8; with one student
  // nothing stands there.
  EXPECT_EQ(Text(s, "A8"), "<none>");
}

}  // namespace
