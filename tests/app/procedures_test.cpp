/*
 * Checks small helper functions of the app layer, mostly by running tables of inputs and expected
 * results through a loop. The sort-index, name and number helpers change the string passed to
 * them, so their tests look at that string as well as at what is returned. The remaining tests
 * compare plain return values, constants or captions. No fixture is used, so the tests share no
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/accepted_answers.h"
#include "app/full_name.h"
#include "app/key_filter.h"
#include "app/progress.h"
#include "app/sort_index.h"
#include "app/turkish_number.h"
#include "app/window_caption.h"

namespace app {
namespace {

TEST(SortIndex, FacultyAndVocationalChoices) {
  // One string serves every call on purpose: text that matches no choice must leave the previous
  // index in place, which shows only if an earlier value is still there.
  std::string name;
  SortIndexFromCombo2("", name);
  EXPECT_EQ(name, "");
  const std::pair<const char*, const char*> faculty[] = {
      {"Numara", "Numara"}, {"Adı Soyadı", "E_Adi"}, {"Toplam Puan", "der_KPS"}};
  for (const auto& [text, index] : faculty) {
    SortIndexFromCombo2(text, name);
    EXPECT_EQ(name, index);
  }
  SortIndexFromCombo2("numara", name);  // compared exactly: unchanged
  EXPECT_EQ(name, "der_KPS");
  const std::pair<const char*, const char*> vocational[] = {
      {"Adı Soyadı", "E_Adi"}, {"Öğrenci No", "E_DERNO"}, {"Puan", "der_sos"}};
  for (const auto& [text, index] : vocational) {
    SortFieldFromCombo6(text, name);
    EXPECT_EQ(name, index);
  }
  // "Numara" belongs to the other combo only, so the index of the last vocational choice stays.
  SortFieldFromCombo6("Numara", name);
  EXPECT_EQ(name, "der_sos");
}

// The outer blanks are trimmed before the blanks are counted. "A B C D E" is cut at its third
// blank into "A B C" and "D E". "Ali   Veli" is also cut at the third, so two blanks stay at the
// end of the first part.
TEST(SplitFullName, SplitsAtTheLastOfTheFirstThreeBlanks) {
  struct Case { const char* name; const char* trimmed; const char* part1; const char* part2; };
  const Case cases[] = {
      {"Ali Veli", "Ali Veli", "Ali", "Veli"},
      {"A B C", "A B C", "A B", "C"},
      {"A B C D E", "A B C D E", "A B C", "D E"},
      {"  Ali   Veli ", "Ali   Veli", "Ali  ", "Veli"},  // two blanks in a row count as two
      {"Tek", "Tek", "Tek", ""},                           // one word keeps its name
      {"  Tek  ", "Tek", "Tek", ""},
      {"", "", "", ""},
      {"Ayşe Gül Şahin", "Ayşe Gül Şahin", "Ayşe Gül", "Şahin"},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    EXPECT_EQ(SplitFullName(name, 1), c.part1) << c.name;
    EXPECT_EQ(name, c.trimmed);
    // The call before this one trimmed the string in place, so each part is asked of a fresh copy.
    name = c.name;
    EXPECT_EQ(SplitFullName(name, 2), c.part2) << c.name;
    name = c.name;
    EXPECT_EQ(SplitFullName(name, 3), "");
  }
}

// Full stops are dropped and the first comma becomes the point: "1.23,5" turns into "123.5". A
// second comma stays and ends the number, so "1,2,3" gives 1.2. A semicolon works like a comma,
// and blanks inside the digits are skipped for the value but kept in the text.
TEST(ParseTurkishNumber, CommaIsThePointAndFullStopsGroup) {
  struct Case { const char* text; double value; const char* changed; };
  const Case cases[] = {
      {"1,5", 1.5, "1.5"}, {"1.23,5", 123.5, "123.5"}, {"1.5", 15, "15"}, {"1,2,3", 1.2, "1.2,3"},
      {"12;5", 12.5, "12.5"}, {"", 0, ""}, {"-2,5", -2.5, "-2.5"}, {" 1 000,25", 1000.25, " 1 000.25"},
      {"abc", 0, "abc"}, {"2,5e1", 25, "2.5e1"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_DOUBLE_EQ(ParseTurkishNumber(text), c.value) << c.text;
    EXPECT_EQ(text, c.changed);
  }
}

TEST(UpperCp1254Code, TurkishLettersAndUnchangedCodes) {
  // The Turkish pairs cross over: dotted i goes to 0xDD, while dotless 0xFD goes to plain I. A
  // number above one byte, such as 300, comes back as it is.
  const std::pair<int, int> cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'i', 0xDD}, {0xFD, 'I'}, {0xE7, 0xC7}, {0xF0, 0xD0},
      {0xFE, 0xDE}, {0xF6, 0xD6}, {0xFC, 0xDC}, {'5', '5'}, {'.', '.'}, {8, 8}, {13, 13}, {' ', ' '},
      {0xDD, 0xDD}, {0xDF, 0xDF} /* ß has no single upper case */, {0xFF, 0x9F} /* ÿ -> Ÿ */, {300, 300}};
  for (const auto& [code, upper] : cases) EXPECT_EQ(UpperCp1254Code(code), upper) << code;
}

TEST(ProgressPercent, FloorOfTheQuotientTimesHundred) {
  struct Case { double done, total; std::optional<int> shown; };
  // The division comes first, so 29/100 times 100 falls just below 29 and the floor gives 28.
  // Nothing is shown for a finished or overfull count, a negative one, a zero total or NaN.
  const Case cases[] = {
      {1, 3, 33}, {2, 3, 66}, {3, 3, std::nullopt}, {6, 7, 85}, {1, 200, 0}, {199, 200, 99},
      {29, 100, 28}, {0, 5, 0}, {6, 5, std::nullopt}, {1, 0, std::nullopt}, {0, 0, std::nullopt},
      {-1, 5, std::nullopt}, {1, NAN, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ProgressPercent(c.done, c.total), c.shown) << c.done << "/" << c.total;
}

TEST(AcceptedAnswers, FixedEntries) {
  // The position counts as well as the text: an entry added or removed ahead of these would shift
  // them.
  EXPECT_EQ(kAcceptedAnswers[0], "A");
  EXPECT_EQ(kAcceptedAnswers[5], "ABF");
  EXPECT_EQ(kAcceptedAnswers[9], "BCJ");
  EXPECT_EQ(kAcceptedAnswers[10], "BD");
  EXPECT_EQ(kAcceptedAnswers[14], "DE");
}

TEST(WindowCaption, ByModeAndNumber) {
  AppState state;
  EXPECT_EQ(WindowCaption(state, Mode::Faculty), " Sınav no girilmedi");
  state.context.currentExamNo = "12  ";
  EXPECT_EQ(WindowCaption(state, Mode::Faculty), " Sınav no: 12  ");
  // Each mode reads its own number, so the faculty number set above must not appear here.
  EXPECT_EQ(WindowCaption(state, Mode::Vocational), " Sınav no girilmedi");
  state.context.currentVocationalExamNo = "0003";
  EXPECT_EQ(WindowCaption(state, Mode::Vocational), " Sınav no: 0003");
}

}  // namespace
}  // namespace app
