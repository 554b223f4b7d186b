/*
 * Sends key presses and releases to the main window and its controls and checks what Esc does in
 * each place, with the fixture's counter standing for the end of the program. A box with the key
 * filter ends it on the press alone. The window itself needs a press and then a release, so the
 * release left over from a closed dialog or menu does nothing. Controls of an open panel take Esc
 * without ending anything.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include "ana_fixture.h"
#include "typing.h"

namespace {

TEST_F(AnaTest, FilteredBoxesTypeInUpperCaseTheTurkishWay) {
  Started();
  QLineEdit box(ana->centralWidget());
  ana->InstallKeyFilter(&box);
  TypeText(&box, QStringLiteral("abiığüşöç1-"));
  EXPECT_EQ(box.text(), QStringLiteral("ABİIĞÜŞÖÇ1-"));
  EXPECT_EQ(endCount, 0);

  EXPECT_EQ(ana->FilterKey('a'), std::optional<int>('A'));
  // The filter takes character codes of the Turkish code page, where 0xFD is the dotless ı. Its
  // capital is the plain I, while i becomes İ.
  EXPECT_EQ(ana->FilterKey(0xFD), std::optional<int>('I'));  // ı
  EXPECT_EQ(ana->FilterKey(8), std::optional<int>(8));
  EXPECT_EQ(ana->FilterKey(13), std::optional<int>(13));
  EXPECT_EQ(endCount, 0);
  EXPECT_EQ(ana->FilterKey(27), std::nullopt);
  EXPECT_EQ(endCount, 1);
}

TEST_F(AnaTest, EscInAFilteredBoxEndsTheProgramAtOnce) {
  Started();
  QLineEdit box(ana->centralWidget());
  ana->InstallKeyFilter(&box);
  PressKey(&box, Qt::Key_Escape, QEvent::KeyPress);
  EXPECT_EQ(endCount, 1);
}

// Sends both halves of the key, since a filtered box acts on the press and the window on the
// release.
void PressAndReleaseEsc(QWidget* widget) {
  PressKey(widget, Qt::Key_Escape, QEvent::KeyPress);
  PressKey(widget, Qt::Key_Escape, QEvent::KeyRelease);
}

TEST_F(AnaTest, EscLeavesTheProgramRunningFromTheControlsOfTheWindow) {
  Started();
  ana->show();
  ana->Combo12->setFocus();
  PressAndReleaseEsc(ana->Combo12);
  EXPECT_EQ(endCount, 0) << "the chooser's list";
  ana->Command44->setFocus();
  PressAndReleaseEsc(ana->Command44);
  EXPECT_EQ(endCount, 0) << "the chooser's button";

  Choose(0);
  ana->karneliste_Click();
  ASSERT_FALSE(ana->Frame3->isHidden());
  for (QWidget* control : std::initializer_list<QWidget*>{ana->Combo2, ana->Check9, ana->reportButtons.front()}) {
    control->setFocus();
    PressAndReleaseEsc(control);
    EXPECT_EQ(endCount, 0) << control->objectName().toStdString();
  }
}

TEST_F(AnaTest, EscEndsTheProgramFromTheWindowLeftWithoutAPanel) {
  Started();
  ana->show();
  ana->Command45->setFocus();
  ana->Command45->click();  // the chooser goes; its button keeps the focus, hidden
  // If toolbar buttons took focus, it could move to one of them when the chooser hides, and Esc
  // would go there instead of to the window.
  for (QAction* action : ana->Toolbar1->actions()) {
    if (QWidget* button = ana->Toolbar1->widgetForAction(action)) {
      EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << action->objectName().toStdString();
    }
  }
  PressAndReleaseEsc(ana->Command45);
  EXPECT_EQ(endCount, 1);
}

TEST_F(AnaTest, EscEndsTheProgramFromTheBareWindowOnItsRelease) {
  Started();
  ana->Command45->click();  // the chooser goes
  if (QWidget* focused = ana->focusWidget()) focused->clearFocus();
  // The release of an Esc whose press closed a dialog.
  PressKey(ana.get(), Qt::Key_Escape, QEvent::KeyRelease);
  EXPECT_EQ(endCount, 0);

  PressKey(ana.get(), Qt::Key_Escape, QEvent::KeyPress);
  EXPECT_EQ(endCount, 0);
  PressKey(ana.get(), Qt::Key_Escape, QEvent::KeyRelease);
  EXPECT_EQ(endCount, 1);
}

TEST_F(AnaTest, AnEscTakenByADialogOrAMenuEndsNothing) {
  Started();
  ana->show();
  ana->Command45->click();
  if (QWidget* focused = ana->focusWidget()) focused->clearFocus();
  // The message box runs its own event loop and blocks, so the Esc that closes it must be queued
  // beforehand. Only the release then reaches the window.
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    PressKey(box, Qt::Key_Escape, QEvent::KeyPress);
  });
  QMessageBox::information(ana.get(), "x", "y");
  PressKey(ana.get(), Qt::Key_Escape, QEvent::KeyRelease);
  EXPECT_EQ(endCount, 0) << "a message box";

  QMenu* menu = ana->sinav;
  QTimer::singleShot(0, [menu] { PressKey(menu, Qt::Key_Escape, QEvent::KeyPress); });
  menu->exec(ana->mapToGlobal(QPoint(0, 0)));
  PressKey(ana.get(), Qt::Key_Escape, QEvent::KeyRelease);
  EXPECT_EQ(endCount, 0) << "a menu";
}

}  // namespace
