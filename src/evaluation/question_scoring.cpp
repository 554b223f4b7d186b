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

// Classify inside a block for every ASCII key character and answer, worked out once: a sheet
// scores 250 questions, nearly all of them ASCII on both sides.
using AsciiMarks = std::array<std::array<Mark, 128>, 128>;

const AsciiMarks& InBlockAsciiMarks() {
  static const AsciiMarks marks = [] {
    AsciiMarks m{};
    for (char32_t k = 0; k < 128; ++k)
      for (char32_t a = 0; a < 128; ++a) m[k][a] = Classify(k, a, true);
    return m;
  }();
  return marks;
}

Mark MarkOf(const AsciiMarks& marks, char32_t k, char32_t a, bool inBlock) {
  return inBlock && k < 128 && a < 128 ? marks[k][a] : Classify(k, a, inBlock);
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
  counts.markString.reserve(kFacultyQuestions);
  const AsciiMarks& marks = InBlockAsciiMarks();
  for (int q = 1; q <= kFacultyQuestions; ++q) {
    const char32_t k = At(key, q);
    const char32_t a = At(answers, q);
    const int p = lookup.BlockOf(q);
    const auto block = static_cast<size_t>(p);
    switch (MarkOf(marks, k, a, p != 0)) {
      case Mark::Right:
        ++counts.blockCorrect[block];
        counts.blockPoints[block] += points[static_cast<size_t>(q)];
        Append(counts.markString, a);
        break;
      case Mark::Wrong:
        ++counts.blockWrong[block];
        if (penaltyDivisor != 0)
          counts.blockPoints[block] -= points[static_cast<size_t>(q)] / static_cast<float>(penaltyDivisor);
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

ScoringResult ScoreSingleBlock(std::u32string_view key, std::u32string_view answers, int positions,
                               SingleBlockScore& score) {
  score = SingleBlockScore{};
  const AsciiMarks& marks = InBlockAsciiMarks();
  for (int q = 1; q <= positions; ++q) {
    const char32_t a = At(answers, q);
    switch (MarkOf(marks, At(key, q), a, true)) {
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
