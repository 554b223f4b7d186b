#pragma once
// The question scoring of one sheet: 250 positions against the key of its booklet, counted per
// block position of that booklet, with per-question points and the mark string. Pure; the
// faculty run calls it once per sheet.
//
// Cost: BlockLookup is built once per booklet and run (30 blocks, 250 positions); scoring a sheet
// is one pass over 250 positions with a table lookup each, no allocation beyond the mark string.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace evaluation {

inline constexpr int kBlockPositions = 30;
inline constexpr int kFacultyQuestions = 250;

// One booklet's blocks: position p = 1 to 30 holds course slot course[p] (0: no block) with
// count[p] questions; index 0 unused.
struct BookletBlocks {
  std::array<int, kBlockPositions + 1> course{};
  std::array<int, kBlockPositions + 1> count{};
};

// Which block position holds each question position 1 to 250 (0: none): blocks tried in position
// order with a running start, the first that holds the question being the only one.
class BlockLookup {
 public:
  BlockLookup() = default;
  explicit BlockLookup(const BookletBlocks& blocks);
  int BlockOf(int question) const;  // any question number; 0 when no block holds it
  const BookletBlocks& Blocks() const { return blocks_; }

 private:
  BookletBlocks blocks_;
  std::array<std::uint8_t, kFacultyQuestions + 1> blockOf_{};
};

// What the scoring of one sheet counts, per block position (index 0 unused).
struct SheetCounts {
  std::array<int, kBlockPositions + 1> blockCorrect{};
  std::array<int, kBlockPositions + 1> blockWrong{};
  std::array<float, kBlockPositions + 1> blockPoints{};
  std::string markString;  // UTF-8
};

// Points of questions 1 to 250 of one booklet (index 0 unused).
using BookletPoints = std::array<float, kFacultyQuestions + 1>;

enum class ScoringResult { Completed, InvalidKeyCharacter };

// Scores positions 1 to 250 in order: an "X" key counts right inside a block whatever the answer;
// a blank key is cancelled (the answer in lower case); a blank answer is unanswered; outside every
// block nothing; else ScoreAnswer, a wrong answer costing f32(points / penaltyDivisor) unless the
// divisor is 0. An answer position past the end of `answers` reads as a blank, as does a key
// position past the end of `key`. Stops at the first answered question inside a block whose key
// character is no key letter. `counts` is reset first.
ScoringResult ScoreSheetQuestions(std::u32string_view key, std::u32string_view answers,
                                  const BlockLookup& lookup, const BookletPoints& points,
                                  std::int16_t penaltyDivisor, SheetCounts& counts);

// The mark-string rules over any number of positions in one block (the vocational run: 100
// positions, all in its single block), with right and wrong counts.
struct SingleBlockScore {
  int correct = 0;
  int wrong = 0;
  std::string markString;
};
ScoringResult ScoreSingleBlock(std::u32string_view key, std::u32string_view answers, int positions,
                               SingleBlockScore& score);

}  // namespace evaluation
