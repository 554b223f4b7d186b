#pragma once
// The tips window "İpucu": a fixed text and "&Tamam".
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmIpucu : public QDialog {
  Q_OBJECT
 public:
  explicit frmIpucu(QWidget* owner);
  void Command1_Click();

  QPlainTextEdit* Text1;
  QPushButton* Command1;

 protected:
  void showEvent(QShowEvent* event) override;
};
