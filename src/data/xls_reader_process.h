#pragma once
// Running the reader program "xls_reader" on one workbook: a child process of its own, started
// without a shell, with limits on its memory, processor time and wall-clock time; its answer
// comes back over a pipe. A crash, a limit or a time-out of the reader leaves the program
// running and becomes a Turkish refusal.
// Costs one fork and exec per workbook (a few milliseconds) plus the reading itself.
#include <chrono>
#include <cstddef>
#include <filesystem>

#include "data/xls_grid.h"

namespace data {

inline constexpr const char* kXlsReaderProgramName = "xls_reader";
// Names another reader program (tests, or an installation that keeps it elsewhere).
inline constexpr const char* kXlsReaderEnvironment = "SINAV_XLS_READER";

struct XlsReaderLimits {
  std::size_t memoryBytes = std::size_t{1} << 30;  // address space of the reader
  int cpuSeconds = 20;
  std::chrono::milliseconds timeout{30000};        // wall clock, waiting included
  std::size_t maxAnswerBytes = std::size_t{256} << 20;
};

// The reader program: $SINAV_XLS_READER when set; else xls_reader beside the running
// executable; else the one in the build's program folder.
std::filesystem::path XlsReaderProgram();

// Reads the first worksheet of `path` through `program`. Throws DbError: the reader's own
// refusal, or the file's name + " dosyası okunamadı: " + the reason when the reader crashed, ran
// out of a limit or time, gave no sound answer, or could not be started.
XlsGrid ReadXlsGridIsolated(const std::filesystem::path& path,
                            const std::filesystem::path& program = XlsReaderProgram(),
                            const XlsReaderLimits& limits = {});

}  // namespace data
