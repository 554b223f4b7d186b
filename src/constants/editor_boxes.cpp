/*
 * Holds the editor's control values and recomputes the derived ones on each write. WriteText
 * stores the text, tells the listener and runs the handler, which may call WriteText again for
 * other boxes. The nesting ends because a threshold box is no count box and Text2 has no handler.
 * Ratio, count and penalty changes thus spread through the arrays, and handlers read those arrays,
 * so a text must be stored before its handler runs. The recalcEnabled flag is shared with the
 * editor state, where save and load switch it off.
 */
#include "constants/editor_boxes.h"

#include <cmath>

#include "app/key_filter.h"
#include "text/number_forms.h"
#include "text/numbers.h"
#include "text/turkish.h"

namespace constants {

// The arrays get their final size here, so at() rejects an index past the end. Booklet A is filled
// directly, as no listener can be set yet.
EditorBoxes::EditorBoxes(bool& recalcEnabled, bool fractionalThresholds)
    : recalcEnabled_(recalcEnabled),
      fractional_(fractionalThresholds),
      txtFields_(kTxtFieldsCount),
      txtFields1_(kTxtFields1Count),
      text1_(kCourseSlots),
      text2_(kCourseSlots),
      text3_(kCourseSlots * kBookletCount),
      text4_(2 * kCourseSlots),
      text5_(kCourseSlots) {
  // The booklet-A boxes hold their row number from the design.
  for (int k = 1; k <= kCourseSlots; ++k) text3_[BookletBox(k, 0)] = std::to_string(k);
}

// Must agree with the sizes in the constructor; Text1, Text2 and Text5 take the default.
int EditorBoxes::Size(BoxArray array) {
  switch (array) {
    case BoxArray::TxtFields: return kTxtFieldsCount;
    case BoxArray::TxtFields1: return kTxtFields1Count;
    case BoxArray::Text3: return kCourseSlots * kBookletCount;
    case BoxArray::Text4: return 2 * kCourseSlots;
    default: return kCourseSlots;
  }
}

std::vector<std::string>& EditorBoxes::Array(BoxArray array) {
  // The cast is sound because this overload runs on a non-const object.
  return const_cast<std::vector<std::string>&>(static_cast<const EditorBoxes*>(this)->Array(array));
}

const std::vector<std::string>& EditorBoxes::Array(BoxArray array) const {
  switch (array) {
    case BoxArray::TxtFields: return txtFields_;
    case BoxArray::TxtFields1: return txtFields1_;
    case BoxArray::Text1: return text1_;
    case BoxArray::Text2: return text2_;
    case BoxArray::Text3: return text3_;
    case BoxArray::Text4: return text4_;
    case BoxArray::Text5: return text5_;
  }
  return text1_;
}

const std::string& EditorBoxes::Text(BoxArray array, int index) const { return Array(array).at(index); }

void EditorBoxes::Notify(const ControlRef& ref) const {
  if (listener_) listener_(ref);
}

void EditorBoxes::WriteText(BoxArray array, int index, std::string text) {
  Array(array).at(index) = std::move(text);
  // The listener hears of this box before the handler changes others, so it sees the cause ahead
  // of the results.
  Notify({Control::Box, array, index});
  switch (array) {
    case BoxArray::TxtFields: txtFields_Change(index); break;
    case BoxArray::TxtFields1: txtFields1_Change(index); break;
    case BoxArray::Text5: Text5_Change(index); break;
    default: break;
  }
}

void EditorBoxes::WriteCheck1(int state) {
  // Writing the state already held leaves the Check3 boxes as they are, even where they differ
  // from Check1.
  if (state == check1_) return;
  check1_ = state;
  Notify({Control::Check1});
  Check1_Click();
}

void EditorBoxes::WriteCheck2(int state) {
  check2_ = state;
  Notify({Control::Check2});
}

void EditorBoxes::WriteCheck3(int index, int state) {
  check3_.at(index) = state;
  Notify({Control::Check3, BoxArray::TxtFields, index});
}

void EditorBoxes::SetCheck1Enabled(bool enabled) {
  check1Enabled_ = enabled;
  Notify({Control::Check1});
}

void EditorBoxes::SetLabel17Enabled(bool enabled) {
  label17Enabled_ = enabled;
  Notify({Control::LblLabels17});
}

void EditorBoxes::SetComboEntries(int combo, std::vector<ComboEntry> entries) {
  // Lists are numbered from 1 but stored from 0.
  combos_.at(combo - 1) = {std::move(entries), std::nullopt};
  Notify({Control::Combo, BoxArray::TxtFields, combo});
}

void EditorBoxes::SetComboCurrent(int combo, std::optional<int> position) {
  Combo& list = combos_.at(combo - 1);
  // A position outside the list means none chosen: with three entries 0 to 2 are kept, while 3 and
  // -1 are not.
  if (position && (*position < 0 || *position >= static_cast<int>(list.entries.size()))) position.reset();
  list.current = position;
  Notify({Control::Combo, BoxArray::TxtFields, combo});
}

double EditorBoxes::NumericValue(const std::string& text) { return text::ReadLeadingNumber(text); }

// A threshold of 3.5 becomes 3 unless fractions are allowed.
double EditorBoxes::Threshold(double value) const { return fractional_ ? value : std::floor(value); }

// ---------------------------------------------------------------- the handlers

void EditorBoxes::Text5_Change(int index) {
  const int k = index + 1;
  // The nested write runs this handler to its end, then control returns here and the same
  // threshold is computed again. kDefaultRatio must not read as 0, or the nesting would never end.
  if (text5_.at(index).empty()) WriteText(BoxArray::Text5, index, kDefaultRatio);
  if (NumericValue(text5_[index]) == 0) WriteText(BoxArray::Text5, index, kDefaultRatio);
  // A count of 25 at ratio 50 gives 12.5, stored as 12 when thresholds are whole.
  const double threshold = NumericValue(txtFields_[CountBox(k)]) * NumericValue(text5_[index]) / 100;
  WriteText(BoxArray::TxtFields, ThresholdBox(k), text::FormatTurkishNumber(Threshold(threshold)));
}

void EditorBoxes::txtFields_Change(int index) {
  if (recalcEnabled_) {
    double total = 0;
    for (int k = 1; k <= kCourseSlots; ++k) total += NumericValue(txtFields_[CountBox(k)]);
    // A total that is not negative gets a blank where the minus sign would stand.
    totalCaption_ = std::string(kTotalPrefix) + (total >= 0 || std::isnan(total) ? " " : "") +
                    text::FormatPlainNumber(total);
    Notify({Control::LblLabels42});

    // Counts 10, 0 and 5 give "1 - 10", an empty text and "11 - 15": a zero count moves neither
    // end.
    double last = 0, first = 1;
    for (int k = 1; k <= kCourseSlots; ++k) {
      const double count = NumericValue(txtFields_[CountBox(k)]);
      last += count;
      std::string range = text::FormatPlainNumber(first) + " - " + text::FormatPlainNumber(last);
      first = last + 1;
      WriteText(BoxArray::Text2, k - 1, count == 0 ? std::string() : std::move(range));
    }
  }
  // Runs even when the recalculation is off, and uses half the count whatever ratio Text5 holds.
  // The nested threshold write repeats the total and ranges.
  if (std::optional<int> k = RowOfCountBox(index)) {
    const double half = Threshold(NumericValue(txtFields_[index]) / 2);
    WriteText(BoxArray::TxtFields, ThresholdBox(*k), text::FormatTurkishNumber(half));
  }
  // Switched on after each change, so a caller's false holds back the total and ranges for one
  // write, not for a series.
  recalcEnabled_ = true;
}

int EditorBoxes::txtFields_KeyPress(int, int code) { return app::UpperCp1254Code(code); }

void EditorBoxes::txtFields_LostFocus(int) { recalcEnabled_ = true; }

void EditorBoxes::txtFields1_Change(int) {
  // Tests the penalty box whichever box of the array changed. If Check1 was ticked, clearing it
  // also clears all Check3 boxes.
  if (NumericValue(txtFields1_[kPenaltyBox]) > 0) {
    SetLabel17Enabled(false);
    WriteCheck1(kClear);
    SetCheck1Enabled(false);
  } else {
    SetLabel17Enabled(true);
    SetCheck1Enabled(true);
  }
}

void EditorBoxes::Check1_Click() {
  for (int k = 1; k <= kCourseSlots; ++k) WriteCheck3(k - 1, check1_);
}

void EditorBoxes::Command4_Click() {
  // An empty or zero bulk ratio ends as kDefaultRatio in all rows, through Text5_Change.
  for (int k = 1; k <= kCourseSlots; ++k) WriteText(BoxArray::Text5, k - 1, txtFields1_[kBulkRatioBox]);
}

void EditorBoxes::Command7_Click() {
  // Text4 also holds the practical points; CoefficientBox picks the coefficient half.
  for (int k = 1; k <= kCourseSlots; ++k)
    WriteText(BoxArray::Text4, CoefficientBox(k), txtFields1_[kBulkCoefficientBox]);
}

void EditorBoxes::Command8_Click() {
  for (int k = 1; k <= kCourseSlots; ++k) {
    // Trimmed because a save turns an empty name into one blank, which still means no course.
    if (text::Trim(text1_[k - 1]).empty()) continue;
    const std::string position = text3_[BookletBox(k, 0)];
    for (int j = 1; j < kBookletCount; ++j) WriteText(BoxArray::Text3, BookletBox(k, j), position);
  }
}

}  // namespace constants
