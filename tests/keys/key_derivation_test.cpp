/*
 * Checks that the keys of booklets B to E follow from booklet A's key by moving each course's
 * block of questions to its place in the other booklet. The first tests work on layouts built in
 * memory, including random ones compared character by character with the layout's own lookup. The
 * DeriveAndStoreTest cases then run the whole path: counts and orders are read from the database,
 * the keys derived, and all five stored or none.
 */
#include "keys/key_derivation.h"

#include <gtest/gtest.h>

#include <random>

#include "keys/answer_key_string.h"
#include "keys_fixture.h"

namespace keys {
namespace {

using keystest::KeysTest;
using keystest::Letters;
using apptest::AddRow;

TEST(KeyDerivationTest, BlocksMoveAsTheLayoutPlacesThem) {
  CourseQuestionCounts counts{};
  counts[0] = 10;
  counts[1] = 5;
  counts[2] = 8;
  BookletLayout layout(counts);
  // The arguments are booklet, position, course and question count, with booklets, positions and
  // courses counted from 1: booklet B starts with the 8 questions of course 3.
  layout.SetPlace(2, 1, 3, 8);
  layout.SetPlace(2, 2, 1, 10);
  layout.SetPlace(2, 3, 2, 5);
  std::string keyA = Letters(23) + std::string(227, ' ');
  // Letters repeats every five characters, so the blocks starting at 0, 10 and 15 all begin with
  // "A". The X marks course 1, whose start must turn up at index 8 of booklet B.
  keyA[0] = 'X';
  auto keys = DeriveBookletKeys(keyA, layout);
  EXPECT_EQ(keys[0], keyA);
  EXPECT_EQ(keys[1], keyA.substr(15, 8) + keyA.substr(0, 10) + keyA.substr(10, 5) + std::string(227, ' '));
  // A booklet without any placed course still gets a key of full length, all blanks, not an empty
  // string.
  for (int b = 3; b <= 5; ++b) EXPECT_EQ(keys[b - 1], std::string(250, ' ')) << b;
  EXPECT_FALSE(FirstOverlongKey(keys));
}

// Every derived character is booklet A's character of the same question, for random layouts.
TEST(KeyDerivationTest, DerivedCharacterIsTheSameQuestionOfA) {
  std::mt19937 random(14);
  for (int round = 0; round < 200; ++round) {
    CourseQuestionCounts counts{};
    int total = 0;
    for (int k = 0; k < 30; ++k) {
      counts[k] = static_cast<int>(random() % 14);
      // A course that would carry the total past 250 gets no questions, so every question the
      // lookup returns lies inside keyA.
      if (total + counts[k] > 250) counts[k] = 0;
      total += counts[k];
    }
    BookletLayout layout(counts);
    for (int b = 2; b <= 5; ++b) {
      std::vector<int> courses(30);
      for (int k = 0; k < 30; ++k) courses[k] = k + 1;
      std::shuffle(courses.begin(), courses.end(), random);
      // Between 0 and 30 courses are placed, each at most once because they come from a shuffled
      // list, so partly filled booklets are covered and none grows past 250.
      int used = static_cast<int>(random() % 31);
      for (int i = 1; i <= used; ++i) layout.SetPlace(b, i, courses[i - 1], counts[courses[i - 1] - 1]);
    }
    std::string keyA;
    for (int q = 0; q < 250; ++q) keyA += static_cast<char>('A' + random() % 26);
    auto keys = DeriveBookletKeys(keyA, layout);
    for (int b = 2; b <= 5; ++b) {
      const std::string& key = keys[b - 1];
      ASSERT_EQ(key.size(), 250u);
      for (int q = 1; q <= 250; ++q) {
        std::optional<int> inA = layout.QuestionOfBookletA(b, q);
        // Questions are counted from 1 and characters from 0, hence both subtractions; a question
        // outside the placed blocks must be blank.
        EXPECT_EQ(key[q - 1], inA ? keyA[*inA - 1] : ' ') << "round " << round << " booklet " << b << " q " << q;
      }
    }
  }
}

TEST(KeyDerivationTest, BlocksBeyondTheKeyOfAContributeOnlyTheirPart) {
  CourseQuestionCounts counts{};
  counts[0] = 240;
  counts[1] = 20;  // questions 241..260: only 241..250 are there
  BookletLayout layout(counts);
  layout.SetPlace(3, 1, 2, 20);
  std::string keyA = Letters(250);
  auto keys = DeriveBookletKeys(keyA, layout);
  // The block has 20 places in booklet C, but only its first 10 find a character in A; the other
  // 10 stay blank like the rest of the key.
  EXPECT_EQ(keys[2], keyA.substr(240, 10) + std::string(240, ' '));
}

TEST(KeyDerivationTest, CourseAtTwoPositionsIsRefusedNamingTheBooklet) {
  CourseQuestionCounts counts{};
  counts[0] = 200;
  counts[1] = 50;
  BookletLayout layout(counts);
  layout.SetPlace(3, 1, 1, 200);
  layout.SetPlace(3, 2, 1, 200);
  auto keys = DeriveBookletKeys(Letters(250), layout);
  // Course 1 placed twice makes 200 + 200 = 400 questions for C. The result is the booklet's
  // number counted from 1, so 3 is C.
  EXPECT_EQ(FirstOverlongKey(keys), 3);
  EXPECT_EQ(OverlongKeyMessage(3),
            "C kitapçığının cevap anahtarı 250 soruyu aşıyor; kitapçık sıralarını kontrol edin. Cevap anahtarları "
            "kaydedilmedi.");
}

class DeriveAndStoreTest : public KeysTest {
 protected:
  // Short and empty rows are included so that padding matters. The first row alone covers the 23
  // questions of the counts 10, 5, 8.
  std::vector<std::string> RowsOfA() { return {Letters(50), "XF", "", std::string(50, 'C'), "E"}; }
};

TEST_F(DeriveAndStoreTest, MissingConstantsStoreNothing) {
  AddRow(state.sinavDb, "Cevap", kExam);
  DerivationResult none = DeriveAndStoreKeys(state, RowsOfA());
  EXPECT_EQ(none.outcome, DerivationOutcome::ConstantsMissing);
  EXPECT_EQ(none.message, kConstantsTableEmptyMessage);
  // A row for another exam changes the message from an empty constants table to no constants for
  // this exam; in both cases the existing key row stays empty.
  AddConstants("0001", {4});
  EXPECT_EQ(DeriveAndStoreKeys(state, RowsOfA()).message, kNoConstantsForExamMessage);
  EXPECT_EQ(StoredKeys(state.sinavDb, kExam), std::vector<std::string>(5, ""));
}

TEST_F(DeriveAndStoreTest, StoresAllFiveAndRefreshesWhatIsHeld) {
  apptest::AddRow(state.sinavDb, "Cevap", kExam);
  AddConstants(kExam, {10, 5, 8});
  // Each row is exam, course and its position in B, C, D and E, where 0 places it nowhere. C and D
  // thus stay without courses, and E has them in A's own order.
  AddOrders({{kExam, 1, 2, 0, 0, 1}, {kExam, 2, 3, 0, 0, 2}, {kExam, 3, 1, 0, 0, 3}});
  DerivationResult result = DeriveAndStoreKeys(state, RowsOfA());
  ASSERT_EQ(result.outcome, DerivationOutcome::Stored) << result.message;
  const std::string keyA = JoinKeyRows(RowsOfA());
  auto stored = StoredKeys(state.sinavDb, kExam);
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_EQ(stored[0], keyA);
  EXPECT_EQ(stored[1], keyA.substr(15, 8) + keyA.substr(0, 10) + keyA.substr(10, 5) + std::string(227, ' '));
  EXPECT_EQ(stored[2], std::string(250, ' '));  // no row at position 1
  EXPECT_EQ(stored[4], keyA.substr(0, 23) + std::string(227, ' '));
  // The keys live in three places that must agree: the exam's Cevap row, the keys held in the
  // context and the first row of gecicicevap.
  for (int b = 0; b < 5; ++b) EXPECT_EQ(state.context.answerKeys[b], stored[b]) << b;
  EXPECT_EQ(FirstTemporaryKeys(state.sinavDb), stored);
  // Twice in a row stores the same keys.
  EXPECT_EQ(DeriveAndStoreKeys(state, RowsOfA()).outcome, DerivationOutcome::Stored);
  EXPECT_EQ(StoredKeys(state.sinavDb, kExam), stored);
}

TEST_F(DeriveAndStoreTest, OverlongAndMissingRowStoreNothing) {
  AddConstants(kExam, {200, 50});
  // Course 1 stands at positions 1 and 2 of booklet D, which makes 400 questions.
  AddOrders({{kExam, 1, 0, 0, 1, 0}, {kExam, 1, 0, 0, 2, 0}});
  state.context.answerKeys.fill("held");
  // There is no key row yet, and still the outcome is Overlong: the length is judged before the
  // missing row is reported.
  EXPECT_EQ(DeriveAndStoreKeys(state, RowsOfA()).outcome, DerivationOutcome::Overlong);
  EXPECT_TRUE(StoredKeys(state.sinavDb, kExam).empty());
  apptest::AddRow(state.sinavDb, "Cevap", kExam);
  DerivationResult overlong = DeriveAndStoreKeys(state, RowsOfA());
  EXPECT_EQ(overlong.outcome, DerivationOutcome::Overlong);
  EXPECT_EQ(overlong.message, OverlongKeyMessage(4));
  EXPECT_EQ(StoredKeys(state.sinavDb, kExam), std::vector<std::string>(5, ""));
  EXPECT_EQ(state.context.answerKeys[0], "held");
}

TEST_F(DeriveAndStoreTest, NoKeyRowStoresNothingSilently) {
  AddConstants(kExam, {10});
  DerivationResult result = DeriveAndStoreKeys(state, RowsOfA());
  EXPECT_EQ(result.outcome, DerivationOutcome::NoKeyRow);
  // The message is empty here although nothing was stored, so a caller learns of it from the
  // outcome alone.
  EXPECT_EQ(result.message, "");
}

}  // namespace
}  // namespace keys
