/*
 * Opens the real message, question, input and file dialogs and checks their Turkish texts, their
 * widths and their font. A modal box blocks its caller, so ReadBox schedules the reading first and
 * lets the box's own event loop run it. The texts and the font depend on the application having
 * been prepared before the tests run.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "app/forms/application_look.h"
#include "app/forms/form_units.h"
#include "app/forms/prompts.h"

namespace {

// What is kept of a box after it has closed; buttons stays empty for an input box.
struct SeenBox {
  QStringList buttons;
  int width = 0;
};

// Runs `ask`, reads the box it shows and closes it by its escape button (or its only button);
// an input box is cancelled.
SeenBox ReadBox(const std::function<void()>& ask) {
  SeenBox seen;
  // Must be set before ask(), which returns only when the box closes. The zero timer fires inside
  // the box's event loop, when it is the active modal widget.
  QTimer::singleShot(0, [&seen] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Leaves only this lambda on failure; the test itself carries on with an empty SeenBox.
    ASSERT_NE(dialog, nullptr);
    seen.width = dialog->width();
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box) {
      dialog->reject();
      return;
    }
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    // A box with a lone OK button may have no escape button, hence the fallback to the first one.
    QAbstractButton* close = box->escapeButton() ? box->escapeButton() : box->buttons().front();
    close->click();
  });
  ask();
  return seen;
}

TEST(QtPrompts, QtTurkishIsLoadedAtStart) {
  ASSERT_TRUE(forms::QtTurkishLoaded());
  // The context from which Qt takes the captions of its standard buttons.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), "Tamam");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "İptal");
}

TEST(QtPrompts, TheBoxesSpeakTurkish) {
  forms::QtPrompts prompts;
  EXPECT_EQ(ReadBox([&] { prompts.Message(nullptr, "x", forms::kProgramTitle, forms::Icon::None); }).buttons,
            QStringList{"Tamam"});
  QStringList question =
      ReadBox([&] { prompts.AskYesNoCancel(nullptr, "x", forms::kProgramTitle); }).buttons;
  // Button order varies with the platform's style, so both lists are compared sorted. The order is
  // by character code, which puts "&" first and "İ" after the plain letters.
  question.sort();
  EXPECT_EQ(question, (QStringList{"&Evet", "&Hayır", "İptal"}));
  QStringList okCancel =
      ReadBox([&] { prompts.AskOkCancel(nullptr, "x", forms::kProgramTitle, forms::Icon::Stop); }).buttons;
  okCancel.sort();
  EXPECT_EQ(okCancel, (QStringList{"Tamam", "İptal"}));
}

TEST(QtPrompts, EveryBoxIsAsWideAsItsTitleNeeds) {
  forms::QtPrompts prompts;
  const QString title = QStringLiteral("Sınav Değerlendirme - Öğrenci Cevap Ayrıntıları");
  const int needed = forms::TitleBarWidth(title);
  // The title bar needs more room than the bare text of the title.
  EXPECT_GT(needed, QFontMetrics(forms::FormFont()).horizontalAdvance(title));
  EXPECT_GE(ReadBox([&] { prompts.Message(nullptr, "x", title, forms::Icon::None); }).width, needed);
  EXPECT_GE(ReadBox([&] { prompts.AskYesNoCancel(nullptr, "x", title); }).width, needed);
  EXPECT_GE(ReadBox([&] { prompts.AskOkCancel(nullptr, "x", title, forms::Icon::Exclamation); }).width, needed);
  // An input box with a short prompt under the program's title.
  const int programTitle = forms::TitleBarWidth(forms::kProgramTitle);
  EXPECT_GE(ReadBox([&] { prompts.Input(nullptr, "Dosya Adını Giriniz", forms::kProgramTitle, "DBS"); }).width,
            programTitle);
  // The one-letter prompt asks for almost no width, so the title alone must widen the box.
  EXPECT_GE(ReadBox([&] { prompts.Input(nullptr, "x", title, QString()); }).width, needed);
}

TEST(QtPrompts, EveryWindowHasTheFormsFace) {
  EXPECT_EQ(QApplication::font(), forms::FormFont());
  // Built afresh, because Qt can give a widget class a font other than the application's.
  QMessageBox box;
  EXPECT_EQ(box.font(), forms::FormFont());
}

TEST(QtPrompts, TheFileDialogSpeaksTurkish) {
  QFileDialog dialog;
  // A native dialog has no Qt child widgets, so the labels looked up below exist only in Qt's own
  // version.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  ASSERT_NE(lookIn, nullptr);
  EXPECT_EQ(lookIn->text(), QStringLiteral("Arama konumu:"));
  auto* typeLabel = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
  ASSERT_NE(typeLabel, nullptr);
  EXPECT_EQ(typeLabel->text(), QStringLiteral("Dosyaların türü:"));
}

}  // namespace
