/*
 * Shows a percentage as two digit pictures. Reset and ShowPercent both go through SetDigit, which
 * remembers the digit shown; since both digits start at -1, even the first 0 sets a picture.
 */
#include "app/forms/progress_panel.h"

#include "app/forms/digit_pictures.h"
#include "app/forms/form_units.h"

namespace forms {

ProgressPanel::ProgressPanel(QWidget* parent) : QFrame(parent), digits_(DrawDigitPictures()) {
  setObjectName("Frame5");
  setFrameShape(QFrame::Box);
  SetBackground(this, FacultyColour());
  Image13_11 = new QLabel(this);
  Image13_11->setObjectName("Image13(11)");
  PlaceTwips(Image13_11, 240, 480, 645, 975);
  Image13_10 = new QLabel(this);
  Image13_10->setObjectName("Image13(10)");
  PlaceTwips(Image13_10, 840, 480, 645, 975);
  hide();
}

void ProgressPanel::SetDigit(QLabel* image, int& shown, int digit) {
  if (shown == digit) return;
  shown = digit;
  image->setPixmap(digits_[static_cast<size_t>(digit)]);
}

void ProgressPanel::Reset() {
  SetDigit(Image13_11, tens_, 0);
  SetDigit(Image13_10, ones_, 0);
}

void ProgressPanel::ShowPercent(int percent) {
  // 100 does not fit two digits, so it leaves the last picture standing, as a negative value does.
  if (percent < 0 || percent > 99) return;
  const int tens = percent / 10;
  // 47 gives tens 4 and ones 47 - 40 = 7.
  SetDigit(Image13_10, ones_, percent - 10 * tens);
  SetDigit(Image13_11, tens_, tens);
}

}  // namespace forms
