#include <QLineEdit>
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

TEST_F(AnaTest, AnEscReleaseEndsTheProgramOnlyAfterItsPressReachedTheWindow) {
  Started();
  // The release of an Esc whose press closed a dialog.
  PressKey(ana.get(), Qt::Key_Escape, QEvent::KeyRelease);
  EXPECT_EQ(endCount, 0);

  PressKey(ana.get(), Qt::Key_Escape, QEvent::KeyPress);
  EXPECT_EQ(endCount, 0);
  PressKey(ana.get(), Qt::Key_Escape, QEvent::KeyRelease);
  EXPECT_EQ(endCount, 1);

  // An Esc that a dialog took: its press never reached the window.
  ana->show();
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    PressKey(box, Qt::Key_Escape, QEvent::KeyPress);
  });
  QMessageBox::information(ana.get(), "x", "y");
  PressKey(ana.get(), Qt::Key_Escape, QEvent::KeyRelease);
  EXPECT_EQ(endCount, 1);
}

}  // namespace
