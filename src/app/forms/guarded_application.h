#pragma once
// The program's application object, and with it the last guard where every handler is entered:
// a failure that a handler let through (an exception of any kind, a failed allocation) is said in
// Turkish and the program goes on, instead of ending. The runs and reports catch their own
// failures at their edge; this guard is for whatever a later handler does not.
#include <QApplication>
#include <QString>
#include <functional>

namespace forms {

// "İşlem tamamlanamadı. Sebep: <reason>": a handler may have done part of its work.
inline constexpr const char* kHandlerFailedPrefix = "İşlem tamamlanamadı. Sebep: ";

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  // Every event reaches its handler through here.
  bool notify(QObject* receiver, QEvent* event) override;

  // How the message of a caught failure is shown; until set, a message box without an owner.
  void SetFaultTeller(std::function<void(const QString&)> tell) { tell_ = std::move(tell); }

 private:
  void Tell(const QString& message) noexcept;

  std::function<void(const QString&)> tell_;
  bool telling_ = false;
};

}  // namespace forms
