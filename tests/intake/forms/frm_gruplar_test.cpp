/*
 * These tests work the group editor directly through its click handlers and check its boxes,
 * messages, visible buttons and the Gruplar table. Open creates and shows the form without
 * blocking; only the last test goes through the menu, where the form runs modally. The form is
 * either in new-group mode, where a save adds a row, or outside it, where a save needs a current
 * group. Message boxes and questions are captured by prompts, and answers to questions are queued
 * there before the click that asks.
 */
#include "intake/forms/frm_gruplar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/forms/form_units.h"
#include "forms/ana_fixture.h"
#include "forms/typing.h"
#include "intake/forms/sheet_image.h"
#include "intake/sheet_record.h"

namespace {

class FrmGruplarTest : public AnaTest {
 protected:
  // Starts the main window only if the test has not done so, since the form needs it as its
  // parent. A second call replaces the form.
  frmGruplar& Open() {
    if (!ana) Started();
    form = std::make_unique<frmGruplar>(state, prompts, ana.get());
    form->show();
    return *form;
  }
  // The form is a child of the main window but is owned by the unique_ptr. It has to go first;
  // otherwise the window would delete its child and the pointer would delete it again.
  void TearDown() override {
    form.reset();
    AnaTest::TearDown();
  }
  // Which of Sil, Kaydet, Ara, Yeni Kayıt and the first move are shown.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    // isVisible also needs the form itself to be on screen, so after closing every entry would be
    // false.
    for (int i : {10, 8, 6, 7, 2}) shown.push_back(form->Image[static_cast<size_t>(i)]->isVisible());
    return shown;
  }
  // Goes the way of a user: new-group mode, number in box 1, name in box 0, save. A refused save
  // is not noticed here, so tests check the row count or the boxes.
  void Add(const QString& number, const QString& name) {
    form->Image7_Click();
    form->txtFields[1]->setText(number);
    form->txtFields[0]->setText(name);
    form->Image8_Click();
  }
  long Rows() { return state.sinavDb.OpenTable("Gruplar").RecordCount(); }
  std::unique_ptr<frmGruplar> form;
};

TEST_F(FrmGruplarTest, OpensModalOverTheMainWindowWithEmptyBoxes) {
  frmGruplar& f = Open();
  EXPECT_EQ(f.windowTitle(), "Kod Girişi");
  EXPECT_TRUE(f.isModal());
  EXPECT_EQ(f.parentWidget(), ana.get());
  EXPECT_EQ(forms::BackgroundOf(&f), QColor(128, 128, 128));
  EXPECT_EQ(f.Image[2]->caption()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  EXPECT_EQ(f.txtFields[1]->maxLength(), 3);
  EXPECT_EQ(f.txtFields[0]->maxLength(), 50);
  // On opening no group is current, so there is nothing to delete or save; only search, new and
  // the moves are offered.
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, true, true}));
  EXPECT_FALSE(ana->MenusLocked());
  f.Image2_Click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, QString(intake::kNoSheetsMessage));
  EXPECT_EQ(prompts.messages[0].icon, forms::Icon::Exclamation);
}

TEST_F(FrmGruplarTest, NewGroupSavedKeepsTheTypedValuesAndTheTableOfShownButtons) {
  frmGruplar& f = Open();
  f.Image7_Click();
  EXPECT_EQ(f.NewGroupMode(), 1);
  // In new-group mode saving is the one choice left of these five.
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, false}));
  TypeText(f.txtFields[1], "1a");
  TypeText(f.txtFields[0], "Birinci Grup");
  f.Image8_Click();
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(f.NewGroupMode(), 0);
  EXPECT_EQ(f.txtFields[0]->text(), "Birinci Grup");  // case kept
  // The save ends the mode and returns to the buttons of the opening, while the boxes keep the
  // saved group.
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, true, true}));

  Add("2", "İKİNCİ");
  f.Image2_Click();
  EXPECT_EQ(f.txtFields[1]->text(), "1a");
  // A successful move makes a group current: delete and save appear, search and new go.
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, true}));
  f.Image3_Click();
  EXPECT_EQ(prompts.messages.back().text, QString(intake::kFirstSheetMessage));
  // From the last group a further step only gives the message, and the boxes stay on group 2.
  f.Image5_Click();
  f.Image4_Click();
  EXPECT_EQ(prompts.messages.back().text, QString(intake::kLastSheetMessage));
  EXPECT_EQ(f.txtFields[1]->text(), "2");
}

