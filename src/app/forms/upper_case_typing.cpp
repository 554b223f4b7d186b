/*
 * Turns typed characters into upper case by eating the key press and sending a replacement. Events
 * other than key presses, and keys without a single printable character such as Backspace, pass
 * through unchanged.
 */
#include "app/forms/upper_case_typing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/key_filter.h"
#include "text/cp1254.h"

bool RetypeAs(QObject* watched, QObject* filter, const QKeyEvent& key, int code, int upper) {
  if (upper == code) return false;
  QKeyEvent replaced(key.type(), key.key(), key.modifiers(),
                     QString(QChar(static_cast<char16_t>(text::Cp1254CodePoint(static_cast<unsigned char>(upper))))),
                     key.isAutoRepeat(), static_cast<ushort>(key.count()));
  // sendEvent runs event filters too, so this one is taken off to let the replacement reach the
  // box directly. Installing it again puts it ahead of the box's other filters.
  watched->removeEventFilter(filter);
  QCoreApplication::sendEvent(watched, &replaced);
  watched->installEventFilter(filter);
  return true;
}

void UpperCaseTyping::Watch(QLineEdit* box) { box->installEventFilter(this); }

bool UpperCaseTyping::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const QString typed = key->text();
  if (typed.size() != 1 || !typed.at(0).isPrint()) return false;
  const int code = text::Cp1254CodeOf(typed.at(0).unicode());
  if (code < 0) return true;
  return RetypeAs(watched, this, *key, code, app::UpperCp1254Code(code));
}
