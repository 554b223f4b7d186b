/*
 * Runs the reader program on one workbook and turns whatever becomes of it into a grid or a
 * DbError. The parent makes a pipe, forks, gathers the child's standard output until it ends, then
 * reaps the child and judges how it finished. Gathering and reaping share one deadline, and a
 * child that overruns it or answers too much is killed with its process group. Only an answer from
 * a reader that exited with 0 is decoded.
 */
#include "data/xls_reader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "data/db_error.h"

namespace data {
namespace fs = std::filesystem;

namespace {

// Reasons, after "<file> dosyası okunamadı: ".
constexpr const char* kReaderCrashed = "dosya bozuk (okuyucu program beklenmedik biçimde durdu)";
constexpr const char* kReaderTooSlow = "okuma süre sınırını aştı";
constexpr const char* kReaderTooLarge = "dosyanın içeriği okunabilecek olandan büyük";
constexpr const char* kReaderGarbled = "okuyucu programın yanıtı anlaşılamadı";
constexpr const char* kReaderMissing = "okuyucu program başlatılamadı: ";

// Owns one file descriptor, with -1 for none. It cannot be copied, as two owners would close the
// same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int Get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second Close do nothing, so the destructor may follow an early Close.
    fd_ = -1;
  }

 private:
  int fd_;
};

// Only async-signal-safe calls between fork and exec: the program may have threads.
[[noreturn]] void RunChild(const char* program, char* const argv[], int answerFd, int nullFd,
                           const XlsReaderLimits& limits) {
  ::setpgid(0, 0);  // its own group, so that a kill reaches whatever it starts
  // The copies dup2 makes do not carry the close-on-exec flag of their sources, so they outlive
  // execv while the originals close. Exit code 127 is what the parent reads as a reader that could
  // not be started.
  if (::dup2(nullFd, 0) < 0 || ::dup2(answerFd, 1) < 0 || ::dup2(nullFd, 2) < 0) ::_exit(127);
  const rlimit memory{limits.memoryBytes, limits.memoryBytes};
  // The soft limit raises SIGXCPU, which the parent reports as too slow; the hard limit one second
  // later ends a reader that ignores it.
  const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds), static_cast<rlim_t>(limits.cpuSeconds) + 1};
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_AS, &memory);
  ::setrlimit(RLIMIT_CPU, &cpu);
  ::setrlimit(RLIMIT_FSIZE, &none);  // it writes no file
  ::setrlimit(RLIMIT_CORE, &none);
  ::execv(program, argv);
  ::_exit(127);
}

// Must run before the child is reaped, while its number cannot yet belong to another process.
void Kill(pid_t child) {
  ::kill(-child, SIGKILL);  // its group: whatever it started too
  ::kill(child, SIGKILL);   // should it not have made its group yet
}

enum class Collected { Whole, TooLarge, TimedOut };

Collected Collect(int fd, std::string& answer, const XlsReaderLimits& limits,
                  std::chrono::steady_clock::time_point deadline) {
  char buffer[65536];
  for (;;) {
    // Worked out anew each round, so a reader that trickles out bytes gains no time. Zero or less
    // must stop here, because poll takes a negative timeout as no limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Collected::TimedOut;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return Collected::TimedOut;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // Zero means that every write end is closed. A read error ends here too, and leaves the exit
    // status and the decoding to judge what arrived.
    if (n <= 0) return Collected::Whole;
    if (answer.size() + static_cast<std::size_t>(n) > limits.maxAnswerBytes) return Collected::TooLarge;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
}

// The reader's exit status, waiting at most until the deadline; then it is killed.
int WaitFor(pid_t child, std::chrono::steady_clock::time_point deadline, bool& killed) {
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return status;
    if (done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) break;
    ::usleep(2000);
  }
  Kill(child);
  killed = true;
  // Waits without a limit, since SIGKILL cannot be caught, and reaps the child so that no zombie
  // stays behind.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

fs::path XlsReaderProgram() {
  // An empty variable counts as not set.
  if (const char* named = std::getenv(kXlsReaderEnvironment); named && *named) return named;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = self.parent_path() / kXlsReaderProgramName;
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
#ifdef SINAV_BUILD_PROGRAM_DIR
  return fs::path(SINAV_BUILD_PROGRAM_DIR) / kXlsReaderProgramName;
#else
  return fs::path(kXlsReaderProgramName);
#endif
}

XlsGrid ReadXlsGridIsolated(const fs::path& path, const fs::path& program, const XlsReaderLimits& limits) {
  const std::string refused = path.filename().string() + " dosyası okunamadı: ";
  if (::access(program.c_str(), X_OK) != 0) throw DbError(refused + kReaderMissing + program.string());

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw DbError(refused + kReaderMissing + program.string());
  Descriptor answerRead(pipeFds[0]), answerWrite(pipeFds[1]);
  Descriptor null(::open("/dev/null", O_RDWR | O_CLOEXEC));
  if (null.Get() < 0) throw DbError(refused + kReaderMissing + program.string());

  // Everything the child needs is made before the fork.
  std::string programText = program.string(), pathText = path.string();
  char* argv[] = {programText.data(), pathText.data(), nullptr};
  const pid_t child = ::fork();
  if (child < 0) throw DbError(refused + kReaderMissing + program.string());
  if (child == 0) RunChild(programText.c_str(), argv, answerWrite.Get(), null.Get(), limits);
  // The parent's own copy must go, or the pipe would never report its end and Collect would wait
  // until the deadline.
  answerWrite.Close();

  // With the default 30 seconds, an answer that ends after 29 leaves the reader one second to
  // exit.
  const auto deadline = std::chrono::steady_clock::now() + limits.timeout;
  std::string answer;
  const Collected collected = Collect(answerRead.Get(), answer, limits, deadline);
  bool killed = collected != Collected::Whole;
  if (killed) Kill(child);
  answerRead.Close();
  const int status = WaitFor(child, deadline, killed);

  // Judged before the exit status: after our own kill the status shows only SIGKILL, and an answer
  // that was too large would be reported as too slow.
  if (collected == Collected::TimedOut) throw DbError(refused + kReaderTooSlow);
  if (collected == Collected::TooLarge) throw DbError(refused + kReaderTooLarge);
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    // The processor limit, or our kill at the deadline.
    if (signal == SIGXCPU || (signal == SIGKILL && killed)) throw DbError(refused + kReaderTooSlow);
    throw DbError(refused + kReaderCrashed);
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) throw DbError(refused + kReaderMissing + program.string());
    throw DbError(refused + kReaderCrashed);
  }
  // A DbError from the decoder is the reader's own refusal and passes through unchanged.
  try {
    return DecodeXlsGrid(answer);
  } catch (const std::invalid_argument&) {
    throw DbError(refused + (answer.empty() ? std::string(kReaderCrashed) : std::string(kReaderGarbled)));
  }
}

}  // namespace data