TEST_F(FrmGruplarTest, SavesThatStoreNothingLeaveTheFormAsItWas) {
  frmGruplar& f = Open();
  // Outside new-group mode without a current group.
  f.txtFields[1]->setText("1");
  f.txtFields[0]->setText("A");
  // The filled boxes alone are not enough: without new-group mode the save looks for a current
  // group and finds none.
  f.Image8_Click();
  EXPECT_EQ(prompts.messages.back().text, QString(intake::kNoSheetsMessage));
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(f.txtFields[0]->text(), "A");
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, true, true}));
  // An empty box.
  f.Image7_Click();
  f.txtFields[1]->setText("1");
  // Entering the mode emptied the boxes, so with just the number set the name is missing. The
  // refusal keeps the mode on, and the entry can be completed.
  f.Image8_Click();
  EXPECT_EQ(prompts.messages.back().text, QString(intake::kMissingInfoMessage));
  EXPECT_EQ(f.NewGroupMode(), 1);
  EXPECT_EQ(Rows(), 0);
}

TEST_F(FrmGruplarTest, SearchAndDelete) {
  frmGruplar& f = Open();
  Add("1", "A");
  Add("2", "B");
  f.Image9_Click();
  f.txtFields[1]->setText("9");
  // An unknown number gives a message; the next search with "2" fills in the name, so the lookup
  // goes by the number box.
  f.Image6_Click();
  EXPECT_EQ(prompts.messages.back().text, QString(intake::kNotFoundMessage));
  f.txtFields[1]->setText("2");
  f.Image6_Click();
  EXPECT_EQ(f.txtFields[0]->text(), "B");
  prompts.okCancelAnswers = {forms::Answer::Cancel};
  f.Image10_Click();
  EXPECT_EQ(Rows(), 2);
  ASSERT_EQ(prompts.okCancelQuestions.size(), 1u);
  EXPECT_EQ(prompts.okCancelQuestions[0].text, QString(intake::kDeleteGroupQuestion));
  EXPECT_EQ(prompts.okCancelQuestions[0].icon, forms::Icon::Exclamation);
  // One answer for each of the two deletions. After group 2 is gone, group 1 is shown; after that,
  // none is left and the form looks as it did on opening.
  prompts.okCancelAnswers = {forms::Answer::Ok, forms::Answer::Ok};
  f.Image10_Click();
  EXPECT_EQ(f.txtFields[0]->text(), "A");
  f.Image10_Click();
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(f.txtFields[0]->text(), "");
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, true, true}));
}

TEST_F(FrmGruplarTest, EscClosesWithoutStoring) {
  frmGruplar& f = Open();
  f.Image7_Click();
  f.txtFields[1]->setText("5");
  // Both boxes are filled, so a save would succeed here; the zero rows show that Esc does not
  // attempt one.
  f.txtFields[0]->setText("YAZILDI");
  QTest::keyClick(f.txtFields[0], Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.txtFields[0]->text(), "");
  EXPECT_EQ(Rows(), 0);
}

TEST_F(FrmGruplarTest, TheMenuEntryShowsTheFormModallyInEitherMode) {
  Started();
  InstallGroupEditor(*ana);
  // The faculty mode comes first because dbs_Click switches the main window to the vocational mode
  // for the second round.
  for (const bool vocational : {false, true}) {
    SCOPED_TRACE(vocational);
    if (vocational) ana->dbs_Click();
    bool seen = false;
    // The trigger blocks until the form closes, so the check and the Esc that ends the modal loop
    // must be scheduled beforehand. The captured locals outlive that loop.
    QTimer::singleShot(0, [&] {
      auto* shown = qobject_cast<frmGruplar*>(QApplication::activeModalWidget());
      seen = shown != nullptr;
      if (shown) QTest::keyClick(shown->txtFields[1], Qt::Key_Escape);
    });
    ana->grupgir->trigger();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ana->MenusLocked());
  }
}

}  // namespace
