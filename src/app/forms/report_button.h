#pragma once
// A report button of the faculty report panel: a coloured button whose caption wraps inside it.
#include <QPushButton>

namespace forms {

class ReportButton : public QPushButton {
  Q_OBJECT
 public:
  ReportButton(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace forms
