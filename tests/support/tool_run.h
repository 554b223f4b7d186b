#pragma once
// Runs a shell command line and captures what it writes to stdout, with its exit code.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace apptest {

struct ToolRun {
  int exitCode = -1;
  std::string output;
};

// The text as one single-quoted shell word.
inline std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline ToolRun RunCommand(const std::string& command) {
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace apptest
