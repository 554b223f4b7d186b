#include "app/forms/ending_signals.h"

#include <QSocketNotifier>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace forms {
namespace {

// The pipe between the handler and the event loop; one for the process, as the handlers are.
int pipeEnds[2] = {-1, -1};

extern "C" void WriteSignalNumber(int signal) {
  const int saved = errno;  // the interrupted code may be about to read it
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);  // a full pipe: one is enough
  errno = saved;
}

}  // namespace

EndingSignals::EndingSignals(std::function<void()> end, QObject* parent) : QObject(parent), end_(std::move(end)) {
  if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their ending
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Arrived(); });
  struct sigaction action {};
  action.sa_handler = WriteSignalNumber;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
}

EndingSignals::~EndingSignals() {
  if (!notifier_) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
}

void EndingSignals::Arrived() {
  unsigned char numbers[16];
  while (::read(pipeEnds[0], numbers, sizeof numbers) > 0) {
  }
  if (end_) end_();
}

}  // namespace forms
