/*
 * Draws the small button pictures in code and makes each a clickable label with a caption beside
 * it. AddSheetImages builds one for each place, stores it in the caller's slot and ties its click
 * to a callback that receives the index. Picture and caption are siblings under one parent, so
 * they must be moved with PlaceAt and shown with setVisible to stay together.
 */
#include "intake/forms/sheet_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace intake::forms {
namespace {

// Side of the square picture in pixels. The drawing coordinates below are fixed numbers fitted to
// 28 and do not scale with it.
constexpr int kSize = 28;

// The triangle is 9 wide and 14 high, centred on y 14, the middle of the picture. With left 9 and
// pointing left, its tip is at (9, 14) and its base at x 18.
void Triangle(QPainter& p, int left, bool pointsRight) {
  QPainterPath path;
  const int right = left + 9;
  if (pointsRight) {
    path.moveTo(left, 7);
    path.lineTo(right, 14);
    path.lineTo(left, 21);
  } else {
    path.moveTo(right, 7);
    path.lineTo(left, 14);
    path.lineTo(right, 21);
  }
  path.closeSubpath();
  p.fillPath(path, Qt::black);
}

}  // namespace

QPixmap DrawSheetPicture(SheetPicture picture) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(236, 236, 236));
  // The half-pixel inset puts the 1-pixel pen on pixel centres, from 0.5 to 27.5, so the outline
  // fills the outermost pixels without being cut off.
  p.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 4, 4);
  p.setPen(QPen(Qt::black, 2));
  switch (picture) {
    case SheetPicture::First:
      // The 2-pixel pen covers x 6 to 8, which leaves a narrow gap before the triangle's tip at 9.
      p.drawLine(7, 7, 7, 21);
      Triangle(p, 9, false);
      break;
    case SheetPicture::Previous: Triangle(p, 9, false); break;
    case SheetPicture::Next: Triangle(p, 10, true); break;
    case SheetPicture::Last:
      Triangle(p, 10, true);
      p.drawLine(21, 7, 21, 21);
      break;
    case SheetPicture::Table:
      p.setBrush(Qt::NoBrush);
      p.drawRect(6, 7, 16, 14);
      p.drawLine(6, 12, 22, 12);
      p.drawLine(6, 16, 22, 16);
      p.drawLine(12, 7, 12, 21);
      break;
    case SheetPicture::Clear:
      p.drawLine(8, 8, 20, 20);
      p.drawLine(20, 8, 8, 20);
      break;
    case SheetPicture::New:
      p.drawLine(14, 7, 14, 21);
      p.drawLine(7, 14, 21, 14);
      break;
    case SheetPicture::Save:
      p.setBrush(QColor(70, 110, 200));
      p.drawRect(7, 7, 14, 14);
      p.setBrush(Qt::white);
      p.drawRect(10, 7, 8, 5);
      break;
    case SheetPicture::Delete:
      p.setPen(QPen(QColor(190, 0, 0), 3));
      p.drawLine(8, 8, 20, 20);
      p.drawLine(20, 8, 8, 20);
      break;
    case SheetPicture::Exit:
      p.setBrush(Qt::NoBrush);
      p.drawRect(7, 6, 9, 16);
      p.drawLine(13, 14, 22, 14);
      p.drawLine(19, 11, 22, 14);
      p.drawLine(19, 17, 22, 14);
      break;
    case SheetPicture::Search:
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(7, 7, 10, 10);
      p.setPen(QPen(Qt::black, 3));
      p.drawLine(16, 16, 21, 21);
      break;
  }
  return pixmap;
}

// The caption's parent is the form, not this label, so a click on the caption does not count as a
// click on the picture. The form owns and deletes both.
SheetImage::SheetImage(const QString& objectName, SheetPicture picture, const QString& captionText, QWidget* parent)
    : QLabel(parent), caption_(new QLabel(captionText, parent)) {
  setObjectName(objectName);
  caption_->setObjectName(objectName + QStringLiteral("Caption"));
  setPixmap(DrawSheetPicture(picture));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  // PlaceAt centres the caption by its height, so the size must be settled before it runs.
  caption_->adjustSize();
}

// show() and hide() go through this virtual method too, so the caption follows them.
void SheetImage::setVisible(bool visible) {
  QLabel::setVisible(visible);
  caption_->setVisible(visible);
}

void SheetImage::PlaceAt(int x, int y) {
  move(x, y);
  // For a picture at (10, 100) and a caption 16 high, the caption goes to x 10 + 28 + 4 = 42 and y
  // 100 + (28 - 16) / 2 = 106.
  caption_->move(x + kSize + 4, y + (kSize - caption_->height()) / 2);
}

// `into` must reach past the largest index in `places`: index 10 needs 11 slots. The connection
// copies the callback and the index, so neither `places` nor `clicked` has to outlive the call.
void AddSheetImages(QWidget* form, std::span<const ImagePlace> places, const std::function<void(int)>& clicked,
                    std::span<SheetImage*> into) {
  for (const ImagePlace& place : places) {
    auto* image = new SheetImage(QStringLiteral("Image%1").arg(place.index), place.picture,
                                 QString::fromUtf8(place.caption), form);
    image->PlaceAt(place.x, place.y);
    const int index = place.index;
    QObject::connect(image, &SheetImage::clicked, form, [clicked, index] { clicked(index); });
    into[static_cast<size_t>(index)] = image;
  }
}

void SheetImage::mouseReleaseEvent(QMouseEvent* event) {
  // Dragging off the picture before letting go cancels the click. The base handler still runs
  // after the signal, so a slot must not delete this label directly.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace intake::forms
