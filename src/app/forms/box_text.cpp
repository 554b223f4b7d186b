/*
 * Sets a box's text and cursor, adjusting the length limit beforehand where one is given.
 */
#include "app/forms/box_text.h"

#include <QLineEdit>
#include <algorithm>

namespace forms {

void WriteBoxText(QLineEdit* box, const QString& text) {
  box->setText(text);
  if (!box->hasFocus()) box->setCursorPosition(0);
}

void WriteBoxText(QLineEdit* box, const QString& text, int typingLimit) {
  constexpr int kNoLimit = 32767;  // QLineEdit's own
  // Set before the text, which setText would otherwise cut: limit 5 with 8 characters gives 8.
  box->setMaxLength(typingLimit > 0 ? std::max(typingLimit, static_cast<int>(text.size())) : kNoLimit);
  WriteBoxText(box, text);
}

}  // namespace forms
