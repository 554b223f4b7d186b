#include "evaluation/question_scoring.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "evaluation/characters.h"
#include "evaluation/scoring_rules.h"

namespace evaluation {
namespace {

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
  char mark = 0;  // what the mark string takes
  std::uint8_t outcome = kOther;  // which of a position's points it adds: 0 none, 1 right, 2 wrong
  static constexpr std::uint8_t kOther = 3;  // none of the above: scored the general way
};
using AsciiEffects = std::array<std::array<AsciiEffect, 128>, 128>;

const AsciiEffects& InBlockAsciiEffects() {
  static const AsciiEffects effects = [] {
    AsciiEffects table{};
    for (char32_t k = 0; k < 128; ++k)
      for (char32_t a = 0; a < 128; ++a) {
        const Mark mark = Classify(k, a, true);
        const char32_t shown = mark == Mark::Right ? a : mark == Mark::Shown ? U' ' : TurkishLowerChar(a);
        if (mark == Mark::Stop || mark == Mark::None || shown >= 0x80) continue;
        const auto outcome = static_cast<std::uint8_t>(mark == Mark::Right ? 1 : mark == Mark::Wrong ? 2 : 0);
        table[k][a] = AsciiEffect{mark == Mark::Right, mark == Mark::Wrong, static_cast<char>(shown), outcome};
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

BookletScoring::BookletScoring(std::u32string_view key, const BlockLookup& lookup, const BookletPoints& points,
                               std::int16_t penaltyDivisor) {
  for (int q = 1; q <= kFacultyQuestions; ++q) {
    const float point = points[static_cast<size_t>(q)];
    const float lost = penaltyDivisor != 0 ? point / static_cast<float>(penaltyDivisor) : 0.0f;
    const auto block = static_cast<std::uint8_t>(lookup.BlockOf(q));
    positions_[static_cast<size_t>(q - 1)] = {CharacterAt(key, q), block, {0.0f, point, -lost}};
    if (runs_.empty() || runs_.back().block != block) runs_.push_back({static_cast<size_t>(q - 1), 0, block});
    runs_.back().end = static_cast<size_t>(q);
  }
}

namespace {

// The pass of ScoreSheetQuestions over answers of code points or of ASCII bytes.
template <typename Char, typename Positions, typename Runs>
ScoringResult ScorePositions(const Positions& positions, const Runs& runs, std::basic_string_view<Char> answers,
                             SheetCounts& counts) {
  counts.blockCorrect.fill(0);
  counts.blockWrong.fill(0);
  counts.blockPoints.fill(0.0f);
  const AsciiEffects& effects = InBlockAsciiEffects();
  const auto answerAt = [&](size_t i) {
    return i < answers.size() ? static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(answers[i])) : U' ';
  };
  // While every question so far is such, a run of one block's questions is scored with its sums
  // in registers and the mark string in a buffer.
  std::array<char, kFacultyQuestions> ascii;
  size_t length = 0;
  size_t i = 0;  // 0-based position of the next question to score
  for (const auto& run : runs) {
    if (run.block == 0) break;
    int right = 0, wrong = 0;
    float sum = counts.blockPoints[run.block];
    const size_t end = run.end;  // held apart: a store into the mark buffer could alias it
    for (i = run.first; i < end; ++i) {
      const auto& position = positions[i];
      const char32_t k = position.key;
      const char32_t a = answerAt(i);
      if (k >= 128 || a >= 128) break;
      const AsciiEffect& e = effects[k][a];
      if (e.outcome == AsciiEffect::kOther) break;
      right += e.right;
      wrong += e.wrong;
      // x - y is x + (-y), and x + 0 is x for a sum that starts at +0: the same floats.
      sum += position.added[e.outcome];
      ascii[length++] = e.mark;
    }
    counts.blockCorrect[run.block] += right;
    counts.blockWrong[run.block] += wrong;
    counts.blockPoints[run.block] = sum;
    if (i < end) break;
  }
  counts.markString.assign(ascii.data(), length);
  // The rest one question at a time.
  for (; i < kFacultyQuestions; ++i) {
    const auto& position = positions[i];
    const size_t block = position.block;
    const char32_t a = answerAt(i);
    switch (Classify(position.key, a, block != 0)) {
      case Mark::Right:
        ++counts.blockCorrect[block];
        counts.blockPoints[block] += position.added[1];
        Append(counts.markString, a);
        break;
      case Mark::Wrong:
        ++counts.blockWrong[block];
        counts.blockPoints[block] += position.added[2];
        Append(counts.markString, TurkishLowerChar(a));
        break;
      case Mark::Lowered: Append(counts.markString, TurkishLowerChar(a)); break;
      case Mark::Shown: Append(counts.markString, U' '); break;
      case Mark::None: break;
      case Mark::Stop: return ScoringResult::InvalidKeyCharacter;
    }
  }
  return ScoringResult::Completed;
}

}  // namespace

ScoringResult ScoreSheetQuestions(const BookletScoring& booklet, std::u32string_view answers, SheetCounts& counts) {
  return ScorePositions(booklet.positions_, booklet.runs_, answers, counts);
}

ScoringResult ScoreSheetQuestions(const BookletScoring& booklet, std::string_view asciiAnswers, SheetCounts& counts) {
  return ScorePositions(booklet.positions_, booklet.runs_, asciiAnswers, counts);
}

ScoringResult ScoreSingleBlock(std::u32string_view key, std::u32string_view answers, int positions,
                               SingleBlockScore& score) {
  score = SingleBlockScore{};
  for (int q = 1; q <= positions; ++q) {
    const char32_t a = CharacterAt(answers, q);
    switch (Classify(CharacterAt(key, q), a, true)) {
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
