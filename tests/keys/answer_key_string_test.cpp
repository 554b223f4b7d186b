/*
 * Converts answer keys between one stored string and rows of 50 characters. JoinKeyRows pads and
 * joins the rows, SplitKeyRows cuts a stored value apart without padding, and ScoringKey pads a
 * stored value to a wanted length. The functions are called directly, without a fixture or
 * database.
 */
#include "keys/answer_key_string.h"

#include <gtest/gtest.h>

namespace keys {
namespace {

TEST(AnswerKeyStringTest, RowsJoinFilledToFifty) {
  struct Case {
    std::vector<std::string> rows;
    std::size_t length;
  };
  for (const Case& c : {Case{{"", "", "", "", ""}, 250}, Case{{"ABC", "", "X", "", "E"}, 250},
                        Case{{"ABCDE", ""}, 100}, Case{{std::string(50, 'B'), std::string(37, 'C')}, 100}}) {
    std::string key = JoinKeyRows(c.rows);
    ASSERT_EQ(key.size(), c.length);
    // The byte offset k * 50 is right here because these rows are plain ASCII.
    for (std::size_t k = 0; k < c.rows.size(); ++k)
      EXPECT_EQ(key.substr(k * 50, 50), FillToCharacters(c.rows[k], 50)) << "row " << k;
  }
  EXPECT_EQ(JoinKeyRows({"ABCDE", ""}), "ABCDE" + std::string(95, ' '));
}

// In UTF-8 the letters Ç and Ğ take two bytes each, so the second row starts at byte 52 but at
// character 50. Cutting by bytes would split the key in the wrong place.
TEST(AnswerKeyStringTest, RowsCountCharactersNotBytes) {
  std::string key = JoinKeyRows({"ÇĞ", "Ş"});
  EXPECT_EQ(CharacterSlice(key, 0, 50), "ÇĞ" + std::string(48, ' '));
  EXPECT_EQ(CharacterSlice(key, 50, 50), "Ş" + std::string(49, ' '));
  EXPECT_EQ(SplitKeyRows(data::Value(key), 2)[1], "Ş" + std::string(49, ' '));
}

TEST(AnswerKeyStringTest, StoredKeySplitsIntoRows) {
  const std::string key250 = std::string(50, 'A') + std::string(50, 'B') + std::string(50, 'C') +
                             std::string(50, 'D') + std::string(50, 'E');
  struct Case {
    data::Value stored;
    int rowCount;
    std::vector<std::string> rows;
  };
  // The result has as many rows as asked for, even for a null or empty value. 120 characters give
  // 50, 50, 20 and two empty rows; of 252 characters the last two are dropped.
  for (const Case& c : {
           Case{data::Value(), 5, {"", "", "", "", ""}},
           Case{data::Value(""), 2, {"", ""}},
           Case{data::Value(key250.substr(0, 100)), 5, {std::string(50, 'A'), std::string(50, 'B'), "", "", ""}},
           Case{data::Value(key250.substr(0, 120)), 5, {std::string(50, 'A'), std::string(50, 'B'), std::string(20, 'C'), "", ""}},
           Case{data::Value(key250), 5, {std::string(50, 'A'), std::string(50, 'B'), std::string(50, 'C'), std::string(50, 'D'), std::string(50, 'E')}},
           Case{data::Value(key250), 2, {std::string(50, 'A'), std::string(50, 'B')}},
           Case{data::Value(key250 + "ZZ"), 5, {std::string(50, 'A'), std::string(50, 'B'), std::string(50, 'C'), std::string(50, 'D'), std::string(50, 'E')}},
       })
    EXPECT_EQ(SplitKeyRows(c.stored, c.rowCount), c.rows) << c.stored.AsText().size();
}

TEST(AnswerKeyStringTest, ScoringReadFillsWithBlanks) {
  EXPECT_EQ(ScoringKey(data::Value(), 250), std::string(250, ' '));
  EXPECT_EQ(ScoringKey(data::Value(""), 100), std::string(100, ' '));
  EXPECT_EQ(ScoringKey(data::Value("AB"), 250), "AB" + std::string(248, ' '));
  // The length is a minimum: a key of 260 characters is not cut to 250.
  EXPECT_EQ(ScoringKey(data::Value(std::string(260, 'C')), 250), std::string(260, 'C'));
}

TEST(AnswerKeyStringTest, BookletLettersAreExact) {
  EXPECT_EQ(BookletNumber("A"), 1);
  EXPECT_EQ(BookletNumber("E"), 5);
  // Zero means no booklet. Lower case, blanks and additional letters are not forgiven.
  for (const char* other : {"", " ", "a", "F", "AB", " A"}) EXPECT_EQ(BookletNumber(other), 0) << other;
  EXPECT_EQ(KeyLength(app::Mode::Faculty), 250u);
  EXPECT_EQ(KeyRowCount(app::Mode::Vocational), 2);
}

}  // namespace
}  // namespace keys
