#pragma once
// The activation of a modeless form as the operator sees it: its window becomes the focus window
// after another window of the program had it. The form's own message boxes and dialogs (owned by
// it) do not count as another window. The showing is an activation of its own; the focus that the
// window manager gives the form after it (often after handing it back to the main window first,
// as a closing menu does) belongs to that same activation.
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

class WindowActivationWatch : public QObject {
 public:
  // `activated` runs with the window active before; the watch lives as a child of `form`.
  WindowActivationWatch(QWidget* form, std::function<void()> activated);
  // The first showing activated the form: the window active before is forgotten and the form's
  // first focus from now on is no new activation.
  void ShowingActivated();
  // From the form's showEvent: at the first showing the form is centred on the screen and
  // activated once; later showings do nothing.
  void Shown();
  // Whether coming from `previous` to `form` counts: another window of the program, not one of
  // the form's own.
  static bool ComesFromOtherWindow(const QWidget* form, const QWidget* previous);

 private:
  void FocusWindowChanged(QWindow* window);
  QWidget* form_;
  std::function<void()> activated_;
  QPointer<QWidget> lastOtherWindow_;
  bool shownOnce_ = false;
  bool awaitingFirstFocus_ = false;
};
