#pragma once
// The per-sheet work around the question scoring: the key and booklet chosen by the sheet's
// booklet letter, the expected total of its 100-point scale, the counts moved to course slots, and
// the values of its results row (counts, course values, group nets, total). Pure.
#include <array>
#include <cstdint>
#include <string>

#include "data/value.h"
#include "evaluation/question_scoring.h"
#include "evaluation/run_constants.h"

namespace evaluation {

// 1 to 5 for "A" to "E" compared exactly; anything else 1.
int BookletIndex(const data::Value& bookletLetter);

// The stored E_KT: the letter as read when it is not empty and its upper-case form occurs in
// "ABCDE", otherwise "A".
data::Value StoredBookletLetter(const data::Value& bookletLetter);

// f32 sum over the blocks of f32(expected count x weight of the block's course); an expected
// count is the block's count less the blanks of the key among questions 1 to questionTotal.
float ExpectedTotal(std::u32string_view key, const BlockLookup& lookup, long questionTotal,
                    const std::array<float, kBlockPositions + 1>& courseWeight);

struct ResultValues {
  // Counts are 16-bit, as the run keeps them; index 0 takes the positions without a block.
  std::array<std::int16_t, kBlockPositions + 1> slotCorrect{};
  std::array<std::int16_t, kBlockPositions + 1> slotWrong{};
  std::array<double, kBlockPositions + 1> courseValue{};
  std::array<std::int16_t, 3> groupCorrect{};  // block positions 1-2, 3-6, 7-12 of the sheet's booklet
  std::array<std::int16_t, 3> groupWrong{};
  std::array<double, 3> groupNet{};
  double total = 0;
};

// The course scores (threshold rule or Net), values (x weight, or the slot's block points), the
// total (positives only unless negative nets count; x 100 / expectedTotal on the 100-point scale
// when the divisor is not 0) and the group nets of one scored sheet.
ResultValues ComputeResultValues(const SheetCounts& counts, const BlockLookup& booklet,
                                 const RunConstants& constants, float expectedTotal);

}  // namespace evaluation
