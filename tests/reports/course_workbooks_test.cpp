// The three course score workbooks read back: their cells on a small exam, and as tables over the
// course count and the number of students their widths, averaged columns, lines and font range.
#include "report_fixture.h"

namespace {

using V = data::Value;

// Three courses in use; slot 5 has questions but follows slot 4 without, so it is not listed.
class CourseWorkbooksTest : public ReportTest {
 protected:
  // Each course entry of a student holds right answers, wrong answers and the resulting value, in
  // that order. Zeynep has counts for slot 5 as well, which must not bring the unlisted course
  // into a workbook.
  void SetUp() override {
    ChooseExam({{1, 10}, {2, 8}, {3, 6}, {5, 12}}, {{1, "Anatomi"}, {2, "Fizyoloji"}, {3, "Biyokimya"}, {5, "Genetik"}});
    CreateResults({
        {"2024001", "Zeynep", {{"E_TC", V("12345678901")}, {"E_KPPUAN", V(72.5)}, {"der_KPS", V(1.0)}},
         {{1, {V(8.0), V(1.0), V(7.75)}}, {2, {V(6.0), V(2.0), V(5.5)}}, {3, {V(4.0), V(1.0), V(3.75)}}, {5, {V(10.0), V(0.0), V(10.0)}}}},
        // 5 right and 3 wrong of 6 questions (constants changed after the evaluation): -2 blank.
        {"0024002", "Ali", {{"E_TC", V("01234567890")}, {"E_KPPUAN", V(40.25)}, {"der_KPS", V(2.0)}},
         {{1, {V(5.0), V(5.0), V(3.75)}}, {2, {V(3.0), V(4.0), V(2.0)}}, {3, {V(5.0), V(3.0), V(4.25)}}}},
        // A roster student without a sheet: no counts, no total, no identity number.
        {"2024003", "Cem", {{"tt", V(1.0)}, {"der_KPS", V(3.0)}}, {}},
    });
    // The table is created without rows because Command30 refuses to run when it is missing, as a
    // later test shows.
    CreatePractical({});
  }
};

TEST_F(CourseWorkbooksTest, Golden) {
  const std::pair<const char*, const char*> reports[] = {
      {"Command12", "all_courses"}, {"Command30", "correct_only"}, {"Command42", "identity_number_courses"}};
  for (const auto& [button, golden] : reports) {
    const auto workbook = Run(button);
    ASSERT_TRUE(workbook) << button;
    // A run that succeeds must not leave a message in the dialogs either.
    EXPECT_TRUE(dialogs.messages.empty()) << button;
    ExpectGolden(*workbook, golden);
  }
}

TEST_F(CourseWorkbooksTest, AllCoursesCorrectWrongAndValueThenTheTotal) {
  const auto workbook = Run("Command12");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->Sheet("Sayfa 1");
  ASSERT_EQ(s.pictures.size(), 0u);
  // The question count in braces stands over a course's third column. D12 is (8 + 5) / 3, with the
  // roster student counted in the divisor, and M12 is empty because this workbook does not average
  // the total.
  ExpectTexts(s, {
      {"D3", "Rapor Adı"}, {"G3", "Vize Sınavı"}, {"G4", "27.12.2026"}, {"D7", "Anatomi"}, {"F7", "{10}"},
      {"G7", "Fizyoloji"}, {"I7", "{8}"}, {"J7", "Biyokimya"}, {"L7", "{6}"}, {"M7", "Puan"}, {"A8", "S/N"},
      {"B8", "No"}, {"C8", "Ad Soyad"}, {"D8", "D"}, {"E8", "Y"}, {"F8", "N"}, {"L8", "N"}, {"A9", "1"},
      {"B9", "2024001"}, {"C9", "Zeynep"}, {"D9", "8"}, {"E9", "1"}, {"F9", "7.75"}, {"M9", "72.5"},
      {"B10", "0024002"}, {"L10", "4.25"}, {"B12", "Ortalamalar"}, {"D12", "4.333333333333333"}, {"M12", ""}});
  // The cell exists without content, so its type is empty; a missing cell would be a null pointer
  // here.
  EXPECT_EQ(s.At("E7")->type, "") << "nothing over a course's middle column";
  EXPECT_EQ(s.At("M8")->type, "");
  EXPECT_EQ(s.At("F7")->type, "s");
  // The counts keep the General format, while the course value and the total are shown with two
  // decimals.
  EXPECT_EQ(s.At("D9")->numberFormat, "General");
  EXPECT_EQ(s.At("E9")->numberFormat, "General");
  EXPECT_EQ(s.At("F9")->numberFormat, "0.00");
  EXPECT_EQ(s.At("M9")->numberFormat, "0.00");
  // The roster student: empty cells, formatted where the report formats them; he counts in the
  // averages' divisor.
  EXPECT_EQ(s.At("D11")->type, "");
  EXPECT_EQ(s.At("F11")->numberFormat, "0.00");
  EXPECT_EQ(s.At("M11")->numberFormat, "0.00");
  EXPECT_EQ(s.At("D12")->formula, "SUM(D9:D11)/3");
  EXPECT_EQ(s.At("L12")->formula, "SUM(L9:L11)/3");
  EXPECT_EQ(s.At("D12")->numberFormat, "0.00");
  // Lines at the left of D, G, J and M from row 8 to the averages row.
  for (int row = 7; row <= 13; ++row)
    for (int column = 1; column <= 16; ++column) {
      const xlsxtest::Cell* cell = s.At(row, column);
      const bool line = row >= 8 && row <= 12 && (column == 4 || column == 7 || column == 10 || column == 13);
      EXPECT_EQ(cell ? cell->borders : "", line ? "L" : "") << row << " " << column;
    }
  // The font range ends at column 3 * (3 + 2) = 15, which is O, on the averages row; P12 must
  // therefore not exist.
  EXPECT_EQ(s.At("O12")->fontSize, 9);
  EXPECT_EQ(s.At("A1")->fontSize, 9);
  EXPECT_EQ(s.At("P12"), nullptr);
  EXPECT_TRUE(Text(s, "A13") == "<none>");
  EXPECT_EQ(Text(s, "N9"), "") << "a blank of the font range";
}

// With one column per course the total moves to G, and unlike in Command12 it is averaged: (72.5 +
// 40.25) / 3 = 37.58, the student without a total counting as zero.
TEST_F(CourseWorkbooksTest, CorrectOnlyOneColumnPerCourseAndTheTotalAveraged) {
  const auto workbook = Run("Command30");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->Sheet("Sayfa 1");
  ExpectTexts(s, {
      {"D7", "Anatomi"}, {"E7", "Fizyoloji"}, {"F7", "Biyokimya"}, {"G7", "Puan"}, {"D8", "D"}, {"F8", "D"},
      {"G8", ""}, {"C8", "Ad Soyad"}, {"D9", "8"}, {"E9", "6"}, {"F9", "4"}, {"G9", "72.5"},
      {"D10", "5"}, {"B12", "Ortalamalar"}, {"G12", "37.58333333333334"}, {"H12", ""}});
  EXPECT_EQ(s.At("G12")->formula, "SUM(G9:G11)/3");
  EXPECT_EQ(s.At("G9")->numberFormat, "0.00");
  EXPECT_EQ(s.At("D9")->numberFormat, "General");
  // This workbook draws no lines, so every cell of the sheet is checked.
  for (const auto& [place, cell] : s.cells) EXPECT_EQ(cell.borders, "") << cell.address;
  // The font range still reserves three columns per course and ends at O, although the table
  // itself stops at G.
  EXPECT_EQ(s.At("O12")->fontSize, 9);
  EXPECT_EQ(s.At("P12"), nullptr);
}

// The third count is questions minus right minus wrong: 10 - 8 - 1 = 1 for Zeynep in Anatomi. For
// Ali in Biyokimya it is 6 - 5 - 3 = -2, which is written as it is and goes into the average: (1 -
// 2) / 3 = -0.33.
TEST_F(CourseWorkbooksTest, IdentityNumbersWithCorrectWrongAndBlankCounts) {
  const auto workbook = Run("Command42");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->Sheet("Sayfa 1");
  ExpectTexts(s, {
      {"A8", "S/N"}, {"B8", "TC No"}, {"C8", "D"}, {"D8", "Y"}, {"E8", "B"}, {"K8", "B"}, {"C7", "Anatomi"},
      {"E7", "{10}"}, {"F7", "Fizyoloji"}, {"H7", "{8}"}, {"I7", "Biyokimya"}, {"K7", "{6}"}, {"L7", ""},
      {"B9", "12345678901"}, {"C9", "8"}, {"D9", "1"}, {"E9", "1"}, {"H9", "0"}, {"K9", "1"},
      {"B10", "01234567890"}, {"K10", "-2"}, {"B11", ""}, {"B12", "Ortalamalar"}, {"K12", "-0.3333333333333333"},
      {"L12", ""}});
  // The identity number is stored as text, since a number would lose the leading zero of
  // "01234567890".
  EXPECT_EQ(s.At("B9")->type, "s");
  EXPECT_EQ(s.At("E11")->type, "") << "no blank count without the counts";
  EXPECT_EQ(s.At("C12")->formula, "SUM(C9:C11)/3");
  for (const char* address : {"C9", "E9", "K10"}) EXPECT_EQ(s.At(address)->numberFormat, "General") << address;
  EXPECT_EQ(s.At("C8")->borders, "L");
  EXPECT_EQ(s.At("L12")->borders, "L");
  EXPECT_EQ(s.At("M12")->borders, "");
  EXPECT_EQ(s.At("O12")->fontSize, 9);
}

// Runs each workbook in each order. The numbers compare with "0024002" first, and the student
// without a total comes last in the order by total.
TEST_F(CourseWorkbooksTest, TheThreeOrdersAndMasking) {
  const std::pair<const char*, std::vector<std::string>> orders[] = {
      {"Toplam Puan", {"Zeynep", "Ali", "Cem"}},
      {"Numara", {"Ali", "Zeynep", "Cem"}},
      {"Adı Soyadı", {"Ali", "Cem", "Zeynep"}},
  };
  // Command42 shows no names, so its order is checked through the identity numbers; Cem has none
  // and is expected as an empty text.
  const std::map<std::string, std::string> tcOf = {{"Zeynep", "12345678901"}, {"Ali", "01234567890"}, {"Cem", ""}};
  for (const char* button : {"Command12", "Command30", "Command42"}) {
    for (const auto& [sort, names] : orders) {
      const auto workbook = Run(button, sort);
      ASSERT_TRUE(workbook);
      if (std::string(button) == "Command42") {
        std::vector<std::string> numbers;
        for (const std::string& name : names) numbers.push_back(tcOf.at(name));
        EXPECT_EQ(ColumnTexts(workbook->sheets[0], "B", 9, 3), numbers) << button << " " << sort;
      } else {
        EXPECT_EQ(ColumnTexts(workbook->sheets[0], "C", 9, 3), names) << button << " " << sort;
      }
    }
  }
  // The mask has three stars whatever the length: seven digits give "202***01" and eleven give
  // "123***01". In Command42 it applies to the identity number.
  state.settings.maskStudentNumbers = -1;
  EXPECT_EQ(Text(Run("Command12")->sheets[0], "B9"), "202***01");
  EXPECT_EQ(Text(Run("Command30")->sheets[0], "B10"), "002***02");
  EXPECT_EQ(Text(Run("Command42")->sheets[0], "B9"), "123***01");
}

TEST_F(CourseWorkbooksTest, TheCorrectOnlyWorkbookNeedsThePracticalPointsTable) {
  // Dropping the table is enough to make Command30 return nothing and show its message, while the
  // other two workbooks do without it.
  state.sinavDb.DropTable(data::PracticalTableName(kExam));
  EXPECT_FALSE(Run("Command30"));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kNotEvaluatedMessage});
  // Cleared so that the last check sees just the messages of the two runs that follow.
  dialogs.messages.clear();
  EXPECT_TRUE(Run("Command12"));
  EXPECT_TRUE(Run("Command42"));
  EXPECT_TRUE(dialogs.messages.empty());
}

