#include "evaluation/question_scoring.h"

#include <gtest/gtest.h>

#include "evaluation/characters.h"
#include "text/turkish.h"

namespace evaluation {
namespace {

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

std::u32string Padded(std::string_view s, size_t n = 250) {
  std::u32string out = DecodeUtf8(s);
  out.resize(n, U' ');
  return out;
}

TEST(BlockLookupTest, BlocksFollowEachOtherEmptyOnesHoldNothing) {
  const BlockLookup lookup(Blocks({{1, 10}, {2, 0}, {3, 5}}));
  EXPECT_EQ(lookup.BlockOf(1), 1);
  EXPECT_EQ(lookup.BlockOf(10), 1);
  EXPECT_EQ(lookup.BlockOf(11), 3);
  EXPECT_EQ(lookup.BlockOf(15), 3);
  EXPECT_EQ(lookup.BlockOf(16), 0);
  EXPECT_EQ(lookup.BlockOf(250), 0);
  const BlockLookup large(Blocks({{1, 200}, {2, 100}}));
  EXPECT_EQ(large.BlockOf(250), 2);
  EXPECT_EQ(large.BlockOf(300), 2);  // beyond 250 the blocks still answer
  EXPECT_EQ(large.BlockOf(301), 0);
}

// Positions 1-3 in block 1, 4-5 in block 2, beyond 5 no block.
struct ScoringCase {
  const char* key;
  const char* answers;
  std::int16_t divisor;
  const char* mark;
  int correct1, wrong1, correct2, wrong2;
  float points1;
};

TEST(ScoreSheetQuestionsTest, MarkStringCountsAndPoints) {
  const BlockLookup lookup(Blocks({{1, 3}, {2, 2}}));
  BookletPoints points{};
  points.fill(2.0f);
  const ScoringCase cases[] = {
      // X counts right whatever the answer, shown as read
      {"XXX", " *B", 4, " *B", 3, 0, 0, 0, 6.0f},
      // blank key: answer in lower case, nothing counted
      {"   ", "B I", 4, "b ı", 0, 0, 0, 0, 0.0f},
      // wrong answers lower case and cost points / divisor; "*" stays
      {"FFA", "BC*", 4, "Bc*", 1, 2, 0, 0, 2.0f - 0.5f - 0.5f},
      {"AAA", "aAB", 0, "aAb", 1, 2, 0, 0, 2.0f},
      // letters whose lower case is no ASCII letter, then plain ones after them
      {"AAXBC", "IÇÖBD", 4, "ıçÖBd", 1, 2, 1, 1, 2.0f - 0.5f - 0.5f},
      // such a letter inside a block after plain ones: the block's sums go on from there
      {"AAAAA", "ABÇAB", 4, "AbçAb", 1, 2, 1, 1, 2.0f - 0.5f - 0.5f},
      // a lower-case answer stays lower case
      {"ABCDE", "ABCDE", 4, "ABCDE", 3, 0, 2, 0, 6.0f},
  };
  for (const ScoringCase& c : cases) {
    SheetCounts counts;
    const BookletScoring booklet(Padded(c.key), lookup, points, c.divisor);
    ASSERT_EQ(ScoreSheetQuestions(booklet, DecodeUtf8(c.answers), counts), ScoringResult::Completed)
        << c.key;
    // Positions past the answers read as blanks: each gives a blank but an "X" outside the blocks.
    std::string expected = c.mark;
    const size_t answered = DecodeUtf8(c.answers).size();
    for (size_t q = answered + 1; q <= 250; ++q) {
      const bool inBlock = q <= 5;
      const char k = q <= std::string_view(c.key).size() ? c.key[q - 1] : ' ';
      if (k != 'X' || inBlock) expected += ' ';
    }
    EXPECT_EQ(counts.markString, expected) << c.key;
    EXPECT_EQ(counts.blockCorrect[1], c.correct1) << c.key;
    EXPECT_EQ(counts.blockWrong[1], c.wrong1) << c.key;
    EXPECT_EQ(counts.blockCorrect[2], c.correct2) << c.key;
    EXPECT_EQ(counts.blockWrong[2], c.wrong2) << c.key;
    EXPECT_EQ(counts.blockPoints[1], c.points1) << c.key;
    if (text::IsAscii(c.answers)) {
      // Answers of ASCII bytes score as their code points do.
      SheetCounts fromBytes;
      ASSERT_EQ(ScoreSheetQuestions(booklet, std::string_view(c.answers), fromBytes), ScoringResult::Completed);
      EXPECT_EQ(fromBytes.markString, counts.markString) << c.key;
      EXPECT_EQ(fromBytes.blockCorrect, counts.blockCorrect) << c.key;
      EXPECT_EQ(fromBytes.blockWrong, counts.blockWrong) << c.key;
      EXPECT_EQ(fromBytes.blockPoints, counts.blockPoints) << c.key;
    }
  }
}

TEST(ScoreSheetQuestionsTest, OutsideEveryBlockOnlyBlanksAndCancelledShow) {
  const BlockLookup lookup(Blocks({{1, 2}}));
  BookletPoints points{};
  SheetCounts counts;
  // Positions 3 on lie in no block: key B answer C gives nothing, X gives nothing, a blank key the
  // answer in lower case, a blank answer a blank.
  ASSERT_EQ(ScoreSheetQuestions(BookletScoring(Padded("AABX B"), lookup, points, 4), Padded("AACCC D", 7), counts),
            ScoringResult::Completed);
  EXPECT_EQ(counts.markString, "AAc d" + std::string(243, ' '));
  EXPECT_EQ(counts.blockCorrect[1], 2);
}

TEST(ScoreSheetQuestionsTest, AKeyShorterThanTheSheetReadsAsBlanks) {
  const BlockLookup lookup(Blocks({{1, 3}}));
  BookletPoints points{};
  points.fill(1.0f);
  SheetCounts counts;
  ASSERT_EQ(ScoreSheetQuestions(BookletScoring(DecodeUtf8("AB"), lookup, points, 4), DecodeUtf8("ABI"), counts),
            ScoringResult::Completed);
  EXPECT_EQ(counts.markString, "ABı" + std::string(247, ' '));
  EXPECT_EQ(counts.blockCorrect[1], 2);
  EXPECT_EQ(counts.blockPoints[1], 2.0f);
}

TEST(ScoreSheetQuestionsTest, InvalidKeyStopsOnlyWhereAnsweredInsideABlock) {
  const BlockLookup lookup(Blocks({{1, 3}}));
  BookletPoints points{};
  const struct {
    const char* key;
    const char* answers;
    ScoringResult result;
  } cases[] = {
      {"AZA", "A A", ScoringResult::Completed},
      {"AZAZ", "AAA", ScoringResult::InvalidKeyCharacter},
      {"AAAZ", "AAAA", ScoringResult::Completed},  // position 4 lies in no block
      {"AAa", "AAA", ScoringResult::InvalidKeyCharacter},
  };
  for (const auto& c : cases) {
    const BookletScoring booklet(Padded(c.key), lookup, points, 0);
    SheetCounts counts;
    EXPECT_EQ(ScoreSheetQuestions(booklet, DecodeUtf8(c.answers), counts), c.result) << c.key;
    EXPECT_EQ(ScoreSheetQuestions(booklet, std::string_view(c.answers), counts), c.result) << c.key << " as bytes";
  }
}

TEST(ScoreSheetQuestionsTest, PenaltyIsTheFloatQuotient) {
  const BlockLookup lookup(Blocks({{1, 2}}));
  BookletPoints points{};
  points[1] = 1.0f;
  points[2] = 1.0f;
  SheetCounts counts;
  ASSERT_EQ(ScoreSheetQuestions(BookletScoring(Padded("AA"), lookup, points, 3), DecodeUtf8("BB"), counts),
            ScoringResult::Completed);
  float expected = 0.0f;
  expected -= 1.0f / 3.0f;
  expected -= 1.0f / 3.0f;
  EXPECT_EQ(counts.blockPoints[1], expected);
}

TEST(ScoreSingleBlockTest, HundredPositionsInOneBlock) {
  SingleBlockScore score;
  ASSERT_EQ(ScoreSingleBlock(Padded("XA B", 100), DecodeUtf8("  CB"), 100, score), ScoringResult::Completed);
  EXPECT_EQ(score.correct, 2);
  EXPECT_EQ(score.wrong, 0);
  EXPECT_EQ(score.markString, "  cB" + std::string(96, ' '));
}

}  // namespace
}  // namespace evaluation
