#pragma once
// Text that the program writes into a box (a loaded value, a derived one), as against text the
// operator types.
#include <QString>

class QLineEdit;

namespace forms {

// A box without the focus shows the start of a text longer than the box (Qt leaves the cursor,
// and so the view, at its end); the box with the focus keeps the cursor at the end for typing on.
void WriteBoxText(QLineEdit* box, const QString& text);
// The same, where the box's typing limit (0: none) is for typing only: the text shows whole.
void WriteBoxText(QLineEdit* box, const QString& text, int typingLimit);

}  // namespace forms
