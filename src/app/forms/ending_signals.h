#pragma once
// SIGTERM, SIGHUP and SIGINT (a shutdown or logout, a closed terminal, Ctrl+C) end the program as
// a close of the main window that cannot be refused. A signal handler may do next to nothing
// safely: it writes the signal's number into a pipe, and the event loop, which watches the pipe's
// other end, calls `end` as soon as it runs again (in a modal box or a run's event passes too).
#include <QObject>
#include <csignal>
#include <functional>
#include <iterator>

class QSocketNotifier;

namespace forms {

class EndingSignals : public QObject {
 public:
  explicit EndingSignals(std::function<void()> end, QObject* parent = nullptr);
  // The signals' earlier handling back.
  ~EndingSignals() override;
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

  // The signals it answers.
  static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

 private:
  void Arrived();

  std::function<void()> end_;
  QSocketNotifier* notifier_ = nullptr;
  struct sigaction previous_[std::size(kSignals)] {};
};

}  // namespace forms