// ---- By course count, with one student and with none

struct FamilyCase {
  const char* button;
  int courses;
  double courseWidth;
  int widthFrom, widthTo;      // the course widths
  int averageFrom, averageTo;  // the averaged columns (none when To < From)
  int lineFrom, lineTo;        // every third column from From
  int fontCorner;
  double fontSize;
};

// Gives the widths that do not depend on the course count. Command42 gets two entries, not three,
// because its third column already belongs to the first course.
std::map<int, double> FixedWidths(const std::string& button) {
  if (button == "Command12") return {{1, 1.57}, {2, 10.29}, {3, 12.86}};
  if (button == "Command30") return {{1, 3}, {2, 10.29}, {3, 21.29}};
  return {{1, 4.14}, {2, 10.29}};
}

TEST_F(ReportTest, WidthsAveragesLinesAndFontRangeFollowTheCourseCount) {
  // For n courses Command12 sets widths up to column 3n + 3, lines up to 3n + 4 and the font up to
  // 3(n + 2): 10 courses give 33, 34 and 36. Command30 needs one column per course and one for the
  // total, so 12 courses end at 16, and its font size stays 9. Command42 has widths and lines up
  // to 3n + 3 but averages up to 3n + 2.
  const FamilyCase cases[] = {
      {"Command12", 0, 4.57, 4, 3, 4, 3, 4, 4, 6, 9},
      {"Command12", 10, 4.57, 4, 33, 4, 33, 4, 34, 36, 9},
      {"Command12", 11, 2.6, 4, 36, 4, 36, 4, 37, 39, 8},
      {"Command12", 14, 2.6, 4, 45, 4, 45, 4, 46, 48, 8},
      {"Command12", 15, 1.43, 4, 48, 4, 48, 4, 49, 51, 6},
      {"Command12", 24, 1.43, 4, 75, 4, 75, 4, 76, 78, 6},  // Puan is column 76
      {"Command12", 25, 1.43, 4, 78, 4, 78, 4, 79, 81, 6},  // 76 is course 25's first
      {"Command12", 30, 1.43, 4, 93, 4, 93, 4, 94, 96, 6},
      {"Command30", 0, 9.29, 4, 4, 4, 4, 0, -1, 6, 9},
      {"Command30", 12, 9.29, 4, 16, 4, 16, 0, -1, 42, 9},
      {"Command30", 24, 9.29, 4, 28, 4, 28, 0, -1, 78, 9},
      {"Command30", 30, 9.29, 4, 34, 4, 34, 0, -1, 96, 9},
      {"Command42", 0, 4.57, 3, 3, 3, 2, 3, 3, 6, 9},
      {"Command42", 10, 4.57, 3, 33, 3, 32, 3, 33, 36, 9},
      {"Command42", 11, 2.6, 3, 36, 3, 35, 3, 36, 39, 8},
      {"Command42", 14, 2.6, 3, 45, 3, 44, 3, 45, 48, 8},
      {"Command42", 15, 1.43, 3, 48, 3, 47, 3, 48, 51, 6},
      {"Command42", 24, 1.43, 3, 75, 3, 74, 3, 75, 78, 6},
      {"Command42", 30, 1.43, 3, 93, 3, 92, 3, 93, 96, 6},
  };
  // The student has a total but no course counts. The averages must still get their formulas,
  // because they depend on the number of students and not on filled cells.
  CreateResults({{"2024001", "Zeynep", {{"E_KPPUAN", V(50.0)}}, {}}});
  CreatePractical({});
  for (const FamilyCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.courses));
    std::map<int, int> counts;
    for (int k = 1; k <= c.courses; ++k) counts[k] = 4;
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    // The record in sabit is removed before ChooseExam runs again for the next case. An empty
    // table is passed over, since MoveFirst and Delete need a record.
    if (sabit.RecordCount() > 0) {
      sabit.MoveFirst();
      sabit.Delete();
    }
    ChooseExam(counts);
    const auto workbook = Run(c.button);
    ASSERT_TRUE(workbook);
    const auto& s = workbook->sheets[0];
    std::map<int, double> widths = FixedWidths(c.button);
    for (int column = c.widthFrom; column <= c.widthTo; ++column) widths[column] = c.courseWidth;
    // Command12 gives column 76 a fixed width at any course count, so this must come after the
    // loop. With 25 courses the column lies inside the range 4 to 78 and 2.86 replaces the 1.43;
    // with few courses it is one more column with a width.
    if (std::string(c.button) == "Command12") widths[76] = 2.86;
    // The number of widths is compared first: the loop below looks up expected columns and would
    // not notice an extra one.
    ASSERT_EQ(s.widths.size(), widths.size());
    // The file keeps whole pixels: 2.6 reads back as 2.57.
    for (const auto& [column, width] : widths) EXPECT_NEAR(s.widths.at(column), width, 0.05) << column;
    // The student on row 9, the averages on row 10.
    for (int column = 1; column <= c.fontCorner + 1; ++column) {
      const xlsxtest::Cell* mean = s.At(10, column);
      const bool averaged = column >= c.averageFrom && column <= c.averageTo;
      EXPECT_EQ(mean && !mean->formula.empty(), averaged) << column;
      // The first condition keeps out Command30, whose line range is 0 to -1.
      const bool line = c.lineTo >= c.lineFrom && column >= c.lineFrom && column <= c.lineTo && (column - c.lineFrom) % 3 == 0;
      // Rows 8 and 10 are the first and last rows that carry lines.
      for (int row : {8, 10}) EXPECT_EQ(s.At(row, column) ? s.At(row, column)->borders : "", line ? "L" : "") << row << " " << column;
    }
    ASSERT_NE(s.At(10, c.fontCorner), nullptr);
    EXPECT_EQ(s.At(10, c.fontCorner)->fontSize, c.fontSize);
    EXPECT_EQ(s.At(1, 1)->fontSize, c.fontSize);
    // Together with the next check this shows that the font range ends exactly at its corner and
    // leaves no cells beyond it.
    EXPECT_EQ(s.At(10, c.fontCorner + 1), nullptr);
    EXPECT_EQ(s.At(11, 1), nullptr);
  }
}

