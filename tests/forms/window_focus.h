#pragma once
// The focus changes a window manager reports when a menu item has opened a window: the closing
// menu hands the focus back to the main window, then the new window gets it. The offscreen
// platform only gives the new window the focus.
#include <QGuiApplication>
#include <QWidget>

inline void FocusAsAfterAMenu(QWidget* mainWindow, QWidget* opened) {
  mainWindow->winId();  // a window of its own, also when not shown
  emit qApp->focusWindowChanged(mainWindow->windowHandle());
  emit qApp->focusWindowChanged(opened->windowHandle());
}
