// "&Cevap Anahtarı Olarak Ata" of the faculty sheet editor Frame2, with the key part installed.
#include "intake/forms/sheet_editor_fixture.h"
#include "keys/forms/answer_key_panels.h"
#include "keys/sheet_as_key.h"

namespace {

class SheetAsKeyTest : public SheetEditorTest {
 protected:
  // The sheet editor on the three sheets, the key part installed, an exam chosen or not.
  void Open(bool chooseExam = true) {
    Panel();
    keysforms::InstallAnswerKeyPanels(*ana);
    if (chooseExam) Choose(0);
    Load();
  }
  std::string StoredKey(const char* field) {
    data::Recordset rs = state.sinavDb.OpenQuery(
        {"Cevap", {{"s_no", data::Criterion::Op::Equals, data::Value(state.context.currentExamNo)}}, {}});
    if (rs.RecordCount() == 0) return "<none>";
    rs.MoveFirst();
    return rs.Field(field).AsText();
  }
};

TEST_F(SheetAsKeyTest, OkStoresTheKeyAndDeletesTheSheet) {
  Open();
  prompts.okCancelAnswers = {::forms::Answer::Ok};
  panel->txtFi[6]->setText(QStringLiteral("*"));  // questions 101-150, typed but not saved
  panel->Command24->click();
  const std::string key = "ABCDE" + std::string(95, ' ') + "*" + std::string(149, ' ');
  EXPECT_EQ(StoredKey("sozel_b"), key);
  EXPECT_EQ(StoredKey("sozel_a"), "");
  EXPECT_EQ(state.context.answerKeys[1], key);
  ASSERT_EQ(prompts.okCancelQuestions.size(), 1u);
  EXPECT_EQ(prompts.okCancelQuestions[0].text, QStringLiteral("Cevap Anahtarı olarak atama tamam.\nBu kayıt silinecek"));
  EXPECT_EQ(prompts.okCancelQuestions[0].icon, ::forms::Icon::Exclamation);
  EXPECT_EQ(state.deletePromptPrefix, "");
  EXPECT_EQ(Rows(), 2);
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SheetAsKeyTest, CancelKeepsTheSheetAndTheKey) {
  Open();
  panel->Command24->click();
  EXPECT_EQ(StoredKey("sozel_b").substr(0, 5), "ABCDE");
  EXPECT_EQ(prompts.okCancelQuestions.size(), 1u);
  EXPECT_EQ(state.deletePromptPrefix, "");
  EXPECT_EQ(Rows(), 3);
  // The next delete asks without the prefix.
  panel->Image10_Click();
  EXPECT_EQ(prompts.okCancelQuestions.back().text, QStringLiteral("Bu kayıt silinecek"));
}

TEST_F(SheetAsKeyTest, OtherBookletNoExamAndFailedStoreAskNothing) {
  Open(false);
  panel->Command24->click();
  EXPECT_EQ(LastMessage(), QString::fromUtf8(keys::kNoExamChosenMessage));
  panel->txtFi[2]->setText(QStringLiteral("F"));
  const std::size_t told = prompts.messages.size();
  panel->Command24->click();
  EXPECT_EQ(prompts.messages.size(), told);
  EXPECT_TRUE(prompts.okCancelQuestions.empty());

  Choose(0);
  panel->txtFi[2]->setText(QStringLiteral("B"));
  // A key table without the booklet's field: the layer's message, no question, no row.
  state.recordsets.cevapRs.Close();
  state.sinavDb.DropTable("Cevap");
  state.sinavDb.CreateTable({"Cevap", {data::TextField("s_no", 4), data::TextField("sozel_a", 250)}, {}});
  state.recordsets.cevapRs = state.sinavDb.OpenTable("Cevap");
  panel->Command24->click();
  EXPECT_GT(prompts.messages.size(), told);
  EXPECT_FALSE(LastMessage().isEmpty());
  EXPECT_TRUE(prompts.okCancelQuestions.empty());
  EXPECT_EQ(StoredKey("s_no"), "<none>");
  EXPECT_EQ(Rows(), 3);
}

}  // namespace
