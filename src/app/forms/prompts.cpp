#include "app/forms/prompts.h"

#include "app/forms/cls_dialog.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>

namespace forms {

namespace {

QMessageBox::Icon BoxIcon(Icon icon) {
  switch (icon) {
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Stop: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

void QtPrompts::Message(QWidget* owner, const QString& text, const QString& title, Icon icon) {
  QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok, owner);
  box.exec();
}

Answer QtPrompts::AskOkCancel(QWidget* owner, const QString& text, const QString& title, Icon icon) {
  QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, owner);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("İptal"));
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

Answer QtPrompts::AskYesNoCancel(QWidget* owner, const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::Question, title, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("&Evet"));
  box.button(QMessageBox::No)->setText(QStringLiteral("&Hayır"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("İptal"));
  box.setEscapeButton(QMessageBox::Cancel);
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
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

QString QtPrompts::ShowOpen(clsDialog& dialog, QWidget* owner, const QString& title,
                           const QString& initialDir, const QString& filter, long flags) {
  return dialog.ShowOpen(owner, title, initialDir, filter, flags);
}

}  // namespace forms
