/*
 * Paints each digit as seven hexagons, lit or unlit according to a bit mask, over a blue ground.
 * The segment ends are laid out for an upright digit, and each hexagon is slanted as it is built.
 */
#include "app/forms/digit_pictures.h"

#include <QPainter>
#include <QPolygonF>

namespace forms {
namespace {

// Segments a b c d e f g, as in the usual seven-segment naming, lit per digit.
constexpr std::array<unsigned char, 10> kLitSegments = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

// A segment as a hexagon between two points of the upright digit, then slanted to the right.
QPolygonF Segment(QPointF from, QPointF to, double half, double slant, double baseline) {
  // The exact comparison holds because both ends of a horizontal segment are given the same y
  // value.
  const bool horizontal = from.y() == to.y();
  QPolygonF poly;
  if (horizontal) {
    poly << QPointF(from.x(), from.y()) << QPointF(from.x() + half, from.y() - half)
         << QPointF(to.x() - half, to.y() - half) << QPointF(to.x(), to.y())
         << QPointF(to.x() - half, to.y() + half) << QPointF(from.x() + half, from.y() + half);
  } else {
    poly << QPointF(from.x(), from.y()) << QPointF(from.x() + half, from.y() + half)
         << QPointF(to.x() + half, to.y() - half) << QPointF(to.x(), to.y())
         << QPointF(to.x() - half, to.y() - half) << QPointF(from.x() - half, from.y() + half);
  }
  // The shift grows with the height above the baseline: at y 57 it is 0, at y 8 it is 49 * 0.12 =
  // 5.88 pixels to the right. The right margin of the upright layout leaves room for it.
  for (QPointF& p : poly) p.setX(p.x() + (baseline - p.y()) * slant);
  return poly;
}

}  // namespace

QPixmap DrawDigitPicture(int digit) {
  QPixmap picture(kDigitWidth, kDigitHeight);
  picture.fill(QColor(0, 0, 160));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);

  const double left = 9, right = 29, top = 8, middle = 32.5, bottom = 57;
  // half is half a segment's thickness; gap draws the ends back from the corners, so that
  // neighbouring hexagons do not touch at their points.
  const double half = 3.2, gap = 1.2, slant = 0.12, baseline = bottom;
  struct Ends { QPointF from, to; };
  const std::array<Ends, 7> segments = {{
      {{left + gap, top}, {right - gap, top}},          // a
      {{right, top + gap}, {right, middle - gap}},      // b
      {{right, middle + gap}, {right, bottom - gap}},   // c
      {{left + gap, bottom}, {right - gap, bottom}},    // d
      {{left, middle + gap}, {left, bottom - gap}},     // e
      {{left, top + gap}, {left, middle - gap}},        // f
      {{left + gap, middle}, {right - gap, middle}},    // g
  }};
  // The remainder keeps the last digit of a larger number, so 10 draws a 0; digit must not be
  // negative.
  const unsigned char lit = kLitSegments[static_cast<size_t>(digit % 10)];
  for (size_t s = 0; s < segments.size(); ++s) {
    // Bit 0 is segment a and bit 6 is g. Digit 1 has the mask 0b0000110, so bits 1 and 2 light b
    // and c.
    const bool on = (lit >> s) & 1;
    // Unlit segments are drawn too, in a blue slightly brighter than the ground, so the whole
    // figure eight stays faintly visible.
    painter.setBrush(on ? QColor(255, 255, 0) : QColor(0, 0, 200));
    painter.drawPolygon(Segment(segments[s].from, segments[s].to, half, slant, baseline));
  }
  return picture;
}

std::array<QPixmap, 10> DrawDigitPictures() {
  std::array<QPixmap, 10> pictures;
  for (int d = 0; d < 10; ++d) pictures[static_cast<size_t>(d)] = DrawDigitPicture(d);
  return pictures;
}

}  // namespace forms
