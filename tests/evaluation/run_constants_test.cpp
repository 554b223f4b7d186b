/*
 * Fills the constants tables for exam 0001, lets LoadRunConstants read them and checks the values
 * it derives. The results arrive in two places: the RunConstants object, and the shared state with
 * its penalty divisor, scoring mode and missing-constants flag. Rows must be stored before Load is
 * called, and a later Load must replace what an earlier one left in both places. An empty return
 * text means success, otherwise it is the message for the user.
 */
#include "evaluation/run_constants.h"

#include "faculty_exam_fixture.h"
#include "keys/booklet_layout.h"

namespace evaluation {
namespace {

using data::Value;

class RunConstantsTest : public FacultyExamTest {
 protected:
  // Fields not named here stay unset, which the tests of empty rates and counts rely on.
  void AddRow(const std::string& table, const std::vector<std::pair<std::string, Value>>& fields) {
    data::Recordset rs = state.sinavDb.OpenTable(table);
    rs.AddNew();
    rs.SetField("s_no", Value("0001"));
    for (const auto& [name, value] : fields) rs.SetField(name, value);
    rs.Update();
  }
  // A is the question's number in booklet 1 and B its number in booklet 2. The points table is in
  // dbsDb although the exam itself is in sinavDb. A null puan leaves the field unset.
  void AddPoint(const std::string& a, const std::string& b, const Value& puan) {
    data::Recordset rs = state.dbsDb.OpenTable("PuanTablo");
    rs.AddNew();
    rs.SetField("s_no", Value("0001"));
    rs.SetField("A", Value(a));
    rs.SetField("B", Value(b));
    if (!puan.IsNull()) rs.SetField("Puan", puan);
    rs.Update();
  }
  std::string Load() { return LoadRunConstants(state, constants); }
  RunConstants constants;
};

// A threshold is question count times rate / 100: 7 * 50 / 100 = 3.5 is cut to 3, and 10 * 55 /
// 100 = 5.5 to 5. With fractionalThresholds at -1 the fraction stays.
TEST_F(RunConstantsTest, ThresholdsCutUnlessFractional) {
  AddConstants({7, 10, 10}, {1, 1, 1}, Value(4));
  AddRow("sabit3", {{"or1", Value(50)}, {"or2", Value(55)}, {"or3", Value(45)}});
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(constants.courseThreshold[1], 3.0f);
  EXPECT_EQ(constants.courseThreshold[2], 5.0f);
  EXPECT_EQ(constants.courseThreshold[3], 4.0f);
  EXPECT_EQ(constants.courseThreshold[4], 0.0f);  // an empty rate is 0
  state.settings.fractionalThresholds = -1;
  Load();
  EXPECT_EQ(constants.courseThreshold[1], 3.5f);
  EXPECT_EQ(constants.courseThreshold[2], static_cast<float>(static_cast<float>(10 * 55.0) / 100.0f));
  EXPECT_EQ(constants.courseThreshold[3], 4.5f);
}

// A missing sabit3 row is no error, unlike a missing sabit row: 7 questions at rate 50 give 3.5,
// cut to 3.
TEST_F(RunConstantsTest, WithoutRateRowsEveryRateIsFifty) {
  AddConstants({7}, {1}, Value(4));
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(state.constantsMissing, 0);
  EXPECT_EQ(constants.courseThreshold[1], 3.0f);
}

TEST_F(RunConstantsTest, EmptyDivisorAndCountsCountZero) {
  {
    data::Recordset rs = state.sinavDb.OpenTable("sabit");
    rs.AddNew();
    rs.SetField("s_no", Value("0001"));
    rs.SetField("Munit1ss", Value(5));
    rs.SetField("Munit2ss", Value(3));
    rs.Update();
  }
  state.penaltyDivisor = 3;  // left by an earlier run
  EXPECT_EQ(Load(), "");
  // The empty divisor must overwrite the old 3, or this exam would be scored with another run's
  // penalty.
  EXPECT_EQ(state.penaltyDivisor, 0);
  EXPECT_EQ(constants.questionTotal, 8);
  EXPECT_EQ(constants.courseQuestionCounts[13], 0.0f);
  EXPECT_EQ(constants.courseWeight[1], 0.0f);
}

TEST_F(RunConstantsTest, ThresholdRuleOnlyWhereTheFlagIsExactlyOne) {
  AddConstants({5, 5, 5}, {1, 1, 1}, Value(2.5));
  AddRow("sabit2", {{"bar1", Value(1)}, {"bar2", Value(2)}, {"bar3", Value(0.5)}});
  Load();
  EXPECT_TRUE(constants.thresholdRule[1]);
  EXPECT_FALSE(constants.thresholdRule[2]);
  EXPECT_FALSE(constants.thresholdRule[3]);
  // thresholdFlags counts from 0 while thresholdRule counts from 1: index 1 here is bar2, kept
  // with its raw value 2 although it switches no rule on.
  EXPECT_EQ(state.context.thresholdFlags[1], Value(2.0));
  EXPECT_EQ(state.penaltyDivisor, 2);  // 2.5 to the even neighbour
}

TEST_F(RunConstantsTest, PointsOnlyWhenAyriIsOneCommaOrFullStop) {
  AddConstants({3}, {1}, Value(4), Value("1"));
  // Question 1 of booklet 1 is question 3 of booklet 2, so this one row fills [1][1] and [2][3].
  // The text "x" below is no number and gives 0, as does a question without a row.
  AddPoint("1", "3", Value("2,5"));
  AddPoint("2", "1", Value("1.5"));
  AddPoint("3", "2", Value("x"));
  Load();
  EXPECT_TRUE(state.separateScoring);
  EXPECT_EQ(constants.questionPoints[1][1], 2.5f);
  EXPECT_EQ(constants.questionPoints[1][2], 1.5f);
  EXPECT_EQ(constants.questionPoints[1][3], 0.0f);
  EXPECT_EQ(constants.questionPoints[2][3], 2.5f);  // one row serves every booklet
  EXPECT_EQ(constants.questionPoints[2][1], 1.5f);
  EXPECT_EQ(constants.questionPoints[1][4], 0.0f);

  data::Recordset sabit = state.sinavDb.OpenTable("sabit");
  sabit.MoveFirst();
  sabit.Edit();
  sabit.SetField("Ayri", Value("0"));
  sabit.Update();
  // Loads into the same object again; the points from the first load must be back at 0 although
  // their rows are still in the table.
  Load();
  EXPECT_FALSE(state.separateScoring);
  EXPECT_EQ(constants.questionPoints[1][1], 0.0f);
}

TEST_F(RunConstantsTest, LayoutIsBuiltAlsoWhenConstantsAreMissing) {
  EXPECT_EQ(Load(), keys::kConstantsTableEmptyMessage);
  EXPECT_EQ(state.constantsMissing, 1);
  // With no rows at all, booklet 1 still gets each course at its own position, with 0 questions,
  // while booklet 3 gets no courses.
  EXPECT_EQ(constants.booklets[1].Blocks().course[30], 30);
  EXPECT_EQ(constants.booklets[1].Blocks().count[1], 0);
  EXPECT_EQ(constants.booklets[3].Blocks().course[1], 0);
}

}  // namespace
}  // namespace evaluation
