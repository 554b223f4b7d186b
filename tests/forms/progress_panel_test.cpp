/*
 * Checks the drawn digits and the two-digit percentage panel made of them. The panel is read back
 * by comparing pictures, which works only because the ten digits all differ, as the first test
 * proves.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "app/forms/digit_pictures.h"
#include "app/forms/progress_panel.h"

namespace {

// Gives the digit whose picture equals the shown one pixel for pixel, or -1 when none does.
int ShownDigit(const forms::ProgressPanel& panel, const QLabel* image) {
  const QImage shown = image->pixmap().toImage();
  for (int d = 0; d < 10; ++d)
    if (panel.DigitPicture(d).toImage() == shown) return d;
  return -1;
}

TEST(DigitPictures, TenDistinctPicturesOfTheDigitSize) {
  const auto pictures = forms::DrawDigitPictures();
  for (int d = 0; d < 10; ++d) {
    EXPECT_EQ(pictures[d].width(), 43);
    EXPECT_EQ(pictures[d].height(), 65);
    // Comparing with the smaller digits only covers each of the 45 pairs once.
    for (int e = 0; e < d; ++e) EXPECT_NE(pictures[d].toImage(), pictures[e].toImage()) << d << " " << e;
  }
  // Blue ground, yellow segments.
  const QImage eight = pictures[8].toImage();
  EXPECT_EQ(QColor(eight.pixel(1, 1)), QColor(0, 0, 160));
  bool yellow = false;
  for (int y = 0; y < eight.height() && !yellow; ++y)
    for (int x = 0; x < eight.width(); ++x)
      if (QColor(eight.pixel(x, y)) == QColor(255, 255, 0)) yellow = true;
  EXPECT_TRUE(yellow);
}

TEST(ProgressPanel, ShowsTheTensOnTheLeftAndTheOnesOnTheRight) {
  QWidget window;
  forms::ProgressPanel panel(&window);
  EXPECT_EQ(panel.objectName(), "Frame5");
  EXPECT_TRUE(panel.isHidden());
  panel.Reset();
  EXPECT_EQ(ShownDigit(panel, panel.Image13_11), 0);
  EXPECT_EQ(ShownDigit(panel, panel.Image13_10), 0);
  // 85 splits into 8 tens and 5 ones.
  panel.ShowPercent(85);
  EXPECT_EQ(ShownDigit(panel, panel.Image13_11), 8);
  EXPECT_EQ(ShownDigit(panel, panel.Image13_10), 5);
  EXPECT_EQ(panel.ShownPercent(), 85);
  // Two digits cannot hold 100, so the call leaves 85 standing.
  panel.ShowPercent(100);  // never shown
  EXPECT_EQ(panel.ShownPercent(), 85);
  EXPECT_EQ(panel.Image13_11->geometry(), QRect(16, 32, 43, 65));
  // The left picture covers x 16 to 58, so the two overlap by three columns.
  EXPECT_EQ(panel.Image13_10->geometry(), QRect(56, 32, 43, 65));
}

}  // namespace
