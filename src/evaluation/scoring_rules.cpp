#include "evaluation/scoring_rules.h"

#include "app/accepted_answers.h"
#include "evaluation/characters.h"
#include "text/cp1254.h"

namespace evaluation {

namespace {

// The entry of app::kAcceptedAnswers for a key character; nullptr for no key letter.
const std::string_view* EntryOf(char32_t key) {
  const int i = text::Cp1254CodeOf(key) - 65;
  if (i < 0 || i > 14) return nullptr;
  return &app::kAcceptedAnswers[static_cast<size_t>(i)];
}

}  // namespace

std::int16_t ScoreAnswer(char32_t key, char32_t answer) {
  const std::string_view* entry = EntryOf(key);
  if (!entry) return kNotScored;
  for (char accepted : *entry)
    if (static_cast<char32_t>(accepted) == answer) return kRight;
  return kWrong;
}

std::int16_t ScoreAnswer(std::string_view key, std::string_view answer) {
  const std::u32string k = DecodeUtf8(key);
  const std::u32string a = DecodeUtf8(answer);
  if (k.empty() || !EntryOf(k[0])) return kNotScored;
  // An empty answer occurs in every entry, as a text search finds it.
  return a.empty() ? kRight : ScoreAnswer(k[0], a[0]);
}

}  // namespace evaluation
