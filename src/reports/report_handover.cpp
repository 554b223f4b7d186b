#include "reports/report_handover.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "text/system_reason.h"
#include "text/turkish.h"

namespace reports {

namespace {

// 0: renamed; EEXIST: the name is taken; another errno: failed.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace rename: a hard link fails just the same on a taken name.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

std::string ReportFileName(std::string_view caption, std::string_view examNo, int n) {
  std::string name;
  for (char c : caption) {
    if (c == '&') continue;
    name += (c == '/' || c == '\\') ? '-' : c;
  }
  name += " ";
  name += text::Trim(examNo);
  if (n > 1) name += " (" + std::to_string(n) + ")";
  return name + ".xlsx";
}

std::filesystem::path FinishReportWorkbook(const Workbook& workbook, const std::filesystem::path& programFolder,
                                           std::string_view caption, std::string_view examNo) {
  const std::filesystem::path folder = programFolder / kReportsFolderName;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw WorkbookError(std::string(kReportsFolderNotMadeMessage) + folder.string() + "\r" +
                                 text::SystemReason(error.value()));
  std::string pattern = (folder / ".rapor-XXXXXX.xlsx").string();
  const int descriptor = ::mkstemps(pattern.data(), 5);
  if (descriptor < 0)
    throw WorkbookError(std::string(kWorkbookNotWrittenMessage) + folder.string() + "\r" + text::SystemReason(errno));
  // mkstemps makes the file owner-only; a report is handed on, so it gets what the umask allows
  // any new file, as a report saved from a spreadsheet program would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor, 0666 & ~mask);
  ::close(descriptor);
  const std::filesystem::path temporary = pattern;
  try {
    workbook.Save(temporary);
  } catch (...) {
    std::filesystem::remove(temporary, error);
    throw;
  }
  for (int n = 1;; ++n) {
    const std::filesystem::path target = folder / ReportFileName(caption, examNo, n);
    const int result = RenameWithoutReplacing(temporary, target);
    if (result == 0) return target;
    if (result != EEXIST) {
      std::filesystem::remove(temporary, error);
      throw WorkbookError(std::string(kWorkbookNotWrittenMessage) + target.string() + "\r" + text::SystemReason(result));
    }
  }
}

}  // namespace reports
