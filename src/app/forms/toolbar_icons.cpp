/*
 * Paints the picture for a key onto a transparent pixmap and returns it as an icon. ToolbarIcon
 * prepares the painter, and Draw picks the branch for the key, with Sheet and Lines as shared
 * pieces. Pen and brush stay set from one step to the next, so a branch must set its own before
 * drawing. A key without a branch gives a fully transparent icon.
 */
#include "app/forms/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace forms {
namespace {

// The coordinates in Draw are laid out for 32 by 32 and nothing scales them; a smaller value would
// crop the pictures.
constexpr int kSize = 32;

void Sheet(QPainter& p, QRectF r, QColor fill) {
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(fill);
  p.drawRect(r);
}

void Lines(QPainter& p, QRectF r, int count) {
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  // count lines leave count + 1 equal gaps: 4 lines in a height of 26 lie 5.2 apart, so in
  // "kontrol" they run from y 8.2 to 23.8.
  const double step = r.height() / (count + 1);
  for (int i = 1; i <= count; ++i)
    p.drawLine(QPointF(r.left() + 3, r.top() + i * step), QPointF(r.right() - 3, r.top() + i * step));
}

void Draw(QPainter& p, const QString& key) {
  if (key == "Degis") {  // two arrows, one exam for another
    p.setPen(QPen(QColor(0, 90, 170), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(6, 11, 24, 11);
    p.drawLine(19, 6, 24, 11);
    p.drawLine(26, 21, 8, 21);
    p.drawLine(13, 26, 8, 21);
  } else if (key == "OptikOku") {  // an answer sheet with filled bubbles
    Sheet(p, QRectF(7, 3, 18, 26), Qt::white);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        // One bubble per row comes out dark: column 0 in row 0, column 2 in row 1, column 1 in row
        // 2, then again from column 0.
        p.setBrush((row + col) % 3 == 0 ? QColor(20, 20, 20) : QColor(200, 200, 200));
        p.drawEllipse(QPointF(11.5 + col * 4.5, 8 + row * 4.5), 1.6, 1.6);
      }
  } else if (key == "cevap") {  // a key
    p.setPen(QPen(QColor(150, 110, 0), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 16), 5, 5);
    p.drawLine(15, 16, 28, 16);
    p.drawLine(24, 16, 24, 21);
    p.drawLine(28, 16, 28, 20);
  } else if (key == "sabit") {  // a table of constants
    Sheet(p, QRectF(4, 6, 24, 20), QColor(255, 255, 220));
    p.setPen(QPen(Qt::black, 1));
    // Rules at y 11, 16 and 21 divide the sheet into four rows of 5.
    for (int y = 11; y < 26; y += 5) p.drawLine(4, y, 28, y);
    p.drawLine(14, 6, 14, 26);
  } else if (key == "kontrol") {  // a sheet with a tick
    Sheet(p, QRectF(6, 3, 18, 26), Qt::white);
    Lines(p, QRectF(6, 3, 18, 26), 4);
    p.setPen(QPen(QColor(0, 150, 0), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(12, 19, 17, 25);
    p.drawLine(17, 25, 28, 11);
  } else if (key == "deger") {  // a calculator
    Sheet(p, QRectF(7, 3, 18, 26), QColor(210, 210, 210));
    p.setBrush(QColor(170, 220, 170));
    p.drawRect(QRectF(9.5, 5.5, 13, 6));
    p.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) p.drawRect(QRectF(9.5 + col * 4.6, 14 + row * 4.6, 3.4, 3.4));
  } else if (key == "karne") {  // a list
    Sheet(p, QRectF(6, 3, 20, 26), Qt::white);
    Lines(p, QRectF(6, 3, 20, 26), 6);
  } else if (key == "duzen") {  // a database drum
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(120, 160, 220));
    QPainterPath drum;
    drum.addRect(QRectF(7, 8, 18, 16));
    p.drawPath(drum);
    // The ellipses are centred on the ends of the body, y 24 and y 8, so their fill covers its
    // straight edges. They must be drawn after it.
    p.drawEllipse(QRectF(7, 20, 18, 8));
    p.drawEllipse(QRectF(7, 4, 18, 8));
  } else if (key == "cikis") {  // an open door and an arrow out
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(160, 100, 50));
    p.drawRect(QRectF(5, 4, 13, 24));
    // Drawn after the door, so the arrow, which starts at x 14 inside it, lies on top.
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(14, 16, 28, 16);
    p.drawLine(23, 11, 28, 16);
    p.drawLine(23, 21, 28, 16);
  } else if (key == "fullscr") {  // four corners pushed outwards
    p.setPen(QPen(QColor(40, 40, 40), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(9, 9, 14, 14));
    p.drawLine(3, 3, 9, 3); p.drawLine(3, 3, 3, 9);
    p.drawLine(29, 3, 23, 3); p.drawLine(29, 3, 29, 9);
    p.drawLine(3, 29, 9, 29); p.drawLine(3, 29, 3, 23);
    p.drawLine(29, 29, 23, 29); p.drawLine(29, 29, 29, 23);
  }
}

}  // namespace

QIcon ToolbarIcon(const QString& key) {
  QPixmap picture(kSize, kSize);
  // A new QPixmap has undefined content, so it is cleared before painting.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  Draw(painter, key);
  // Otherwise the painter would still be active on the pixmap while the icon is made from it.
  painter.end();
  return QIcon(picture);
}

}  // namespace forms
