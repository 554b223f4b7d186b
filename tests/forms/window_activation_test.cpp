#include "app/forms/window_activation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <QWindow>

#include "window_focus.h"

namespace {

// A form, another window of the program and a dialog of the form's own, each with its window;
// the watch comes after their own focus changes, which the steps below then imitate.
struct Windows {
  Windows() {
    for (QWidget* w : {static_cast<QWidget*>(&form), &other, static_cast<QWidget*>(&own)}) w->show();
    QApplication::processEvents();
    watch = new WindowActivationWatch(&form, [this] { ++activations; });
  }
  static void Focus(QWidget* w) { emit qApp->focusWindowChanged(w->windowHandle()); }
  QWidget form;
  QWidget other;
  QDialog own{&form};
  WindowActivationWatch* watch = nullptr;
  int activations = 0;
};

TEST(WindowActivationWatch, TheShowingAndTheFocusAfterItAreOneActivation) {
  Windows w;
  w.watch->Shown();
  EXPECT_EQ(w.activations, 1);
  FocusAsAfterAMenu(&w.other, &w.form);
  EXPECT_EQ(w.activations, 1);
  // A later showing (the form hidden and shown again) is no activation of its own.
  w.watch->Shown();
  EXPECT_EQ(w.activations, 1);
}

TEST(WindowActivationWatch, OnlyAReturnFromAnotherProgramWindowActivates) {
  Windows w;
  w.watch->Shown();
  Windows::Focus(&w.form);
  const struct {
    QWidget* from;
    int activations;
  } steps[] = {{&w.other, 2}, {&w.own, 2}, {nullptr, 2}, {&w.other, 3}};
  for (const auto& step : steps) {
    if (step.from) Windows::Focus(step.from);
    Windows::Focus(&w.form);
    EXPECT_EQ(w.activations, step.activations);
  }
}

}  // namespace
