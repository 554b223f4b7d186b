#pragma once
// The load that every activation of the faculty constants editor runs: the exam's sabit row into
// the header and course boxes (or the row added for a new exam), the booklet order of Sorular,
// the flags and practical maxima of sabit2 and the threshold ratios of sabit3. Each statement
// stands alone: one that fails is skipped without a message.
//
// Paths: sabit empty (only the exam-number box, the row added); no row for the exam (institution,
// date and number boxes, the row added); the row found (every stored box, Combo1, Sorular).
// sabit2 and sabit3 are read on every path. Costs: one FindFirst on sabit, 30 seeks on Sorular,
// two seeks each on sabit2 and sabit3, and the handlers the writes run (O(30) per count).
#include <array>
#include <functional>
#include <string>

#include "constants/editor_boxes.h"
#include "constants/editor_state.h"
#include "data/value.h"

namespace constants {

using TodayClock = std::function<data::DateValue()>;
// Today by the system clock, local time.
data::DateValue SystemToday();

struct LoadInputs {
  std::string currentExamNo;    // as kept, padded to 4
  std::string institutionName;  // the default of the institution box
  TodayClock today = SystemToday;
};

// A stored value as a box shows it: a text as stored, a date as dd.MM.yyyy, a whole number as its
// digits, a fraction (a Single field) in the Turkish number form with seven digits.
std::string StoredValueText(const data::Value& value);

void LoadEditor(EditorBoxes& boxes, EditorState& state, const LoadInputs& inputs,
                std::array<data::Value, kCourseSlots>& thresholdFlags);

}  // namespace constants
