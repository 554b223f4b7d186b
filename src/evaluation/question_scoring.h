#pragma once
// The question scoring of one sheet: 250 positions against the key of its booklet, counted per
// block position of that booklet, with per-question points and the mark string. Pure; the
// faculty run calls it once per sheet.
//
// Cost: BlockLookup and BookletScoring are built once per booklet and run (30 blocks, 250
// positions); scoring a sheet is one pass over 250 positions with a table lookup each and no
// branch on the outcome, no allocation beyond the mark string.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// What the sheets of one booklet are scored against: per position 1 to 250 its key character (a
// key position past the end of `key` reads as a blank), its block, and what a right and a wrong
// answer add to the block's points (a wrong one f32(points / penaltyDivisor), nothing when the
// divisor is 0).
class BookletScoring {
 public:
  BookletScoring(std::u32string_view key, const BlockLookup& lookup, const BookletPoints& points,
                 std::int16_t penaltyDivisor);

 private:
  friend ScoringResult ScoreSheetQuestions(const BookletScoring&, std::u32string_view, SheetCounts&);
  friend ScoringResult ScoreSheetQuestions(const BookletScoring&, std::string_view, SheetCounts&);
  struct Position {
    char32_t key;
    std::uint8_t block;
    std::array<float, 3> added;  // nothing, right, wrong
  };
  struct Run {  // positions first to end - 1 (0-based), all in one block
    size_t first, end;
    std::uint8_t block;
  };
  std::array<Position, kFacultyQuestions> positions_;
  std::vector<Run> runs_;  // in position order, covering all positions
};

// Scores positions 1 to 250 in order: an "X" key counts right inside a block whatever the answer;
// a blank key is cancelled (the answer in lower case); a blank answer is unanswered; outside every
// block nothing; else ScoreAnswer, a wrong answer costing its points. An answer position past the
// end of `answers` reads as a blank. Stops at the first answered question inside a block whose
// key character is no key letter. `counts` is reset first.
ScoringResult ScoreSheetQuestions(const BookletScoring& booklet, std::u32string_view answers, SheetCounts& counts);
// The same for answers all of whose bytes are ASCII (each byte its code point), without decoding
// them first.
ScoringResult ScoreSheetQuestions(const BookletScoring& booklet, std::string_view asciiAnswers, SheetCounts& counts);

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
