/*
 * Runs a callback when a form gains focus after another window of the program. FocusWindowChanged
 * remembers the last other window, and the next focus on the form uses it up. Shown runs the
 * callback itself at the first showing and arms awaitingFirstFocus_, so the focus that follows
 * does not run it twice.
 */
#include "app/forms/window_activation.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "app/forms/form_units.h"

namespace {

// The widget of a top-level window of the program.
QWidget* WidgetOfWindow(QWindow* window) {
  if (!window) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

}  // namespace

WindowActivationWatch::WindowActivationWatch(QWidget* form, std::function<void()> activated)
    : QObject(form), form_(form), activated_(std::move(activated)) {
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &WindowActivationWatch::FocusWindowChanged);
}

void WindowActivationWatch::Shown() {
  if (shownOnce_) return;
  shownOnce_ = true;
  forms::CentreOnScreen(form_);
  ShowingActivated();
  activated_();
}

void WindowActivationWatch::ShowingActivated() {
  lastOtherWindow_ = nullptr;
  awaitingFirstFocus_ = true;
}

bool WindowActivationWatch::ComesFromOtherWindow(const QWidget* form, const QWidget* previous) {
  if (!previous) return false;
  // The form's own message boxes and dialogs have it as owner (isAncestorOf stops at windows).
  for (const QWidget* w = previous; w; w = w->parentWidget())
    if (w == form) return false;
  return true;
}

void WindowActivationWatch::FocusWindowChanged(QWindow* window) {
  // Null means that no window of the program has the focus. The remembered window is kept, so a
  // detour through another program changes nothing.
  if (!window) return;
  if (form_->windowHandle() && window == form_->windowHandle()) {
    // Taken and cleared before the callback, so windows that it opens are recorded afresh.
    QPointer<QWidget> previous = lastOtherWindow_;
    lastOtherWindow_ = nullptr;
    if (awaitingFirstFocus_) {
      awaitingFirstFocus_ = false;
      return;
    }
    if (ComesFromOtherWindow(form_, previous)) activated_();
  } else if (QWidget* other = WidgetOfWindow(window)) {
    lastOtherWindow_ = other;
  }
}
