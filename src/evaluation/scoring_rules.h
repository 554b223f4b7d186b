#pragma once
// The two rules under all scoring, shared by both evaluation runs: whether one answer is right for
// one key letter, and the net of a count of right and wrong answers under the exam's penalty.
#include <cstdint>
#include <string_view>

namespace evaluation {

// Results of ScoreAnswer.
inline constexpr std::int16_t kNotScored = 0;  // the key character is no key letter "A" to "O"
inline constexpr std::int16_t kRight = 1;
inline constexpr std::int16_t kWrong = 2;

// One key character against one answer character (code points): the key's Windows-1254 code minus
// 65 picks the entry of app::kAcceptedAnswers; the answer is right when the entry holds it,
// compared exactly.
std::int16_t ScoreAnswer(char32_t key, char32_t answer);
// The same over one-character UTF-8 texts (only their first characters count).
std::int16_t ScoreAnswer(std::string_view key, std::string_view answer);

// dogru - yanlis / penaltyDivisor in double precision, unrounded; dogru alone when the divisor is
// 0; a negative net becomes 0 unless negative nets are allowed.
// Inline: a sheet takes 33 of them.
inline double Net(double dogru, double yanlis, std::int16_t penaltyDivisor, bool negativeNetAllowed) {
  const double net = penaltyDivisor != 0 ? dogru - yanlis / static_cast<double>(penaltyDivisor) : dogru;
  if (net < 0 && !negativeNetAllowed) return 0;
  return net;
}

}  // namespace evaluation
