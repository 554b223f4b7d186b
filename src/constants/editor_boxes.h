#pragma once
// The boxes of the faculty constants editor, without Qt: every text box, check box and list by
// array and index, and the nine handlers that keep the derived values (thresholds, question
// ranges, total) in step. A write, from code or from the operator, stores the text and then runs
// the control's handler to its end before it returns, nested, also when the text is the one
// already held; a check box's handler runs when its state changes. Every stored change is
// reported to the listener (the form shows it).
//
// Costs: a count write recomputes the total and the 30 ranges (O(30)); a bulk fill is 30 writes.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "constants/field_map.h"

namespace constants {

enum class BoxArray { TxtFields, TxtFields1, Text1, Text2, Text3, Text4, Text5 };

enum class Control {
  Box,          // a text box: `array` and `index`
  Check1,       // state and enabled state
  Check2,
  Check3,       // index 0..29
  LblLabels17,  // enabled state of the label of Check1
  LblLabels42,  // the total's caption
  Combo,        // index 1..3: entries or the chosen one
};

struct ControlRef {
  Control control = Control::Box;
  BoxArray array = BoxArray::TxtFields;
  int index = 0;
  friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

// Check box states.
inline constexpr int kClear = 0;
inline constexpr int kTicked = 1;
inline constexpr int kGreyed = 2;

inline constexpr const char* kTotalDesignCaption = "Toplam";
inline constexpr const char* kTotalPrefix = "Toplam = ";
inline constexpr const char* kDefaultRatio = "50";

// An entry of a list; Combo1's entries carry the course slot they were listed from.
struct ComboEntry {
  std::string text;
  int slot = 0;
  friend bool operator==(const ComboEntry&, const ComboEntry&) = default;
};

class EditorBoxes {
 public:
  using Listener = std::function<void(const ControlRef&)>;

  // `recalcEnabled` is the editor state's flag, which outlives the boxes.
  EditorBoxes(bool& recalcEnabled, bool fractionalThresholds);

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  bool FractionalThresholds() const { return fractional_; }

  static int Size(BoxArray array);
  const std::string& Text(BoxArray array, int index) const;
  // Stores the text and runs the box's change handler (txtFields, txtFields1, Text5).
  void WriteText(BoxArray array, int index, std::string text);

  int Check1() const { return check1_; }
  int Check2() const { return check2_; }
  int Check3(int index) const { return check3_.at(index); }
  // Check1's handler runs when the state changes; Check2 and Check3 have none.
  void WriteCheck1(int state);
  void WriteCheck2(int state);
  void WriteCheck3(int index, int state);
  bool Check1Enabled() const { return check1Enabled_; }
  bool Label17Enabled() const { return label17Enabled_; }
  const std::string& TotalCaption() const { return totalCaption_; }

  // Lists 1 to 3.
  const std::vector<ComboEntry>& ComboEntries(int combo) const { return combos_.at(combo - 1).entries; }
  std::optional<int> ComboCurrent(int combo) const { return combos_.at(combo - 1).current; }
  // Replacing the entries leaves none chosen.
  void SetComboEntries(int combo, std::vector<ComboEntry> entries);
  void SetComboCurrent(int combo, std::optional<int> position);

  // --- the handlers
  void Text5_Change(int index);
  void txtFields_Change(int index);
  // The typed character's Windows-1254 code in upper case.
  int txtFields_KeyPress(int index, int code);
  void txtFields_LostFocus(int index);
  void txtFields1_Change(int index);
  void Check1_Click();
  void Command4_Click();
  void Command7_Click();
  void Command8_Click();

  // The numeric reading of a box's text.
  static double NumericValue(const std::string& text);

 private:
  struct Combo {
    std::vector<ComboEntry> entries;
    std::optional<int> current;
  };
  std::vector<std::string>& Array(BoxArray array);
  const std::vector<std::string>& Array(BoxArray array) const;
  void Notify(const ControlRef& ref) const;
  double Threshold(double value) const;  // cut to a whole number unless fractional
  void SetCheck1Enabled(bool enabled);
  void SetLabel17Enabled(bool enabled);

  bool& recalcEnabled_;
  bool fractional_;
  Listener listener_;
  std::vector<std::string> txtFields_, txtFields1_, text1_, text2_, text3_, text4_, text5_;
  int check1_ = kClear;
  int check2_ = kClear;
  std::array<int, kCourseSlots> check3_{};
  bool check1Enabled_ = true;
  bool label17Enabled_ = true;
  std::string totalCaption_ = kTotalDesignCaption;
  std::array<Combo, 3> combos_;
};

}  // namespace constants
