#pragma once
// The activation of a modeless form as the operator sees it: its window becomes the focus window
// after another window of the program had it. The form's own message boxes and dialogs (owned by
// it) do not count as another window.
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

class WindowActivationWatch : public QObject {
 public:
  // `activated` runs with the window active before; the watch lives as a child of `form`.
  WindowActivationWatch(QWidget* form, std::function<void()> activated);
  // Forgets the window active before (at the first showing, which activates by itself).
  void Forget() { lastOtherWindow_ = nullptr; }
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
};
