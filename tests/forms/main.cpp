// The form tests run on Qt's offscreen platform with one application object for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

#include "app/forms/application_look.h"
#include "app/forms/guarded_application.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's own application object, with its guard of the handlers.
  forms::GuardedApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  // The translation, font and style of the program itself.
  forms::PrepareApplication(application);
  // Tests close main windows; the run goes on.
  application.setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
