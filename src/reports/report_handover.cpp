#include "reports/report_handover.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/file_sync.h"
#include "text/system_reason.h"
#include "text/turkish.h"

namespace reports {

namespace {

// "Raporlar/.rapor-XXXXXX.xlsx": mkstemps fills the six characters.
constexpr std::string_view kTemporaryPrefix = ".rapor-";
constexpr std::string_view kTemporarySuffix = ".xlsx";
constexpr std::size_t kTemporaryUniquePart = 6;

[[noreturn]] void Fail(const std::filesystem::path& shown, int reason) {
  throw WorkbookError(std::string(kWorkbookNotWrittenMessage) + shown.string() + "\r" + text::SystemReason(reason));
}

// A temporary file of a hand-over, held open and locked from its making to its rename: a
// temporary file that nobody holds locked was left by a hand-over that was killed. It is removed
// on every way out but a completed rename.
class LockedTemporary {
 public:
  // A new file of a name of its own in `folder`.
  static LockedTemporary MakeIn(const std::filesystem::path& folder) {
    std::string pattern =
        (folder / (std::string(kTemporaryPrefix) + std::string(kTemporaryUniquePart, 'X') + std::string(kTemporarySuffix)))
            .string();
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(kTemporarySuffix.size()));
    if (fd < 0) Fail(folder, errno);
    LockedTemporary temporary(pattern, fd);
    // mkstemps makes the file owner-only; a report is handed on, so it gets what the umask allows
    // any new file, as a report saved from a spreadsheet program would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    temporary.Lock(folder);
    return temporary;
  }

  // The file of a fixed name, made when missing; one a killed hand-over left is taken over.
  static LockedTemporary Take(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) Fail(path, errno);
    LockedTemporary temporary(path, fd);
    temporary.Lock(path);
    return temporary;
  }

  LockedTemporary(LockedTemporary&& other) noexcept
      : path_(std::move(other.path_)), fd_(other.fd_), kept_(other.kept_) {
    other.fd_ = -1;
    other.kept_ = true;
  }
  LockedTemporary(const LockedTemporary&) = delete;
  LockedTemporary& operator=(const LockedTemporary&) = delete;
  ~LockedTemporary() {
    if (!kept_) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);  // the lock goes with it
  }

  const std::filesystem::path& Path() const { return path_; }

  // The workbook written into the file and flushed to the disk, before the file takes its name.
  void Fill(const Workbook& workbook) const {
    workbook.Save(path_);
    if (const int error = text::SyncFile(path_)) Fail(path_, error);
  }

  void Keep() { kept_ = true; }

 private:
  LockedTemporary(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

  void Lock(const std::filesystem::path& shown) {
    // Another hand-over that writes the same file holds it.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      kept_ = true;  // not ours to remove
      Fail(shown, errno == EWOULDBLOCK ? EBUSY : errno);
    }
  }

  std::filesystem::path path_;
  int fd_;
  bool kept_ = false;
};

bool IsTemporaryName(const std::string& name) {
  return name.size() == kTemporaryPrefix.size() + kTemporaryUniquePart + kTemporarySuffix.size() &&
         name.starts_with(kTemporaryPrefix) && name.ends_with(kTemporarySuffix);
}

// Removes the file when it is a plain file that no hand-over holds.
void RemoveWhenUnheld(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
    ::unlink(path.c_str());
  ::close(fd);
}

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

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (IsTemporaryName(entry.path().filename().string())) RemoveWhenUnheld(entry.path());
}

std::filesystem::path FinishReportWorkbook(const Workbook& workbook, const std::filesystem::path& programFolder,
                                           std::string_view caption, std::string_view examNo) {
  // A Raporlar that the user made a link to another folder is followed.
  const std::filesystem::path folder = programFolder / kReportsFolderName;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw WorkbookError(std::string(kReportsFolderNotMadeMessage) + folder.string() + "\r" +
                                 text::SystemReason(error.value()));
  RemoveStaleTemporaries(folder);
  LockedTemporary temporary = LockedTemporary::MakeIn(folder);
  temporary.Fill(workbook);
  for (int n = 1;; ++n) {
    const std::filesystem::path target = folder / ReportFileName(caption, examNo, n);
    const int result = RenameWithoutReplacing(temporary.Path(), target);
    if (result == 0) {
      temporary.Keep();
      text::SyncFolder(folder);
      return target;
    }
    if (result != EEXIST) Fail(target, result);
  }
}

void WriteWorkbookReplacing(const Workbook& workbook, const std::filesystem::path& out) {
  const std::filesystem::path partial = out.string() + kPartialFileSuffix;
  LockedTemporary temporary = LockedTemporary::Take(partial);
  temporary.Fill(workbook);
  if (::rename(partial.c_str(), out.c_str()) != 0) Fail(out, errno);
  temporary.Keep();
  text::SyncFolder(out.parent_path());
}

}  // namespace reports
