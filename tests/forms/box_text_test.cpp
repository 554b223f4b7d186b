/*
 * Tests WriteBoxText, which shows the start of a text in a box without the focus, leaves the
 * cursor at the end in the box being typed in, and sets a typing limit that does not shorten the
 * program's own text.
 */
#include "app/forms/box_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace {

TEST(WriteBoxText, ABoxWithoutTheFocusShowsTheStartOfItsText) {
  QLineEdit box;
  box.resize(40, 20);
  forms::WriteBoxText(&box, QStringLiteral("3,14159265"));
  EXPECT_EQ(box.cursorPosition(), 0);
  // The typing limit does not cut the text the program writes, and typing stays limited.
  const QString name(30, QChar('N'));
  // QLineEdit cuts even text set by the program at maxLength, so all 30 letters can appear only if
  // the box is not held to 20 here.
  forms::WriteBoxText(&box, name, 20);
  EXPECT_EQ(box.text(), name);
  EXPECT_EQ(box.cursorPosition(), 0);
  forms::WriteBoxText(&box, QStringLiteral("KISA"), 20);
  EXPECT_EQ(box.maxLength(), 20);
  forms::WriteBoxText(&box, name, 0);
  // A limit of 0 means none: 32767 is QLineEdit's own default.
  EXPECT_EQ(box.maxLength(), 32767);
}

TEST(WriteBoxText, TheBoxWithTheFocusKeepsTheCursorAtTheEnd) {
  QWidget window;
  auto* box = new QLineEdit(&window);
  window.show();
  window.activateWindow();
  box->setFocus();
  QApplication::processEvents();
  // Whether a window gets the focus depends on the platform the tests run on, so its absence skips
  // the test instead of failing it.
  if (!box->hasFocus()) GTEST_SKIP() << "no focus here";
  forms::WriteBoxText(box, QStringLiteral("ANATOMİ"));
  EXPECT_EQ(box->cursorPosition(), 7);
}

}  // namespace
