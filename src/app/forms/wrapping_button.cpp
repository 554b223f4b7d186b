/*
 * Paints the button without its caption first, then the caption over it with word wrapping.
 */
#include "app/forms/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms {

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  // A button of 100 by 40 pixels leaves 92 by 36 for the caption.
  painter.drawText(rect().adjusted(4, 2, -4, -2),
                   Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

}  // namespace forms
