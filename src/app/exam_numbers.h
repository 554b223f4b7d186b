#pragma once
// Exam numbers: the padded form the faculty mode holds, and new numbers counting in "0".."9",
// "A".."Z" at each position with a carry to the left.
#include <optional>
#include <string>
#include <string_view>

#include "app/app_state.h"

namespace app {

inline constexpr const char* kNoExamNumberLeftMessage = "Yeni sınav numarası kalmadı.";

// The number that follows the highest stored number (taken in capitals, blanks trimmed); "0001"
// for an empty text. nullopt when no number is left (after "ZZZZ", or a carry into a character
// that is neither digit nor letter).
std::optional<std::string> NextExamNumber(std::string_view highest);

// A faculty exam number as the program holds it: padded on the right with blanks to 4 characters
// ("" stays "").
std::string PaddedExamNumber(std::string number);

// The proposal for "Yeni Sınav" in the mode: counted from the highest s_no of that mode's own
// sabit (sabitRs for the faculty, dbsSabitRs for the vocational mode; index S_NO); "0001" for an
// empty table. nullopt when no number is left. A failure of the table throws data::DbError.
std::optional<std::string> ProposeNextExamNumber(AppState& state, Mode mode);

}  // namespace app
