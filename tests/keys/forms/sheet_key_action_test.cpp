/*
 * Checks how the answers of a sheet become the stored key of the chosen exam, first through
 * TakeSheetAsKey and then through the hook that InstallAnswerKeyPanels fills. Success is seen in
 * the Cevap row and in the delete prompt's prefix, refusal in the messages and in the absence of
 * both. The hook test passes a counting callback to show that deletion follows a stored key and
 * not a refused one.
 */
#include "keys/forms/sheet_key_action.h"

#include "keys/forms/answer_key_panels.h"

#include "forms/ana_fixture.h"
#include "keys/sheet_as_key.h"

namespace {

class SheetKeyActionTest : public AnaTest {
 protected:
  std::string StoredKey(const char* field) {
    data::Recordset rs = state.sinavDb.OpenQuery(
        {"Cevap", {{"s_no", data::Criterion::Op::Equals, data::Value(state.context.currentExamNo)}}, {}});
    if (rs.RecordCount() == 0) return "<none>";
    rs.MoveFirst();
    return rs.Field(field).AsText();
  }
};

TEST_F(SheetKeyActionTest, StoredKeySetsThePrefix) {
  Started();
  Choose(0);
  const std::vector<std::string> rows = {"ABC", "", "*", "", "E"};
  EXPECT_TRUE(keysforms::TakeSheetAsKey(state, prompts, ana.get(), app::Mode::Faculty, "B", rows));
  EXPECT_EQ(state.deletePromptPrefix, "Cevap Anahtarı olarak atama tamam.\r");
  EXPECT_EQ(StoredKey("sozel_b").substr(0, 3), "ABC");
  // Each of the five rows fills 50 characters, padded with blanks, so the "*" of the third row
  // stands at index 100 and the key has its full length.
  EXPECT_EQ(StoredKey("sozel_b").size(), 250u);
  EXPECT_EQ(StoredKey("sozel_a"), "");
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SheetKeyActionTest, RefusalsSayWhyAndSetNoPrefix) {
  Started();
  EXPECT_FALSE(keysforms::TakeSheetAsKey(state, prompts, ana.get(), app::Mode::Faculty, "A", {"A"}));
  EXPECT_EQ(MessageTexts(), (std::vector<QString>{QString::fromUtf8(keys::kNoExamChosenMessage)}));
  Choose(0);
  EXPECT_FALSE(keysforms::TakeSheetAsKey(state, prompts, ana.get(), app::Mode::Faculty, "F", {"A"}));
  // "F" names no booklet and is turned down without a word: the count stays at the one message
  // from the call without an exam.
  EXPECT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(state.deletePromptPrefix, "");
  EXPECT_EQ(StoredKey("sozel_a"), "<none>");
}

// The sheet editors reach the action through the hook the key panels fill.
TEST_F(SheetKeyActionTest, TheSheetEditorsHookStoresTheKeyThenDeletes) {
  Started();
  keysforms::InstallAnswerKeyPanels(*ana);
  ASSERT_TRUE(ana->subsystems.takeSheetAsKey);
  Choose(0);
  int deletions = 0;
  AnaSubsystems::SheetOnScreen sheet;
  sheet.booklet = "C";
  sheet.answerRows = {"DCBA", "", "", "", ""};
  sheet.deleteSheet = [&] { ++deletions; };
  ana->subsystems.takeSheetAsKey(sheet);
  EXPECT_EQ(StoredKey("sozel_c").substr(0, 4), "DCBA");
  EXPECT_EQ(deletions, 1);
  sheet.booklet = "F";
  ana->subsystems.takeSheetAsKey(sheet);
  EXPECT_EQ(deletions, 1);
}

}  // namespace
