/*
 * Checks the rules that tie the editor boxes together, without any database. Writing a count,
 * ratio, penalty or check box runs its handler at once, and the handler writes the dependent
 * thresholds, ranges, total and marks. The order of writes therefore matters: a count resets its
 * threshold to half, so a ratio has to be written after the count it applies to. The Boxes helper
 * owns the recalculation flag that the handlers read and switch on.
 */
#include "constants/editor_boxes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace constants;

struct Boxes {
  // The boxes keep a reference to the flag, so recalc is declared before them. The this-> matters:
  // the plain name would mean the parameter, which is gone once the constructor ends.
  explicit Boxes(bool fractional = false, bool recalc = true) : recalc(recalc), boxes(this->recalc, fractional) {}
  bool recalc;
  EditorBoxes boxes;
  const std::string& Box(BoxArray a, int i) const { return boxes.Text(a, i); }
  void Count(int k, const std::string& t) { boxes.WriteText(BoxArray::TxtFields, CountBox(k), t); }
  void Ratio(int k, const std::string& t) { boxes.WriteText(BoxArray::Text5, k - 1, t); }
  const std::string& Threshold(int k) const { return Box(BoxArray::TxtFields, ThresholdBox(k)); }
  const std::string& Range(int k) const { return Box(BoxArray::Text2, k - 1); }
};

TEST(EditorRules, DesignState) {
  Boxes b;
  EXPECT_EQ(b.Box(BoxArray::Text3, BookletBox(1, 0)), "1");
  EXPECT_EQ(b.Box(BoxArray::Text3, BookletBox(30, 0)), "30");
  EXPECT_EQ(b.Box(BoxArray::Text3, BookletBox(30, 1)), "");
  EXPECT_EQ(b.boxes.TotalCaption(), "Toplam");
  EXPECT_EQ(b.boxes.Check1(), kClear);
  EXPECT_TRUE(b.boxes.Check1Enabled());
}

// A ratio whose leading whole number is zero counts as not given and becomes 50. "0,5" belongs
// here because reading stops at the comma.
TEST(EditorRules, RatioTextsThatBecomeFifty) {
  for (const char* typed : {"", "0", "abc", "0,5", " ", "-0"}) {
    Boxes b;
    b.Count(1, "30");
    b.Ratio(1, typed);
    EXPECT_EQ(b.Box(BoxArray::Text5, 0), "50") << typed;
    EXPECT_EQ(b.Threshold(1), "15") << typed;
  }
}

TEST(EditorRules, RatioGivesThreshold) {
  struct Case {
    const char* count;
    const char* ratio;
    bool fractional;
    const char* threshold;
  };
  // Whole thresholds are rounded down, not towards zero: 7 at -50 percent is -3.5 and gives -4. A
  // point is read as a decimal sign, so "62.5" of 25 is 15.625. Ratios above 100 are not capped,
  // and an empty count is 0.
  const Case cases[] = {
      {"25", "60", false, "15"},  {"25", "50", false, "12"},   {"25", "50", true, "12,5"},
      {"25", "62,5", false, "15"},  // read up to the comma: 62 percent
      {"25", "62.5", true, "15,625"}, {"10", "-30", false, "-3"}, {"7", "-50", false, "-4"},
      {"10", "150", false, "15"}, {"", "70", false, "0"},
  };
  for (const Case& c : cases) {
    Boxes b(c.fractional);
    b.Count(1, c.count);
    b.Ratio(1, c.ratio);
    EXPECT_EQ(b.Threshold(1), c.threshold) << c.count << " " << c.ratio;
  }
}

// The count's handler takes half of 25 without looking at the ratio 60, giving 12. Only writing
// the ratio again brings back 15.
TEST(EditorRules, CountTypedAfterItsRatioResetsToHalf) {
  Boxes b;
  b.Ratio(1, "60");
  b.Count(1, "25");
  EXPECT_EQ(b.Threshold(1), "12");
  b.Ratio(1, "60");  // the same text again runs the rule again
  EXPECT_EQ(b.Threshold(1), "15");
}

