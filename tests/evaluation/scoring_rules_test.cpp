/*
 * Checks the two basic rules of scoring: how one answer is judged against its key letter, and how
 * right and wrong counts become a net.
 */
#include "evaluation/scoring_rules.h"

#include <gtest/gtest.h>

namespace evaluation {
namespace {

// Results are 1 for right, 2 for wrong and 0 for a key that doesn't score. Some letters accept
// several answers: F takes A, B or F, while K takes B and D but not K itself. Case matters on both
// sides.
TEST(ScoreAnswerTest, KeyLettersAgainstAnswers) {
  const struct {
    const char* key;
    const char* answer;
    int result;
  } cases[] = {
      {"A", "A", 1}, {"A", "B", 2}, {"A", "a", 2}, {"F", "A", 1}, {"F", "B", 1}, {"F", "F", 1}, {"F", "C", 2},
      {"J", "J", 1}, {"K", "B", 1}, {"K", "D", 1}, {"K", "K", 2}, {"O", "*", 2}, {"E", "ı", 2}, {"P", "A", 0},
      {"U", "A", 0}, {"X", "A", 0}, {" ", "A", 0}, {"a", "A", 0}, {"1", "A", 0}, {"İ", "A", 0}, {"@", "A", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ScoreAnswer(c.key, c.answer), c.result) << c.key << " " << c.answer;
}

// The net is right - wrong / divisor: 10 - 6 / 4 = 8.5. Below zero it becomes 0 unless the last
// argument is true, as with 2 - 12 / 4 = -1. Divisor 0 means no penalty.
TEST(NetTest, PenaltyAndNegativeNets) {
  EXPECT_EQ(Net(10, 6, 4, false), 8.5);
  EXPECT_EQ(Net(0, 0, 4, false), 0);
  EXPECT_EQ(Net(2, 12, 4, false), 0);
  EXPECT_EQ(Net(2, 12, 4, true), -1);
  EXPECT_EQ(Net(10, 1, 3, false), 10 - 1.0 / 3);  // unrounded
  EXPECT_EQ(Net(7, 30, 0, false), 7);
  EXPECT_EQ(Net(7, 2, -2, false), 8);  // a negative divisor adds
}

}  // namespace
}  // namespace evaluation
