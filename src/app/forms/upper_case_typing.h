#pragma once
// Typing into the boxes of an editor: every typed character in its Windows-1254 upper-case form;
// a character the code page lacks is not typed at all, so the box never holds what the file or
// the database could not take.
#include <QObject>

class QKeyEvent;
class QLineEdit;

// For an event filter that changes what is typed: when `upper` differs from the typed
// Windows-1254 `code`, sends `key` again to `watched` as `upper`, past `filter`, and returns true
// (the original key is then eaten); returns false, sending nothing, when they are the same.
bool RetypeAs(QObject* watched, QObject* filter, const QKeyEvent& key, int code, int upper);

class UpperCaseTyping : public QObject {
 public:
  explicit UpperCaseTyping(QObject* parent) : QObject(parent) {}
  void Watch(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
