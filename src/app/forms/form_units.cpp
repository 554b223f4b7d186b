/*
 * Gives widgets their background colour and the forms' font, and centres windows on their screen.
 */
#include "app/forms/form_units.h"

#include <QFont>
#include <QPalette>
#include <QScreen>
#include <algorithm>

namespace forms {

void SetBackground(QWidget* w, const QColor& colour) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, colour);
  w->setPalette(palette);
  // Without this a child widget would not paint its Window colour and its parent would show
  // through.
  w->setAutoFillBackground(true);
}

QColor BackgroundOf(const QWidget* w) { return w->palette().color(QPalette::Window); }

QFont FormFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(8.25);
  return font;
}

void SetFormFont(QWidget* form) { form->setFont(FormFont()); }

// Works with the frame, title bar included, since move() places the frame's corner. A frame 1200
// wide on an area 1024 wide would centre at about -88 and is put at 0.
void CentreOnScreen(QWidget* window) {
  if (const QScreen* screen = window->screen()) {
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    // A window larger than the screen keeps its title bar and its top left corner on it.
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    window->move(frame.topLeft());
  }
}

}  // namespace forms
