/*
 * Checks the exam list and the next number proposed for each mode. ExamListItems returns the texts
 * to show and, in the same order, fills state.examListNumbers, through which a position is turned
 * back into a number. Faculty items show date and description and follow state.examListOrder;
 * vocational items show the number and stay in date order.
 */
#include "app/exam_list.h"

#include <gtest/gtest.h>

#include "app/exam_numbers.h"
#include "support/program_folder.h"

namespace app {
namespace {

using apptest::AddFacultyExam;
using apptest::AddVocationalExam;

// Day numbers: 44927 is 01.01.2023, so 44928 is the second of January.
constexpr double k5March2024 = 45356, k2January2023 = 44928;

class ExamListTest : public ::testing::Test, public apptest::ProgramFolderTest {};

TEST_F(ExamListTest, EmptyTablesListNothingAndProposeTheFirstNumber) {
  EXPECT_TRUE(ExamListItems(state, Mode::Faculty).empty());
  EXPECT_TRUE(state.examListNumbers.empty());
  EXPECT_EQ(ProposeNextExamNumber(state, Mode::Faculty), "0001");
  EXPECT_EQ(ProposeNextExamNumber(state, Mode::Vocational), "0001");
}

TEST_F(ExamListTest, FacultyItemsByDateOrDescription) {
  AddFacultyExam(state, "0002", "Final", k5March2024);
  // Date 0 stands for no date here; the item then starts with ten blanks, the width of a written
  // date.
  AddFacultyExam(state, "12", "Ara", 0);
  AddFacultyExam(state, "0003", {}, k2January2023);
  // A description of one blank still counts as a description: its item keeps the separator, while
  // the null one of 0003 drops it.
  AddFacultyExam(state, "0004", " ", k5March2024 + 1);

  std::vector<std::string> byDate = ExamListItems(state, Mode::Faculty);
  // Nulls first, then ascending dates.
  EXPECT_EQ(byDate, (std::vector<std::string>{std::string(10, ' ') + "  -  Ara", "02.01.2023", "05.03.2024  -  Final",
                                              "06.03.2024  -   "}));
  // The numbers run parallel to the items, and the short "12" is delivered padded to four.
  EXPECT_EQ(state.examListNumbers, (std::vector<std::string>{"12  ", "0003", "0002", "0004"}));

  state.examListOrder = -1;
  std::vector<std::string> byDescription = ExamListItems(state, Mode::Faculty);
  EXPECT_EQ(byDescription.front(), "02.01.2023");  // no description sorts first
  // Null comes first, then the single blank, then Ara and Final.
  EXPECT_EQ(state.examListNumbers, (std::vector<std::string>{"0003", "0004", "12  ", "0002"}));
}

TEST_F(ExamListTest, VocationalItemsCarryTheNumberInDateOrder) {
  AddVocationalExam(state, "0003", "Final", k5March2024);
  AddVocationalExam(state, "7", {}, k2January2023);
  state.examListOrder = -1;  // only the faculty list follows the order buttons
  EXPECT_EQ(ExamListItems(state, Mode::Vocational), (std::vector<std::string>{"7", "0003  -  Final"}));
  // Vocational numbers are not padded: "7" stays one character.
  EXPECT_EQ(state.examListNumbers, (std::vector<std::string>{"7", "0003"}));
}

TEST_F(ExamListTest, TheListGrowsBeyondAnyFixedSize) {
  {
    // One transaction around the loop, so the 9100 rows are stored together.
    data::Transaction work(state.sinavDb);
    data::Recordset rs = state.sinavDb.OpenTable("sabit");
    std::string number = "0000";
    for (int i = 0; i < 9100; ++i) {
      // Dereferenced unchecked: 9100 steps from 0000 stay far below ZZZZ, after which there would
      // be no value.
      number = *NextExamNumber(number);
      rs.AddNew();
      rs.SetField("s_no", data::Value(number));
      rs.Update();
    }
    work.Commit();
  }
  EXPECT_EQ(ExamListItems(state, Mode::Faculty).size(), 9100u);
  ASSERT_EQ(state.examListNumbers.size(), 9100u);
  // 7 * 1296 + 0 * 36 + 28 = 9100, and S is the digit 28.
  EXPECT_EQ(state.examListNumbers.back(), "070S");  // 9100 in base 36
}

TEST_F(ExamListTest, ProposalCountsFromTheModesOwnTable) {
  AddFacultyExam(state, "009Z");
  // The lower number is added last, so the proposal must follow the highest number, not the newest
  // row.
  AddFacultyExam(state, "0001");
  AddVocationalExam(state, "0005");
  // The lower-case z counts as Z and carries: 001z gives 0020.
  AddVocationalExam(state, "001z");
  EXPECT_EQ(ProposeNextExamNumber(state, Mode::Faculty), "00A0");
  EXPECT_EQ(ProposeNextExamNumber(state, Mode::Vocational), "0020");
}

TEST_F(ExamListTest, NoProposalAfterZZZZ) {
  AddFacultyExam(state, "ZZZZ");
  AddFacultyExam(state, "0001");
  EXPECT_EQ(ProposeNextExamNumber(state, Mode::Faculty), std::nullopt);
}

}  // namespace
}  // namespace app
