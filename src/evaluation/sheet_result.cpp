/*
 * Turns the block counts of one sheet into the figures of its result. ExpectedTotal gives the
 * divisor of the 100-point scale, and ComputeResultValues moves counts from block positions to
 * course slots before it scores them, because weights, thresholds and rules are kept by course
 * while the layout says which course stands at each position. No state is kept between sheets.
 */
#include "evaluation/sheet_result.h"

#include "evaluation/characters.h"
#include "evaluation/scoring_rules.h"
#include "text/turkish.h"

namespace evaluation {

int BookletIndex(const data::Value& letter) {
  if (!letter.IsText()) return 1;
  const std::string text = letter.AsText();
  if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'E') return text[0] - 'A' + 1;
  return 1;
}

data::Value StoredBookletLetter(const data::Value& letter) {
  // Nearly every sheet reads a capital: kept without a case change.
  if (letter.IsText())
    if (const auto& read = std::get<std::string>(letter.Variant()); read.size() == 1 && read[0] >= 'A' && read[0] <= 'E')
      return letter;
  const std::string text = letter.AsText();
  // The empty test is needed because find reports an empty text at position 0, which would count
  // as a match.
  if (!text.empty() && std::string_view("ABCDE").find(text::TurkishUpper(text)) != std::string_view::npos)
    return letter;
  return data::Value("A");
}

float ExpectedTotal(std::u32string_view key, const BlockLookup& lookup, long questionTotal,
                    const std::array<float, kBlockPositions + 1>& courseWeight) {
  const BookletBlocks& blocks = lookup.Blocks();
  std::array<int, kBlockPositions + 1> expected{};
  for (int p = 1; p <= kBlockPositions; ++p) expected[static_cast<size_t>(p)] = blocks.count[static_cast<size_t>(p)];
  // Bounded by the key's length too, so a key shorter than the exam is not read past its end; its
  // absent questions still count as expected.
  const long last = std::min<long>(questionTotal, static_cast<long>(key.size()));
  for (long q = 1; q <= last; ++q)
    if (key[static_cast<size_t>(q - 1)] == U' ') {
      const int p = lookup.BlockOf(static_cast<int>(q));
      if (p != 0) --expected[static_cast<size_t>(p)];
    }
  float total = 0;
  for (int p = 1; p <= kBlockPositions; ++p) {
    const int course = blocks.course[static_cast<size_t>(p)];
    if (course < 1 || course > kBlockPositions) continue;
    // A block of 20 questions with 2 blanks in the key and a weight of 1.5 adds 18 x 1.5 = 27.
    total += static_cast<float>(expected[static_cast<size_t>(p)]) * courseWeight[static_cast<size_t>(course)];
  }
  return total;
}

ResultValues ComputeResultValues(const SheetCounts& counts, const BlockLookup& booklet,
                                 const RunConstants& constants, float expectedTotal) {
  ResultValues r;
  const BookletBlocks& blocks = booklet.Blocks();
  std::array<float, kBlockPositions + 1> slotPoints{};
  for (int p = 1; p <= kBlockPositions; ++p) {
    const int k = blocks.course[static_cast<size_t>(p)];
    // Course 0 is let through: its counts land in slot 0, which the scoring loop below does not
    // read.
    if (k < 0 || k > kBlockPositions) continue;
    const auto slot = static_cast<size_t>(k);
    r.slotCorrect[slot] = static_cast<std::int16_t>(counts.blockCorrect[static_cast<size_t>(p)]);
    r.slotWrong[slot] = static_cast<std::int16_t>(counts.blockWrong[static_cast<size_t>(p)]);
    slotPoints[slot] = counts.blockPoints[static_cast<size_t>(p)];
  }
  const auto net = [&](double d, double y) {
    return Net(d, y, constants.penaltyDivisor, constants.negativeNetAllowed);
  };
  for (int k = 1; k <= kBlockPositions; ++k) {
    const auto slot = static_cast<size_t>(k);
    const double d = r.slotCorrect[slot];
    const double threshold = constants.courseThreshold[slot];
    // Under the threshold rule each right answer short of the threshold costs one more: with a
    // threshold of 10, 12 right score 12, 8 score 6 and 4 score -2. Wrong answers play no part,
    // and negativeNetAllowed does not apply here, only inside net.
    const double score = constants.thresholdRule[slot] ? (d >= threshold ? d : 2 * d - threshold)
                                                       : net(d, r.slotWrong[slot]);
    r.courseValue[slot] = constants.separateScoring ? static_cast<double>(slotPoints[slot])
                                                    : score * static_cast<double>(constants.courseWeight[slot]);
    // A value left out of the total still stays in courseValue.
    if (constants.negativeNetsInTotals || r.courseValue[slot] > 0) r.total += r.courseValue[slot];
  }
  // A total of 45 against an expected 60 becomes 75; an expected total of 0 leaves the raw sum and
  // avoids the division.
  if (constants.scoreOutOf100 && expectedTotal != 0) r.total = r.total * (100.0 / static_cast<double>(expectedTotal));
  const int groupEnds[3][2] = {{1, 2}, {3, 6}, {7, 12}};
  for (int g = 0; g < 3; ++g) {
    for (int p = groupEnds[g][0]; p <= groupEnds[g][1]; ++p) {
      r.groupCorrect[static_cast<size_t>(g)] =
          static_cast<std::int16_t>(r.groupCorrect[static_cast<size_t>(g)] + counts.blockCorrect[static_cast<size_t>(p)]);
      r.groupWrong[static_cast<size_t>(g)] =
          static_cast<std::int16_t>(r.groupWrong[static_cast<size_t>(g)] + counts.blockWrong[static_cast<size_t>(p)]);
    }
    // The net is taken once over the group's summed counts, not added up from courses. With a
    // divisor of 4 and no negative nets, 5 right in one block and 4 wrong in another give 5 - 1 =
    // 4, where separate nets would give 5 + 0.
    r.groupNet[static_cast<size_t>(g)] = net(r.groupCorrect[static_cast<size_t>(g)], r.groupWrong[static_cast<size_t>(g)]);
  }
  return r;
}

}  // namespace evaluation