// Each range starts one after the last used question: 20 questions, none, then 25 make 21 to 45.
// Row 16, the first of the right half, goes on at 46.
TEST(EditorRules, RangesSkipEmptyRowsAndContinueIntoTheRightHalf) {
  Boxes b;
  b.Count(1, "20");
  b.Count(2, "0");
  b.Count(3, "25");
  b.Count(16, "10");
  EXPECT_EQ(b.Range(1), "1 - 20");
  EXPECT_EQ(b.Range(2), "");
  EXPECT_EQ(b.Range(3), "21 - 45");
  EXPECT_EQ(b.Range(15), "");
  EXPECT_EQ(b.Range(16), "46 - 55");
  EXPECT_EQ(b.boxes.TotalCaption(), "Toplam =  55");
}

TEST(EditorRules, TotalBlanksAndSign) {
  struct Case {
    std::vector<const char*> counts;
    const char* caption;
  };
  // A blank takes the place of the sign unless the total is negative. "x3" counts as 0, and a sum
  // beyond the double range stays at the largest double instead of becoming infinite.
  const Case cases[] = {
      {{"120"}, "Toplam =  120"}, {{"5", "-10"}, "Toplam = -5"}, {{"0"}, "Toplam =  0"},
      {{"2.5", "x3"}, "Toplam =  2.5"}, {{"1e308", "1e308"}, "Toplam =  1.79769313486232E+308"},
  };
  for (const Case& c : cases) {
    Boxes b;
    for (std::size_t i = 0; i < c.counts.size(); ++i) b.Count(static_cast<int>(i) + 1, c.counts[i]);
    EXPECT_EQ(b.boxes.TotalCaption(), c.caption);
  }
}

// The product overflows and is held at the largest double. Thresholds are written with a comma,
// unlike the total's caption.
TEST(EditorRules, HugeCountsAndRatiosNeverFail) {
  Boxes b(true);
  b.Count(1, "1e300");
  b.Ratio(1, "1e300");
  EXPECT_EQ(b.Threshold(1), "1,79769313486232E+308");
}

// With the flag off, the first count only sets its threshold, 31 halved to 15, and then switches
// the flag on. The next write includes both counts: 31 + 4 = 35.
TEST(EditorRules, RecalcOffSkipsTotalButNotHalfCount) {
  Boxes b(false, false);
  b.Count(1, "31");
  EXPECT_EQ(b.boxes.TotalCaption(), "Toplam");
  EXPECT_EQ(b.Range(1), "");
  EXPECT_EQ(b.Threshold(1), "15");
  EXPECT_TRUE(b.recalc);
  b.Count(2, "4");
  EXPECT_EQ(b.boxes.TotalCaption(), "Toplam =  35");
  EXPECT_EQ(b.Range(2), "32 - 35");
}

TEST(EditorRules, SameTextWriteRunsTheHandlerAgain) {
  Boxes b;
  int thresholdWrites = 0;
  // The listener hears of every control that is written, so the count is narrowed to the threshold
  // box of row 1.
  b.boxes.SetListener([&](const ControlRef& ref) {
    if (ref.control == Control::Box && ref.array == BoxArray::TxtFields && ref.index == ThresholdBox(1))
      ++thresholdWrites;
  });
  b.Count(1, "10");
  b.Count(1, "10");
  EXPECT_EQ(thresholdWrites, 2);
}

