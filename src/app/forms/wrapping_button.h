#pragma once
// A push button whose caption wraps inside it, as the captions of the designed buttons do where
// they are longer than the button is wide.
#include <QPushButton>

namespace forms {

class WrappingButton : public QPushButton {
  Q_OBJECT
 public:
  WrappingButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace forms
