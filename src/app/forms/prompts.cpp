#include "app/forms/prompts.h"

#include "app/forms/cls_dialog.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>

namespace forms {

void QtPrompts::Message(QWidget* owner, const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
  box.exec();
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
