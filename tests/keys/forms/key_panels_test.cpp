/*
 * Operates the two answer key panels as a user would, choosing a booklet, typing rows and pressing
 * buttons, and then compares the widgets with the Cevap table and the program context.
 * StartFaculty or StartVocational has to come first: it installs the panels and sets the exam
 * number that the lookup helpers filter by. After that cevap_Click opens the panel of the current
 * mode. Faculty keys are kept in sinavDb and vocational keys in dbsDb.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "forms/ana_fixture.h"
#include "forms/typing.h"
#include "app/forms/form_units.h"
#include "keys/answer_key_string.h"
#include "keys/booklet_layout.h"
#include "keys/forms/answer_key_panels.h"
#include "keys/forms/frame1.h"
#include "keys/forms/frame8.h"
#include "keys/forms/key_editor_panel.h"
#include "keys/key_derivation.h"

namespace {

using keysforms::Frame1;
using keysforms::Frame8;

class KeyPanelsTest : public AnaTest {
 protected:
  // Started in the faculty mode with a new exam chosen and the panels installed.
  void StartFaculty() {
    Started();
    panels = keysforms::InstallAnswerKeyPanels(*ana);
    Choose(0);
    exam = state.context.currentExamNo;
    ASSERT_FALSE(exam.empty());
  }
  void StartVocational() {
    Started();
    panels = keysforms::InstallAnswerKeyPanels(*ana);
    // The mode is switched before the exam is chosen, so that the choice lands in
    // currentVocationalExamNo.
    ana->dbs_Click();
    Choose(0);
    exam = state.context.currentVocationalExamNo;
    ASSERT_FALSE(exam.empty());
  }
  // Returns the keys of the exam's first row in the order of kKeyFields, or an empty list when the
  // exam has no row. A row with unset keys gives five empty strings instead.
  std::vector<std::string> StoredKeys(data::Database& db) {
    data::Recordset rs = db.OpenQuery({"Cevap", {{"s_no", data::Criterion::Op::Equals, data::Value(exam)}}, {}});
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    std::vector<std::string> keys;
    for (const char* f : keys::kKeyFields) keys.push_back(rs.Field(f).AsText());
    return keys;
  }
  long KeyRows(data::Database& db) {
    return db.OpenQuery({"Cevap", {{"s_no", data::Criterion::Op::Equals, data::Value(exam)}}, {}}).RecordCount();
  }
  void ChooseBooklet(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    // Qt sends activated for a user's choice, not for setCurrentIndex, so it is emitted by hand.
    // This also allows choosing the booklet that is already shown.
    emit box->activated(index);
  }
  QStringList RowTexts(const keysforms::KeyEditorPanel* panel) {
    QStringList texts;
    for (const QLineEdit* row : panel->rows) texts << row->text();
    return texts;
  }
  // The exam's counts and its booklet orders (course, B, C, D, E).
  void AddConstants(const std::vector<int>& counts, const std::vector<std::array<int, 5>>& orders) {
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.AddNew();
    sabit.SetField("s_no", data::Value(exam));
    // Counts {10, 5} go into Munit1ss and Munit2ss; the remaining columns stay unset.
    for (std::size_t k = 0; k < counts.size(); ++k) sabit.SetField("Munit" + std::to_string(k + 1) + "ss", data::Value(counts[k]));
    sabit.Update();
    data::Recordset sorular = state.sinavDb.OpenTable("Sorular");
    for (const auto& o : orders) {
      sorular.AddNew();
      sorular.SetField("S_No", data::Value(exam));
      const char* fields[5] = {"A", "B", "C", "D", "E"};
      for (int f = 0; f < 5; ++f) sorular.SetField(fields[f], data::Value(o[f]));
      sorular.Update();
    }
  }
  // Leaves the constants table non-empty but without a row for the chosen exam, which is the
  // second of the two missing-constants cases.
  void AddOtherExamConstants() {
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.AddNew();
    sabit.SetField("s_no", data::Value("ZZZZ"));
    sabit.Update();
  }

  // Holds no panels until one of the start helpers has run.
  keysforms::AnswerKeyPanels panels{};
  std::string exam;
};

TEST_F(KeyPanelsTest, FacultyPanelOpensOnBookletAWithTheRowAddedOnce) {
  StartFaculty();
  ana->cevap_Click();
  Frame1* f = panels.frame1;
  EXPECT_FALSE(f->isHidden());
  EXPECT_EQ(f->pos(), QPoint(0, forms::Px(840) - forms::Px(660)));
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_EQ(f->Combo1->currentText(), "A");
  EXPECT_EQ(Items(f->Combo1), (QStringList{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(RowTexts(f), QStringList(5, QString()));
  // Opening the panel has already added the exam's row, before anything is saved. Opening it again
  // below finds that row and adds no second one.
  EXPECT_EQ(KeyRows(state.sinavDb), 1);
  EXPECT_EQ(f->Label10->text(), "KİTAPÇIK TÜRÜNÜ DEĞİŞTİRMEDEN ÖNCE KAYDET TUŞUNA BASMAYI UNUTMAYIN.");
  EXPECT_EQ(f->Command16->text(), "Sabitlere göre BCDE kitapçıklarının cevaplarını otomatik yaz");
  for (int i : {0, 1, 2, 3, 4}) {
    ASSERT_NE(f->txtFields(i), nullptr);
    EXPECT_EQ(f->txtFields(i)->objectName(), QStringLiteral("txtFields(%1)").arg(i));
    EXPECT_EQ(f->txtFields(i)->maxLength(), 50);
  }
  // The index of a row is not its place in the key: txtFields(2) holds the second fifty characters
  // and txtFields(1) the third.
  EXPECT_LT(f->txtFields(2)->y(), f->txtFields(1)->y());  // 51-100 above 101-150

  f->Command2->click();
  EXPECT_TRUE(f->isHidden());
  EXPECT_FALSE(ana->MenusLocked());
  ana->cevap_Click();
  EXPECT_EQ(KeyRows(state.sinavDb), 1);
}

TEST_F(KeyPanelsTest, FacultySaveChangesExactlyTheChosenBooklet) {
  StartFaculty();
  ana->cevap_Click();
  Frame1* f = panels.frame1;
  TypeText(f->txtFields(0), QStringLiteral("abcdex"));
  EXPECT_EQ(f->txtFields(0)->text(), "ABCDEX");
  f->Command1->click();
  std::vector<std::string> stored = StoredKeys(state.sinavDb);
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_EQ(stored[0], "ABCDEX" + std::string(244, ' '));

  // Typing into C, switching away and back: the typed text is gone; then C saved alone.
  ChooseBooklet(f->Combo1, 2);
  TypeText(f->txtFields(1), QStringLiteral("e"));
  ChooseBooklet(f->Combo1, 0);
  // The rows are now cut from the stored key, so six letters come back with 44 blanks. Booklet C
  // further down was never stored and shows an empty row.
  EXPECT_EQ(f->txtFields(0)->text(), "ABCDEX" + QString(44, ' '));
  EXPECT_EQ(f->txtFields(1)->text(), QString(50, ' '));  // a stored key is 250 characters
  ChooseBooklet(f->Combo1, 2);
  EXPECT_EQ(f->txtFields(1)->text(), "");
  TypeText(f->txtFields(1), QStringLiteral("e"));
  f->Command1->click();
  // txtFields(1) is the third row, so the E sits at offset 2 * 50 = 100, and 100 + 1 + 149 = 250.
  const std::string keyC = std::string(100, ' ') + "E" + std::string(149, ' ');
  stored = StoredKeys(state.sinavDb);
  // Saving C leaves A as it was and B, D and E empty.
  EXPECT_EQ(stored, (std::vector<std::string>{"ABCDEX" + std::string(244, ' '), "", keyC, "", ""}));
  EXPECT_EQ(state.context.answerKeys[2], keyC);
  // A save reaches three places that have to agree: the Cevap row, the key in the context and the
  // first row of gecicicevap.
  data::Recordset first = state.sinavDb.OpenTable("gecicicevap");
  first.MoveFirst();
  EXPECT_EQ(first.Field("sozel_c").AsText(), keyC);

  // Choosing the booklet shown again reloads it.
  f->txtFields(1)->setText("X");
  ChooseBooklet(f->Combo1, 2);
  EXPECT_EQ(f->txtFields(1)->text(), "E" + QString(49, ' '));
}

TEST_F(KeyPanelsTest, EscInARowEndsTheProgram) {
  StartFaculty();
  ana->cevap_Click();
  PressKey(panels.frame1->txtFields(3), Qt::Key_Escape, QEvent::KeyPress);
  EXPECT_EQ(endCount, 1);
}

TEST_F(KeyPanelsTest, MaintenanceRunsAfterTheKeyEditors) {
  StartFaculty();
  ana->cevap_Click();
  panels.frame1->Command1->click();
  panels.frame1->Command2->click();
  // The panel has been used and closed by now; the empty prompt list shows that the maintenance
  // finished without a message.
  ana->dosduz_Click();
  EXPECT_EQ(ana->staLabel->text(), "Dosya Düzenleme işlemi tamamlandı.");
  EXPECT_TRUE(prompts.messages.empty());
  // The panel works on the reopened recordsets.
  ana->cevap_Click();
  ChooseBooklet(panels.frame1->Combo1, 1);
  TypeText(panels.frame1->txtFields(4), QStringLiteral("b"));
  panels.frame1->Command1->click();
  // txtFields(4) is the fifth row, so the B lands at offset 4 * 50 = 200.
  EXPECT_EQ(StoredKeys(state.sinavDb)[1], std::string(200, ' ') + "B" + std::string(49, ' '));
}

TEST_F(KeyPanelsTest, DerivationTellsMissingConstants) {
  StartFaculty();
  ana->cevap_Click();
  // An old status text is set so that its disappearance after the click can be seen.
  ana->SetStatus("eski");
  panels.frame1->Command16->click();
  EXPECT_EQ(ana->staLabel->text(), "");
  AddOtherExamConstants();
  panels.frame1->Command16->click();
  // The two clicks give different messages: first the table has no rows at all, then it has one,
  // but for another exam. The texts are compared with their carriage returns turned into line
  // feeds.
  EXPECT_EQ(MessageTexts(), (std::vector<QString>{QString::fromUtf8(keys::kConstantsTableEmptyMessage).replace('\r', '\n'),
                                                  QString::fromUtf8(keys::kNoConstantsForExamMessage).replace('\r', '\n')}));
  EXPECT_EQ(StoredKeys(state.sinavDb), std::vector<std::string>(5, ""));
}

TEST_F(KeyPanelsTest, DerivationStoresAllFiveFromTheRowsShown) {
  StartFaculty();
  // Each order is the course followed by its positions in B, C, D and E. Booklet B therefore runs
  // course 3, 1, 2, booklet C keeps the order of A, and D and E get no course.
  AddConstants({10, 5, 8}, {{1, 2, 1, 0, 0}, {2, 3, 2, 0, 0}, {3, 1, 3, 0, 0}});
  ana->cevap_Click();
  Frame1* f = panels.frame1;
  ChooseBooklet(f->Combo1, 2);  // booklet C shown: its rows are taken as booklet A
  TypeText(f->txtFields(0), QStringLiteral("aaaaaaaaaabbbbbccccccccx"));
  f->Command16->click();
  EXPECT_TRUE(prompts.messages.empty());
  const std::string keyA = "AAAAAAAAAABBBBBCCCCCCCCX" + std::string(226, ' ');
  // Course 3 gives eight C, course 1 ten A and course 2 five B, 23 characters in all, and 227
  // blanks bring the key to 250.
  const std::string keyB = "CCCCCCCCAAAAAAAAAABBBBB" + std::string(227, ' ');
  std::vector<std::string> stored = StoredKeys(state.sinavDb);
  // The typed X is character 24, beyond the 23 questions of the three courses. It stays in key A,
  // which is stored as typed, but not in the derived key C. D and E are stored as 250 blanks, not
  // as empty text.
  EXPECT_EQ(stored, (std::vector<std::string>{keyA, keyB, keyA.substr(0, 23) + std::string(227, ' '),
                                               std::string(250, ' '), std::string(250, ' ')}));
  for (int b = 0; b < 5; ++b) EXPECT_EQ(state.context.answerKeys[b], stored[b]) << b;
  EXPECT_EQ(f->Combo1->currentText(), "C");
  // The row still has the 24 typed characters, X included and without padding, so the panel was
  // not reloaded from the key just stored for C.
  EXPECT_EQ(f->txtFields(0)->text(), "AAAAAAAAAABBBBBCCCCCCCCX");
}

TEST_F(KeyPanelsTest, DerivationRefusesAnOverlongKey) {
  StartFaculty();
  // Booklet D lists course 1 twice, which makes 200 + 200 = 400 characters against a limit of 250.
  // The message names booklet 4, and no key is stored, not even for the other booklets.
  AddConstants({200, 50}, {{1, 0, 0, 1, 0}, {1, 0, 0, 2, 0}});
  ana->cevap_Click();
  panels.frame1->Command16->click();
  EXPECT_EQ(MessageTexts(), (std::vector<QString>{QString::fromStdString(keys::OverlongKeyMessage(4))}));
  EXPECT_EQ(StoredKeys(state.sinavDb), std::vector<std::string>(5, ""));
}

TEST_F(KeyPanelsTest, VocationalPanelStoresHundredCharacters) {
  StartVocational();
  ana->cevap_Click();
  Frame8* f = panels.frame8;
  EXPECT_FALSE(f->isHidden());
  EXPECT_TRUE(panels.frame1->isHidden());
  EXPECT_EQ(forms::BackgroundOf(f), forms::VocationalColour());
  EXPECT_EQ(KeyRows(state.dbsDb), 1);
  // The row is added in the vocational database alone.
  EXPECT_EQ(KeyRows(state.sinavDb), 0);
  EXPECT_EQ(f->txtFields(10)->objectName(), "txtFields(10)");
  ChooseBooklet(f->Combo5, 3);
  TypeText(f->txtFields(10), QStringLiteral("abcde"));
  f->Command18->click();
  std::vector<std::string> stored = StoredKeys(state.dbsDb);
  // Two rows of 50 make 100 characters: five letters and 95 blanks. Index 10 is the first row in
  // this panel, so the text starts at offset 0.
  EXPECT_EQ(stored, (std::vector<std::string>{"", "", "", "ABCDE" + std::string(95, ' '), ""}));
  EXPECT_EQ(state.context.vocationalAnswerKeys[3], stored[3]);
  ChooseBooklet(f->Combo5, 0);
  EXPECT_EQ(f->txtFields(10)->text(), "");
  f->Command19->click();
  EXPECT_TRUE(f->isHidden());
  EXPECT_FALSE(ana->MenusLocked());
}

}  // namespace
