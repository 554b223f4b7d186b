/*
 * Paints a coloured push button in two passes: the style draws the button with its caption
 * emptied, then the caption is drawn over it with word wrapping.
 */
#include "app/forms/report_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "app/forms/form_units.h"

namespace forms {

ReportButton::ReportButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Button, ReportButtonColour());
  setPalette(palette);
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(8.25);
  setFont(font);
}

void ReportButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Only the option's copy is cleared; text() keeps the caption for drawText below. Left in, it
  // would be painted twice.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(rect().adjusted(4, 2, -4, -2),
                   Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

}  // namespace forms
