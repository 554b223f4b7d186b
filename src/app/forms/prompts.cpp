#include "app/forms/prompts.h"

#include "app/forms/cls_dialog.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>

namespace forms {

namespace {

QMessageBox::Icon BoxIcon(Icon icon) {
  switch (icon) {
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Stop: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
  }
}

// Message and input boxes size themselves to their text and buttons alone (their layouts set the
// minimum width), so a short text under a long title would have the window manager cut the title.
// A spacer as wide as the title needs keeps it whole.
void FitTitle(QDialog& box) {
  auto* spacer = new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
  else if (box.layout())
    box.layout()->addItem(spacer);
  else
    delete spacer;
}

}  // namespace

int TitleBarWidth(const QString& title) {
  // Window managers draw titles larger and bolder than the forms' face; the icon and the close,
  // minimise and maximise buttons come beside it.
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  if (font.pointSizeF() < 11) font.setPointSizeF(11);
  constexpr int kDecorationsPx = 160;
  return QFontMetrics(font).horizontalAdvance(title) + kDecorationsPx;
}

void QtPrompts::Message(QWidget* owner, const QString& text, const QString& title, Icon icon) {
  QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok, owner);
  FitTitle(box);
  box.exec();
}

Answer QtPrompts::AskOkCancel(QWidget* owner, const QString& text, const QString& title, Icon icon) {
  QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, owner);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("İptal"));
  box.setEscapeButton(QMessageBox::Cancel);
  FitTitle(box);
  return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

Answer QtPrompts::AskYesNoCancel(QWidget* owner, const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::Question, title, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("&Evet"));
  box.button(QMessageBox::No)->setText(QStringLiteral("&Hayır"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("İptal"));
  box.setEscapeButton(QMessageBox::Cancel);
  FitTitle(box);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

std::optional<QString> QtPrompts::Input(QWidget* owner, const QString& prompt, const QString& title,
                                        const QString& defaultText) {
  QInputDialog dialog(owner);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(defaultText);
  dialog.setOkButtonText(QStringLiteral("Tamam"));
  dialog.setCancelButtonText(QStringLiteral("İptal"));
  FitTitle(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

QString QtPrompts::ShowOpen(clsDialog& dialog, QWidget* owner, const QString& title,
                           const QString& initialDir, const QString& filter, long flags) {
  return dialog.ShowOpen(owner, title, initialDir, filter, flags);
}

}  // namespace forms
