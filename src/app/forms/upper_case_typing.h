#pragma once
// Typing into the boxes of an editor: every typed character in its Windows-1254 upper-case form;
// a character the code page lacks is not typed at all, so the box never holds what the file or
// the database could not take.
#include <QObject>

class QLineEdit;

class UpperCaseTyping : public QObject {
 public:
  explicit UpperCaseTyping(QObject* parent) : QObject(parent) {}
  void Watch(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
