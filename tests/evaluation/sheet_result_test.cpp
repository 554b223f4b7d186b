/*
 * Checks the steps that turn one sheet's counts into its results: choosing the booklet, working
 * out the total the key allows, and computing course values, group nets and the overall total. The
 * counts are held by block position within the booklet, while course values and slots are held by
 * course number, and BlockLookup links the two. Several tests therefore use a booklet whose
 * courses are out of order, where mixing up the two indexes would show.
 */
#include "evaluation/sheet_result.h"

#include <gtest/gtest.h>

#include "evaluation/characters.h"

namespace evaluation {
namespace {

// Positions count from 1 in the order given, and index 0 is left alone.
BookletBlocks Blocks(std::initializer_list<std::pair<int, int>> courseAndCount) {
  BookletBlocks b;
  int p = 0;
  for (const auto& [course, count] : courseAndCount) {
    ++p;
    b.course[static_cast<size_t>(p)] = course;
    b.count[static_cast<size_t>(p)] = count;
  }
  return b;
}

// A key of 250 A's with blanks at the given question numbers, which count from 1; hence the q - 1.
std::u32string Key(std::initializer_list<int> blanksAt) {
  std::u32string key(250, U'A');
  for (int q : blanksAt) key[static_cast<size_t>(q - 1)] = U' ';
  return key;
}

TEST(BookletChoiceTest, ExactLettersElseBookletA) {
  EXPECT_EQ(BookletIndex(data::Value("A")), 1);
  EXPECT_EQ(BookletIndex(data::Value("C")), 3);
  EXPECT_EQ(BookletIndex(data::Value("E")), 5);
  for (const data::Value& other : {data::Value("c"), data::Value(" "), data::Value("F"), data::Value(), data::Value("BB")})
    EXPECT_EQ(BookletIndex(other), 1) << other.AsText();
}

// The stored letter need not name the booklet used for scoring: "c" is stored as read, while
// BookletIndex gives 1 for it. Only a blank, a null or a single letter such as F is replaced by A.
TEST(BookletChoiceTest, StoredLetter) {
  const std::pair<data::Value, data::Value> cases[] = {
      {data::Value("B"), data::Value("B")}, {data::Value("c"), data::Value("c")}, {data::Value(" "), data::Value("A")},
      {data::Value(), data::Value("A")},     {data::Value("F"), data::Value("A")}, {data::Value("AB"), data::Value("AB")},
  };
  for (const auto& [read, stored] : cases) EXPECT_EQ(StoredBookletLetter(read), stored) << read.AsText();
}

// The full key gives 10 * 1 + 5 * 2 + 8 * 1 = 28. A blank at 12 falls in the second block and
// takes off its weight 2, one at 23 takes off 1, and one at 24 lies behind all blocks and changes
// nothing. The order of the blocks doesn't matter.
TEST(ExpectedTotalTest, BlanksLowerTheirBlocks) {
  std::array<float, 31> weights{};
  weights[1] = 1;
  weights[2] = 2;
  weights[3] = 1;
  const BlockLookup a(Blocks({{1, 10}, {2, 5}, {3, 8}}));
  EXPECT_EQ(ExpectedTotal(Key({}), a, 23, weights), 28.0f);
  EXPECT_EQ(ExpectedTotal(Key({12}), a, 23, weights), 26.0f);
  EXPECT_EQ(ExpectedTotal(Key({23}), a, 23, weights), 27.0f);
  EXPECT_EQ(ExpectedTotal(Key({24}), a, 23, weights), 28.0f);
  const BlockLookup b(Blocks({{3, 8}, {1, 10}, {2, 5}}));
  EXPECT_EQ(ExpectedTotal(Key({}), b, 23, weights), 28.0f);
  EXPECT_EQ(ExpectedTotal(std::u32string(250, U' '), a, 23, weights), 0.0f);
}

// Every weight is 1, so a course value equals the net itself. Counts and constants carry over
// between the calls of one test, so each step changes only what it names.
class ResultValuesTest : public ::testing::Test {
 protected:
  ResultValuesTest() {
    constants.penaltyDivisor = 4;
    for (int k = 1; k <= 30; ++k) constants.courseWeight[static_cast<size_t>(k)] = 1;
  }
  SheetCounts counts;
  RunConstants constants;
};

// From the threshold up, the value is the right count itself; below it, it is 2 * right -
// threshold. With threshold 10, 7 right give 14 - 10 = 4 and 0 right give -10. The 5 wrong answers
// cost nothing under this rule.
TEST_F(ResultValuesTest, ThresholdRuleIsNotLimitedBelow) {
  const BlockLookup a(Blocks({{1, 20}}));
  constants.thresholdRule[1] = true;
  constants.courseThreshold[1] = 10;
  constants.negativeNetsInTotals = true;
  const std::pair<int, double> cases[] = {{12, 12}, {10, 10}, {7, 4}, {3, -4}, {0, -10}};
  for (const auto& [correct, score] : cases) {
    counts.blockCorrect[1] = correct;
    counts.blockWrong[1] = 5;
    EXPECT_EQ(ComputeResultValues(counts, a, constants, 0).courseValue[1], score) << correct;
  }
  constants.courseThreshold[1] = 7.5f;
  counts.blockCorrect[1] = 5;
  EXPECT_EQ(ComputeResultValues(counts, a, constants, 0).courseValue[1], 2.5);
}

TEST_F(ResultValuesTest, TotalsPositiveOnlyOrAllAndTheHundredScale) {
  const BlockLookup a(Blocks({{1, 30}, {2, 30}, {3, 30}}));
  constants.penaltyDivisor = 0;
  constants.negativeNetAllowed = true;
  constants.thresholdRule[2] = true;
  constants.courseThreshold[2] = 4;
  counts.blockCorrect[1] = 20;  // 20
  counts.blockCorrect[2] = 0;   // 2 * 0 - 4 = -4
  // The -4 of the second course is left out of the total here, and brings it down to 20 - 4 = 16
  // once negative nets count.
  EXPECT_EQ(ComputeResultValues(counts, a, constants, 0).total, 20);
  constants.negativeNetsInTotals = true;
  EXPECT_EQ(ComputeResultValues(counts, a, constants, 0).total, 16);
  constants.negativeNetsInTotals = false;
  constants.scoreOutOf100 = true;
  counts.blockCorrect[1] = 60;
  // 60 of an expected 80 is 75 out of 100; the second course's -4 is again left out.
  EXPECT_EQ(ComputeResultValues(counts, a, constants, 80).total, 75);
  EXPECT_EQ(ComputeResultValues(counts, a, constants, 0).total, 60);  // no divisor: unscaled
}

TEST_F(ResultValuesTest, GroupsByPositionSlotsByCourse) {
  // Booklet B: positions 1 and 2 hold courses 3 and 5, position 3 course 1.
  const BlockLookup b(Blocks({{3, 10}, {5, 10}, {1, 10}}));
  // Index 0 is unused. Positions 1 and 2 fall into the first group whatever courses they hold, so
  // it gets 7 + 4 right and 6 + 2 wrong; position 3 goes to the next group.
  counts.blockCorrect = {0, 7, 4, 2};
  counts.blockWrong = {0, 6, 2, 0};
  const ResultValues r = ComputeResultValues(counts, b, constants, 0);
  EXPECT_EQ(r.groupCorrect[0], 11);
  EXPECT_EQ(r.groupWrong[0], 8);
  EXPECT_EQ(r.groupNet[0], 9);  // 11 - 8 / 4
  EXPECT_EQ(r.groupCorrect[1], 2);
  EXPECT_EQ(r.slotCorrect[3], 7);
  EXPECT_EQ(r.slotCorrect[5], 4);
  EXPECT_EQ(r.slotCorrect[1], 2);
  EXPECT_EQ(r.slotCorrect[2], 0);
  EXPECT_EQ(r.courseValue[3], 7 - 6 / 4.0);
}

// Course 3 stands at position 1 and takes that block's 4.5 points; its 9 right answers don't enter
// the value. The -1.25 stays visible as a course value but is kept out of the total.
TEST_F(ResultValuesTest, SeparateScoringTakesTheSlotsBlockPoints) {
  const BlockLookup b(Blocks({{3, 10}, {1, 10}}));
  constants.separateScoring = true;
  counts.blockPoints[1] = 4.5f;
  counts.blockPoints[2] = -1.25f;
  counts.blockCorrect[1] = 9;
  const ResultValues r = ComputeResultValues(counts, b, constants, 0);
  EXPECT_EQ(r.courseValue[3], 4.5);
  EXPECT_EQ(r.courseValue[1], -1.25);
  EXPECT_EQ(r.courseValue[2], 0);
  EXPECT_EQ(r.total, 4.5);
}

// The group net is 1 - 20 / 4 = -4, shown as 0 until negativeNetAllowed is set. That flag is
// separate from negativeNetsInTotals, which governs the total.
TEST_F(ResultValuesTest, NegativeGroupNetBecomesZeroUnlessAllowed) {
  const BlockLookup a(Blocks({{1, 30}}));
  counts.blockCorrect[1] = 1;
  counts.blockWrong[1] = 20;
  EXPECT_EQ(ComputeResultValues(counts, a, constants, 0).groupNet[0], 0);
  constants.negativeNetAllowed = true;
  EXPECT_EQ(ComputeResultValues(counts, a, constants, 0).groupNet[0], -4);
}

}  // namespace
}  // namespace evaluation