TEST_F(ReportTest, WithoutStudentsTheAveragesRowHoldsItsLabelOnly) {
  ChooseExam({{1, 10}, {2, 10}});
  CreateResults({});
  CreatePractical({});
  // The second value is the first course column: 3 for Command42, which has no name column, and 4
  // for the others.
  const std::pair<const char*, int> reports[] = {{"Command12", 4}, {"Command30", 4}, {"Command42", 3}};
  for (const auto& [button, firstCourse] : reports) {
    const auto workbook = Run(button);
    ASSERT_TRUE(workbook) << button;
    const auto& s = workbook->sheets[0];
    // With no student rows the averages row moves up to row 9, directly below the headings.
    EXPECT_EQ(Text(s, "B9"), "Ortalamalar") << button;
    for (const auto& [place, cell] : s.cells) {
      // An average over no students would divide by zero, so no cell may hold a formula.
      EXPECT_EQ(cell.formula, "") << button << " " << cell.address;
      EXPECT_LE(place.first, 9) << button << " " << cell.address;
    }
    // The lines run over rows 8 and 9, the font range ends on row 9.
    EXPECT_EQ(s.At(8, firstCourse)->borders, std::string(button) == "Command30" ? "" : "L") << button;
    EXPECT_EQ(s.At(9, firstCourse)->borders, std::string(button) == "Command30" ? "" : "L") << button;
    // Two courses put the corner of the font range at 3 * (2 + 2) = 12.
    EXPECT_EQ(s.At(9, 12)->fontSize, 9) << button;
  }
}

}  // namespace
