#include "app/forms/guarded_application.h"

#include <QMessageBox>
#include <exception>

#include "app/forms/prompts.h"
#include "text/system_reason.h"

namespace forms {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    Tell(QString::fromStdString(kHandlerFailedPrefix + text::ExceptionReason(error)));
  } catch (...) {
    Tell(QString::fromUtf8(kHandlerFailedPrefix) + QStringLiteral("programda beklenmeyen bir hata oluştu"));
  }
  return true;  // the event was handled, though not to its end
}

void GuardedApplication::Tell(const QString& message) noexcept {
  // Whatever hourglass the handler put up goes with it.
  while (overrideCursor()) restoreOverrideCursor();
  // A failure while the message of another is up is not told again.
  if (telling_) return;
  telling_ = true;
  try {
    if (tell_)
      tell_(message);
    else
      QMessageBox::warning(nullptr, kProgramTitle, message);
  } catch (...) {
    // Nothing more can be said.
  }
  telling_ = false;
}

}  // namespace forms
