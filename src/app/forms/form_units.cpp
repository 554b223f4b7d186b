#include "app/forms/form_units.h"

#include <QFont>
#include <QPalette>
#include <QScreen>

namespace forms {

void SetBackground(QWidget* w, const QColor& colour) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, colour);
  w->setPalette(palette);
  w->setAutoFillBackground(true);
}

QColor BackgroundOf(const QWidget* w) { return w->palette().color(QPalette::Window); }

QFont FormFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(8.25);
  return font;
}

void SetFormFont(QWidget* form) { form->setFont(FormFont()); }

void CentreOnScreen(QWidget* window) {
  if (const QScreen* screen = window->screen()) {
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
  }
}

}  // namespace forms