TEST(EditorRules, PenaltyRuleAgainstCheck1) {
  Boxes b;
  b.boxes.WriteCheck1(kTicked);
  for (int k = 0; k < 30; ++k) EXPECT_EQ(b.boxes.Check3(k), kTicked);
  b.boxes.WriteText(BoxArray::TxtFields1, kPenaltyBox, "2");
  EXPECT_EQ(b.boxes.Check1(), kClear);
  EXPECT_FALSE(b.boxes.Check1Enabled());
  EXPECT_FALSE(b.boxes.Label17Enabled());
  for (int k = 0; k < 30; ++k) EXPECT_EQ(b.boxes.Check3(k), kClear);
  // Set by hand after the penalty cleared everything. It must survive the later writes, because
  // the Check3 marks are cleared only together with a ticked Check1.
  b.boxes.WriteCheck3(4, kTicked);
  // Any txtFields1 box judges the penalty box.
  b.boxes.WriteText(BoxArray::TxtFields1, kDescriptionBox, "x");
  EXPECT_FALSE(b.boxes.Check1Enabled());
  b.boxes.WriteText(BoxArray::TxtFields1, kPenaltyBox, "0");
  EXPECT_TRUE(b.boxes.Check1Enabled());
  EXPECT_TRUE(b.boxes.Label17Enabled());
  // A penalty of 0 frees Check1 again but does not bring its tick back.
  EXPECT_EQ(b.boxes.Check1(), kClear);
  EXPECT_EQ(b.boxes.Check3(4), kTicked);
}

// An empty bulk ratio fills in 50, while an empty bulk coefficient really empties the boxes.
// Filling ratios also recomputes the thresholds, so 40 questions give 20 and then 30 at 75
// percent.
TEST(EditorRules, BulkFills) {
  Boxes b;
  b.Count(3, "40");
  b.boxes.WriteText(BoxArray::TxtFields1, kBulkRatioBox, "");
  b.boxes.Command4_Click();
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(b.Box(BoxArray::Text5, k - 1), "50");
  EXPECT_EQ(b.Threshold(3), "20");
  b.boxes.WriteText(BoxArray::TxtFields1, kBulkRatioBox, "75");
  b.boxes.Command4_Click();
  EXPECT_EQ(b.Threshold(3), "30");

  b.boxes.WriteText(BoxArray::Text4, PracticalBox(1), "20");
  b.boxes.WriteText(BoxArray::TxtFields1, kBulkCoefficientBox, "");
  b.boxes.Command7_Click();
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(b.Box(BoxArray::Text4, CoefficientBox(k)), "");
  // The practical boxes share the Text4 array with the coefficients, so the fill must stop after
  // the first 30.
  EXPECT_EQ(b.Box(BoxArray::Text4, PracticalBox(1)), "20");
  b.boxes.WriteText(BoxArray::TxtFields1, kBulkCoefficientBox, "1,5");
  b.boxes.Command7_Click();
  EXPECT_EQ(b.Box(BoxArray::Text4, CoefficientBox(30)), "1,5");

  for (int k = 1; k <= 5; ++k) b.boxes.WriteText(BoxArray::Text1, k - 1, k == 3 ? " " : "Ders");
  b.boxes.WriteText(BoxArray::Text3, BookletBox(3, 2), "9");
  // Puts a row's own number into its four booklet boxes, but only where the course has a name. Row
  // 3 is blank and row 6 empty, so both stay as they were.
  b.boxes.Command8_Click();
  for (int k : {1, 2, 4, 5})
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(b.Box(BoxArray::Text3, BookletBox(k, j)), std::to_string(k));
  EXPECT_EQ(b.Box(BoxArray::Text3, BookletBox(3, 2)), "9");
  EXPECT_EQ(b.Box(BoxArray::Text3, BookletBox(3, 1)), "");
  EXPECT_EQ(b.Box(BoxArray::Text3, BookletBox(6, 1)), "");
}

TEST(EditorRules, KeyPressUpperCaseAndLostFocus) {
  Boxes b(false, false);
  // Key codes are bytes of the Turkish Windows code page, where dotted and dotless i have separate
  // capitals. Digits and backspace pass unchanged.
  EXPECT_EQ(b.boxes.txtFields_KeyPress(0, 'a'), 'A');
  EXPECT_EQ(b.boxes.txtFields_KeyPress(0, 0xFD), 'I');   // ı
  EXPECT_EQ(b.boxes.txtFields_KeyPress(0, 'i'), 0xDD);   // İ
  EXPECT_EQ(b.boxes.txtFields_KeyPress(0, '5'), '5');
  EXPECT_EQ(b.boxes.txtFields_KeyPress(0, 8), 8);
  b.boxes.txtFields_LostFocus(3);
  EXPECT_TRUE(b.recalc);
}

}  // namespace
