#pragma once
// Runs a piece of a test in a child process whose address space may grow by only `extraBytes`
// past what the test process maps at the fork: a run that needs more meets a failed allocation
// there, and whatever it does then cannot take the test down.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>

namespace apptest {

inline std::size_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The exit code the body returned in the child; 98 when it threw, -1 when the child died.
inline int RunUnderMemoryLimit(std::size_t extraBytes, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    const rlim_t limit = MappedBytes() + extraBytes;
    const rlimit bound{limit, limit};
    int code = 97;
    if (::setrlimit(RLIMIT_AS, &bound) == 0) {
      try {
        code = body();
      } catch (...) {
        code = 98;
      }
    }
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace apptest
