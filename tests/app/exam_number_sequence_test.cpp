/*
 * Checks NextExamNumber, which counts exam numbers in the digits 0-9 and A-Z. Single steps cover
 * carries, blanks and short input; one long run then walks from 0001 to the last number.
 */
#include <gtest/gtest.h>

#include "app/exam_numbers.h"

namespace app {
namespace {

TEST(NextExamNumber, CountsWithACarryToTheLeft) {
  // In 009Z the Z turns to 0 and carries, and the 9 becomes A: 00A0. Short input is not
  // zero-filled: 12 gives 123.
  const std::pair<const char*, const char*> cases[] = {
      {"", "0001"},     {"  ", "0001"},   {"0001", "0002"}, {"000Y", "000Z"}, {"0099", "009A"},
      {"009Z", "00A0"}, {"00ZZ", "0100"}, {"0ZZZ", "1000"}, {"Z999", "Z99A"}, {"001z", "0020"},
      {"0009", "000A"}, {"000Z", "0010"}, {"09ZZ", "0A00"}, {"9ZZZ", "A000"}, {"12", "123"},
      {"Z", "Z10"},     {"ZZ", "Z100"},   {"ZZZ", "Z100"},  {" 0005 ", "0006"}, {"01D3", "01D4"},
      {"01D4", "01D5"}, {"000-", "A000"}, {"00-Z", "0100"}, {"0-ZZ", "1000"}, {"5", "56"},
      {"YZZZ", "Z000"},
  };
  for (const auto& [highest, next] : cases) EXPECT_EQ(NextExamNumber(highest), next) << '"' << highest << '"';
}

TEST(NextExamNumber, NoNumberIsLeftAfterZZZZ) {
  EXPECT_EQ(NextExamNumber("ZZZZ"), std::nullopt);
  EXPECT_EQ(NextExamNumber("zzzz"), std::nullopt);
  EXPECT_EQ(NextExamNumber("-ZZZ"), std::nullopt);
}

TEST(NextExamNumber, EveryProposalFromTheFirstStaysAValidNumber) {
  // The 1768th proposal "01D4" once read as 10000 and stopped new exams for good.
  std::string number = "0001";
  // 36^4 - 1 = 1679615 is the value of ZZZZ.
  for (int i = 2; i <= 36 * 36 * 36 * 36 - 1; ++i) {
    std::optional<std::string> next = NextExamNumber(number);
    ASSERT_TRUE(next) << number;
    ASSERT_EQ(next->size(), 4u);
    // Plain string order works because ASCII puts digits before capitals.
    ASSERT_GT(*next, number);
    number = *next;
  }
  EXPECT_EQ(number, "ZZZZ");
}

}  // namespace
}  // namespace app
