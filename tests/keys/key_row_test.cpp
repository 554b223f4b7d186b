/*
 * Checks how an exam's key row is added, found, read and changed, for faculty exams in one
 * database and vocational exams in the other. EnsureKeyRow comes before StoreBookletKey, which
 * needs an existing row, while StoreSheetAsKey adds the row itself and takes it back if the store
 * fails. After a successful store the tests compare the database row with the key held in the
 * context, and for faculty keys also with the first row of gecicicevap.
 */
#include "keys/key_row.h"

#include <gtest/gtest.h>

#include "keys/answer_key_string.h"
#include "keys/sheet_as_key.h"
#include "keys_fixture.h"

namespace keys {
namespace {

using keystest::KeysTest;
using keystest::Letters;
using apptest::AddRow;

class KeyRowTest : public KeysTest {};

TEST_F(KeyRowTest, EnsureAddsTheRowOnceWithEmptyKeys) {
  // The other exam's row must not count as this exam's, or EnsureKeyRow would add nothing. Its
  // result is true when it added a row and false when one was there.
  AddRow(state.sinavDb, "Cevap", "0001");
  EXPECT_TRUE(EnsureKeyRow(state, app::Mode::Faculty));
  EXPECT_FALSE(EnsureKeyRow(state, app::Mode::Faculty));
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "Cevap", kExam), 1);
  EXPECT_EQ(StoredKeys(state.sinavDb, kExam), std::vector<std::string>(5, ""));
  EXPECT_EQ(LoadBookletKeyRows(state, app::Mode::Faculty, 1), std::vector<std::string>(5, ""));
}

TEST_F(KeyRowTest, NumbersAreBoundNotPasted) {
  // Pasted between quotes into a condition, this text would match every row; bound as a value it
  // is just a number that no exam has.
  state.context.currentExamNo = "0' OR '1'='1";
  AddRow(state.sinavDb, "Cevap", "0001");
  EXPECT_FALSE(FindKeyRow(state, app::Mode::Faculty));
}

TEST_F(KeyRowTest, SaveChangesOnlyTheChosenBooklet) {
  EnsureKeyRow(state, app::Mode::Faculty);
  // The filler shows which held keys a store replaces: booklet C's changes and B's must still read
  // "old".
  state.context.answerKeys.fill("old");
  ASSERT_TRUE(StoreBookletKey(state, app::Mode::Faculty, 1, {Letters(50), "", "", "", ""}));
  ASSERT_TRUE(StoreBookletKey(state, app::Mode::Faculty, 3, {Letters(37), "B", "", "", "X"}));
  const std::string keyC = JoinKeyRows({Letters(37), "B", "", "", "X"});
  // The first row has 37 letters and is padded to 50, so 13 blanks stand before the "B" that opens
  // the second row.
  EXPECT_EQ(keyC.substr(37, 14), std::string(13, ' ') + "B");
  auto stored = StoredKeys(state.sinavDb, kExam);
  EXPECT_EQ(stored, (std::vector<std::string>{Letters(50) + std::string(200, ' '), "", keyC, "", ""}));
  EXPECT_EQ(state.context.answerKeys[2], keyC);
  EXPECT_EQ(state.context.answerKeys[1], "old");
  auto first = FirstTemporaryKeys(state.sinavDb);
  EXPECT_EQ(first[2], keyC);
  // Loading cuts the key back into rows of 50 and keeps the padding, so the fifth row comes back
  // as "X" and 49 blanks.
  EXPECT_EQ(LoadBookletKeyRows(state, app::Mode::Faculty, 3)->at(4), "X" + std::string(49, ' '));
}

