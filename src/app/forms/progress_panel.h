#pragma once
// Frame5: the two-digit percentage of a long run, drawn with digit pictures. Setting a digit
// repaints only when the shown percentage changes, so a run that passes events once per sheet
// pays for a repaint at most a hundred times.
#include <QFrame>
#include <QLabel>
#include <array>

namespace forms {

class ProgressPanel : public QFrame {
  Q_OBJECT
 public:
  explicit ProgressPanel(QWidget* parent);

  void Reset();               // both digits 0
  void ShowPercent(int percent);  // 0 to 99
  int ShownPercent() const { return tens_ * 10 + ones_; }
  const QPixmap& DigitPicture(int digit) const { return digits_[static_cast<size_t>(digit)]; }

  QLabel* Image13_10;  // ones, on the right
  QLabel* Image13_11;  // tens, on the left

 private:
  void SetDigit(QLabel* image, int& shown, int digit);
  std::array<QPixmap, 10> digits_;  // the pictures of Image13(0) to Image13(9)
  int tens_ = -1;
  int ones_ = -1;
};

}  // namespace forms
