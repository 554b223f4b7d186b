/*
 * Opens the vocational constants form from the main window and checks what it shows, stores and
 * locks. Start brings the main window into vocational mode with a chosen exam, and Open triggers
 * the menu action and returns the live form. The form is not modal, so the test goes on while it
 * is open. It holds the main window's menus locked until it closes, whether by its button, by
 * Escape or after a successful save.
 */
#include "constants/forms/frm_sabitd.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "app/forms/progress_panel.h"
#include "constants/forms/frm_sabitler.h"
#include "evaluation/forms/evaluation_forms.h"
#include "forms/ana_fixture.h"
#include "forms/typing.h"
#include "forms/window_focus.h"
#include "keys/booklet_layout.h"
#include "support/program_folder.h"
#include "text/cp1254.h"

namespace {

using namespace constants;

class FrmSabitdTest : public AnaTest {
 protected:
  // The form has no parent window that would delete it, so it is closed here. Its deferred
  // deletion is then carried out at once, before the base fixture is taken down.
  void TearDown() override {
    if (frmSABITd* editor = OpenVocationalConstantsEditor()) editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AnaTest::TearDown();
  }
  // Started in the vocational mode with a new exam chosen.
  void Start() {
    Started();
    // Connects the editor to the main window; it has to happen before Open triggers the menu
    // action.
    InstallConstantsEditor(*ana);
    ana->dbs_Click();
    Choose(0);
    examNo = state.context.currentVocationalExamNo;
    ASSERT_FALSE(examNo.empty());
    // The first line supplies the institution name shown for a new exam. Binary mode keeps the
    // encoded bytes and the line ends exactly as written.
    std::ofstream out(folder / "sinav.ini", std::ios::binary);
    out << text::EncodeCp1254("MESLEK YÜKSEKOKULU") << "\r\nLogo=0\r\n";
  }
  frmSABITd& Open() {
    ana->sabit->trigger();
    frmSABITd* editor = OpenVocationalConstantsEditor();
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  static QString Box(frmSABITd& editor, int index) { return editor.txtFields[static_cast<size_t>(index)]->text(); }
  static void SetBox(frmSABITd& editor, int index, const QString& text) {
    editor.txtFields[static_cast<size_t>(index)]->setText(text);
  }
  // Opens a new recordset on each call, so a check after a save sees the stored row. When the exam
  // has none, NoMatch is true.
  data::Recordset Row() {
    data::Recordset rs = state.dbsDb.OpenTable("sabit");
    rs.FindFirst({{"s_no", data::Criterion::Op::Equals, data::Value(examNo)}});
    return rs;
  }
  std::string examNo;
};

TEST_F(FrmSabitdTest, FirstOpeningShowsTheNumberAndTheInstitutionWithMenusLocked) {
  Start();
  frmSABITd& editor = Open();
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_FALSE(editor.isModal());
  EXPECT_EQ(editor.parentWidget(), nullptr);
  EXPECT_EQ(editor.windowTitle(), "Sabitlerin Girilmesi");
  EXPECT_EQ(editor.ActivationCount(), 1);
  EXPECT_EQ(Box(editor, kVocationalExamNumberBox), QString::fromStdString(examNo));
  EXPECT_FALSE(editor.txtFields[kVocationalExamNumberBox]->isEnabled());
  EXPECT_EQ(Box(editor, kVocationalInstitutionBox), "MESLEK YÜKSEKOKULU");
  EXPECT_EQ(Box(editor, kVocationalDateBox), "");
  const struct {
    int index;
    const char* caption;
    int limit;
  } boxes[] = {{14, "Sınav Numarası", 4}, {13, "Tarih", 10},   {12, "Kurum Adı", 50}, {10, "Kaç Yanlış 1 Doğruyu Götürsün?", 1},
               {0, "Ders Adı", 10},       {5, "Soru Sayısı", 3}, {15, "Katsayı", 6}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.caption);
    EXPECT_EQ(editor.lblLabels[static_cast<size_t>(b.index)]->text(), QString::fromUtf8(b.caption));
    if (b.index != kVocationalInstitutionBox && b.index != kVocationalExamNumberBox) {
      EXPECT_EQ(editor.txtFields[static_cast<size_t>(b.index)]->maxLength(), b.limit);
    }
  }
  EXPECT_TRUE(editor.Command1->isDefault());
  EXPECT_FALSE(Row().NoMatch());

