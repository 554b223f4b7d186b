#include "evaluation/question_scoring.h"

#include <algorithm>
#include <array>

#include "evaluation/characters.h"
#include "evaluation/scoring_rules.h"

namespace evaluation {
namespace {

char32_t At(std::u32string_view s, int position) {
  return static_cast<size_t>(position) <= s.size() ? s[static_cast<size_t>(position - 1)] : U' ';
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) out.push_back(static_cast<char>(c));
  else out += EncodeUtf8(std::u32string_view(&c, 1));
}

// Outcome of one position under the seven mark-string rules.
enum class Mark : std::uint8_t { Right, Wrong, Shown, Lowered, None, Stop };

Mark Classify(char32_t k, char32_t a, bool inBlock) {
  if (k == U'X') return inBlock ? Mark::Right : Mark::None;
  if (k == U' ') return Mark::Lowered;
  if (a == U' ') return Mark::Shown;
  if (!inBlock) return Mark::None;
  switch (ScoreAnswer(k, a)) {
    case kRight: return Mark::Right;
    case kWrong: return Mark::Wrong;
    default: return Mark::Stop;
  }
}

// What a question inside a block adds, for an ASCII key character and an ASCII answer whose mark
// is ASCII too, worked out once from Classify: a sheet scores 250 questions, nearly all of them
// such, and adding counts and a character without a branch per outcome keeps the pass fast.
struct AsciiEffect {
  std::uint8_t right = 0;
  std::uint8_t wrong = 0;
  std::uint8_t emits = 0;  // the mark string takes `mark`
  char mark = 0;
  bool other = true;  // none of the above: scored the general way
};
using AsciiEffects = std::array<std::array<AsciiEffect, 128>, 128>;

const AsciiEffects& InBlockAsciiEffects() {
  static const AsciiEffects effects = [] {
    AsciiEffects table{};
    for (char32_t k = 0; k < 128; ++k)
      for (char32_t a = 0; a < 128; ++a) {
        AsciiEffect& e = table[k][a];
        const Mark mark = Classify(k, a, true);
        const char32_t shown = mark == Mark::Right ? a : mark == Mark::Shown ? U' ' : TurkishLowerChar(a);
        if (mark == Mark::Stop || mark == Mark::None || shown >= 0x80) continue;
        e = AsciiEffect{mark == Mark::Right, mark == Mark::Wrong, 1, static_cast<char>(shown), false};
      }
    return table;
  }();
  return effects;
}

}  // namespace

BlockLookup::BlockLookup(const BookletBlocks& blocks) : blocks_(blocks) {
  long start = 0;
  for (int p = 1; p <= kBlockPositions; ++p) {
    const long count = blocks.count[static_cast<size_t>(p)];
    const long first = std::max(start + 1, 1L);
    const long last = std::min(start + count, static_cast<long>(kFacultyQuestions));
    for (long q = first; q <= last; ++q)
      if (blockOf_[static_cast<size_t>(q)] == 0) blockOf_[static_cast<size_t>(q)] = static_cast<std::uint8_t>(p);
    start += count;
  }
}

int BlockLookup::BlockOf(int question) const {
  if (question >= 1 && question <= kFacultyQuestions) return blockOf_[static_cast<size_t>(question)];
  long start = 0;
  for (int p = 1; p <= kBlockPositions; ++p) {
    const long count = blocks_.count[static_cast<size_t>(p)];
    if (start + 1 <= question && question <= start + count) return p;
    start += count;
  }
  return 0;
}

ScoringResult ScoreSheetQuestions(std::u32string_view key, std::u32string_view answers,
                                  const BlockLookup& lookup, const BookletPoints& points,
                                  std::int16_t penaltyDivisor, SheetCounts& counts) {
  counts.blockCorrect.fill(0);
  counts.blockWrong.fill(0);
  counts.blockPoints.fill(0.0f);
  counts.markString.clear();
  std::array<char, kFacultyQuestions> ascii;  // the mark string while it is all ASCII
  size_t length = 0;
  bool asciiOnly = true;
  const AsciiEffects& effects = InBlockAsciiEffects();
  // The block being scored keeps its sums in registers: a block's questions follow each other.
  size_t current = 0;
  int right = 0, wrong = 0;
  float sum = 0.0f;
  const auto leave = [&] {
    counts.blockCorrect[current] += right;
    counts.blockWrong[current] += wrong;
    counts.blockPoints[current] = sum;
  };
  for (int q = 1; q <= kFacultyQuestions; ++q) {
    const char32_t k = At(key, q);
    const char32_t a = At(answers, q);
    const int p = lookup.BlockOf(q);
    const auto block = static_cast<size_t>(p);
    const float point = points[static_cast<size_t>(q)];
    if (p != 0 && k < 128 && a < 128 && asciiOnly) {
      const AsciiEffect& e = effects[k][a];
      if (!e.other) {
        if (block != current) {
          leave();
          current = block;
          right = wrong = 0;
          sum = counts.blockPoints[current];
        }
        right += e.right;
        wrong += e.wrong;
        // x - y is x + (-y), and x + 0 is x for a sum that starts at +0: the same floats.
        const float lost = penaltyDivisor != 0 ? point / static_cast<float>(penaltyDivisor) : 0.0f;
        sum += e.right ? point : e.wrong ? -lost : 0.0f;
        ascii[length] = e.mark;
        length += e.emits;
        continue;
      }
    }
    if (asciiOnly) {
      leave();
      current = 0;
      right = wrong = 0;
      sum = counts.blockPoints[0];
      counts.markString.assign(ascii.data(), length);
      asciiOnly = false;
    }
    switch (Classify(k, a, p != 0)) {
      case Mark::Right:
        ++counts.blockCorrect[block];
        counts.blockPoints[block] += point;
        Append(counts.markString, a);
        break;
      case Mark::Wrong:
        ++counts.blockWrong[block];
        if (penaltyDivisor != 0) counts.blockPoints[block] -= point / static_cast<float>(penaltyDivisor);
        Append(counts.markString, TurkishLowerChar(a));
        break;
      case Mark::Lowered: Append(counts.markString, TurkishLowerChar(a)); break;
      case Mark::Shown: Append(counts.markString, U' '); break;
      case Mark::None: break;
      case Mark::Stop: return ScoringResult::InvalidKeyCharacter;
    }
  }
  if (asciiOnly) {
    leave();
    counts.markString.assign(ascii.data(), length);
  }
  return ScoringResult::Completed;
}

ScoringResult ScoreSingleBlock(std::u32string_view key, std::u32string_view answers, int positions,
                               SingleBlockScore& score) {
  score = SingleBlockScore{};
  for (int q = 1; q <= positions; ++q) {
    const char32_t a = At(answers, q);
    switch (Classify(At(key, q), a, true)) {
      case Mark::Right: ++score.correct; Append(score.markString, a); break;
      case Mark::Wrong: ++score.wrong; Append(score.markString, TurkishLowerChar(a)); break;
      case Mark::Lowered: Append(score.markString, TurkishLowerChar(a)); break;
      case Mark::Shown: Append(score.markString, U' '); break;
      case Mark::None: break;
      case Mark::Stop: return ScoringResult::InvalidKeyCharacter;
    }
  }
  return ScoringResult::Completed;
}

}  // namespace evaluation