TEST_F(KeyRowTest, VocationalKeysAreHundredCharacters) {
  state.context.currentVocationalExamNo = "12";
  // Exam 13 is there to show that the store for exam 12 leaves its neighbour's key empty.
  AddRow(state.dbsDb, "Cevap", "13");
  EnsureKeyRow(state, app::Mode::Vocational);
  ASSERT_TRUE(StoreBookletKey(state, app::Mode::Vocational, 4, {"ABCDE", ""}));
  EXPECT_EQ(StoredKeys(state.dbsDb, "12")[3], "ABCDE" + std::string(95, ' '));
  EXPECT_EQ(StoredKeys(state.dbsDb, "13")[3], "");
  EXPECT_EQ(state.context.vocationalAnswerKeys[3], "ABCDE" + std::string(95, ' '));
}

TEST_F(KeyRowTest, SaveWithoutARowStoresNothing) {
  // No row was ensured, so the store fails and the held key stays as it was too.
  EXPECT_FALSE(StoreBookletKey(state, app::Mode::Faculty, 1, {"A", "", "", "", ""}));
  EXPECT_EQ(state.context.answerKeys[0], "");
}

TEST_F(KeyRowTest, SheetAsKeyAddsTheRowAndHoldsTheKey) {
  SheetKeyResult r = StoreSheetAsKey(state, app::Mode::Faculty, "B", {"AB*", "", "c", "", "E"});
  ASSERT_EQ(r.outcome, SheetKeyOutcome::Stored) << r.message;
  const std::string key = JoinKeyRows({"AB*", "", "c", "", "E"});
  EXPECT_EQ(StoredKeys(state.sinavDb, kExam), (std::vector<std::string>{"", key, "", "", ""}));
  EXPECT_EQ(state.context.answerKeys[1], key);
  EXPECT_EQ(FirstTemporaryKeys(state.sinavDb)[1], key);
  EXPECT_EQ(SheetKeyPromptPrefix(), "Cevap Anahtarı olarak atama tamam.\r");
}

TEST_F(KeyRowTest, SheetAsKeyRefusals) {
  // One capital letter from A to E is wanted; lower case, blanks and a two-letter text are refused
  // like "F".
  for (const char* booklet : {"", " ", "F", "a", "AB"})
    EXPECT_EQ(StoreSheetAsKey(state, app::Mode::Faculty, booklet, {"A"}).outcome, SheetKeyOutcome::NotABooklet);
  state.context.currentExamNo.clear();
  SheetKeyResult none = StoreSheetAsKey(state, app::Mode::Faculty, "A", {"A"});
  EXPECT_EQ(none.outcome, SheetKeyOutcome::NoExam);
  EXPECT_EQ(none.message, kNoExamChosenMessage);
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "Cevap", ""), 0);
}

TEST_F(KeyRowTest, VocationalSheetAsKey) {
  state.context.currentVocationalExamNo = "5";
  ASSERT_EQ(StoreSheetAsKey(state, app::Mode::Vocational, "D", {"ABCD", ""}).outcome, SheetKeyOutcome::Stored);
  EXPECT_EQ(StoredKeys(state.dbsDb, "5")[3], "ABCD" + std::string(96, ' '));
  // Vocational keys are held apart, so the faculty key of the same booklet must stay empty.
  EXPECT_EQ(state.context.answerKeys[3], "");
}

TEST_F(KeyRowTest, FailedSheetStoreLeavesNoRow) {
  // A key table without the booklet's field: the row added for it goes again.
  state.recordsets.cevapRs.Close();
  // The held recordset is closed before the drop and opened again on the new table, so that the
  // store meets a table without sozel_b.
  state.sinavDb.DropTable("Cevap");
  state.sinavDb.CreateTable({"Cevap", {data::TextField("s_no", 4), data::TextField("sozel_a", 250)}, {}});
  state.recordsets.cevapRs = state.sinavDb.OpenTable("Cevap");
  SheetKeyResult r = StoreSheetAsKey(state, app::Mode::Faculty, "B", {"A"});
  EXPECT_EQ(r.outcome, SheetKeyOutcome::Failed);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "Cevap", kExam), 0);
  EXPECT_EQ(state.context.answerKeys[1], "");
}

}  // namespace
}  // namespace keys