  // "Çı&kış" keeps the added row and releases the menus.
  editor.Command2->click();
  EXPECT_EQ(OpenVocationalConstantsEditor(), nullptr);
  EXPECT_FALSE(ana->MenusLocked());
  frmSABITd& again = Open();
  // The first opening stored only the key row. This one finds it, so the institution is empty and
  // the number boxes show 0 instead of the defaults for a new exam.
  EXPECT_EQ(Box(again, kVocationalInstitutionBox), "");
  EXPECT_EQ(Box(again, kVocationalPenaltyBox), "0");
  EXPECT_EQ(Box(again, kVocationalCoefficientBox), "0");
  EXPECT_EQ(Box(again, kVocationalQuestionCountBox), "0");
}

TEST_F(FrmSabitdTest, TheFirstShowingThroughTheMenuLoadsOnce) {
  Start();
  frmSABITd& editor = Open();
  // Replays the focus changes that follow a menu choice. If they counted as a second activation,
  // the load would find the row just added and wipe the institution name.
  FocusAsAfterAMenu(ana.get(), &editor);
  QApplication::processEvents();
  EXPECT_EQ(editor.ActivationCount(), 1);
  EXPECT_EQ(Box(editor, kVocationalExamNumberBox), QString::fromStdString(examNo));
  EXPECT_EQ(Box(editor, kVocationalInstitutionBox), "MESLEK YÜKSEKOKULU");
  // These boxes would include zeros after a second load, so their being empty confirms that there
  // was only one.
  for (int index : {kVocationalDateBox, kVocationalPenaltyBox, kVocationalCourseBox, kVocationalQuestionCountBox,
                    kVocationalCoefficientBox})
    EXPECT_EQ(Box(editor, index), "") << index;
}

TEST_F(FrmSabitdTest, TypingIsUpperCaseAndASaveStoresAndCloses) {
  Start();
  frmSABITd& editor = Open();
  editor.txtFields[kVocationalCourseBox]->clear();
  // Capitals are made while keys are typed, so this box needs real key events; SetBox puts its
  // text in directly. The Turkish capital of i is İ.
  TypeText(editor.txtFields[kVocationalCourseBox], QStringLiteral("fizik"));
  EXPECT_EQ(Box(editor, kVocationalCourseBox), "FİZİK");
  SetBox(editor, kVocationalQuestionCountBox, "150");
  SetBox(editor, kVocationalPenaltyBox, "4");
  SetBox(editor, kVocationalCoefficientBox, "2,5");
  editor.Command1->click();
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_EQ(OpenVocationalConstantsEditor(), nullptr);
  EXPECT_FALSE(ana->MenusLocked());
  // The typed 150 is stored as 100, and the context below holds the same limited number.
  EXPECT_EQ(Row().Field("sosss").AsDouble(), 100);
  EXPECT_EQ(Row().Field("Ders1"), data::Value("FİZİK"));
  EXPECT_EQ(state.context.vocationalCourseName, "FİZİK");
  EXPECT_EQ(state.context.vocationalQuestionCount, "100");
  frmSABITd& again = Open();
  EXPECT_EQ(Box(again, kVocationalCoefficientBox), "2,5");
}

// A refused save leaves the typed text, the form and the menu lock as they are, so the user can
// correct the date.
TEST_F(FrmSabitdTest, ARefusedBoxKeepsTheFormOpenAndAnActivationReloads) {
  Start();
  frmSABITd& editor = Open();
  SetBox(editor, kVocationalDateBox, "YARIN");
  editor.Command1->click();
  ASSERT_EQ(MessageTexts(), std::vector<QString>{QStringLiteral("Tarih alanı geçersiz.")});
  EXPECT_EQ(OpenVocationalConstantsEditor(), &editor);
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_EQ(Box(editor, kVocationalDateBox), "YARIN");
  // Back from another window: the stored values replace the edits.
  editor.Form_Activate();
  EXPECT_EQ(Box(editor, kVocationalDateBox), "");
  QTest::keyClick(editor.txtFields[kVocationalDateBox], Qt::Key_Escape);
  EXPECT_EQ(OpenVocationalConstantsEditor(), nullptr);
  EXPECT_FALSE(ana->MenusLocked());
}

// An evaluation started without constants reports this and opens the editor itself. The menus must
// then stay locked until that editor closes, not just until the run gives up.
TEST_F(FrmSabitdTest, MissingConstantsOfARunOpenTheEditorWhichHoldsTheMenus) {
  Start();
  InstallVocationalEvaluation(*ana);
  state.dbsDb.DeleteAllRows("sabit");
  ana->degerlendirme->trigger();
  // The message constant breaks lines with a carriage return, while the recorded text has line
  // feeds.
  ASSERT_EQ(MessageTexts(), std::vector<QString>{QString(keys::kConstantsTableEmptyMessage).replace('\r', '\n')});
  frmSABITd* editor = OpenVocationalConstantsEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(state.constantsMissing, 1);
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_TRUE(ana->Frame5->isHidden());
  editor->close();
  EXPECT_FALSE(ana->MenusLocked());
}

}  // namespace
