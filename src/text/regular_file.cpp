/*
 * Opens a file, checks on the open descriptor that it is a regular file within a size cap, and
 * then either stops there or reads it whole. Both public functions go through OpenRegular; a
 * refusal leaves through Fail as a FileReadError, and Descriptor closes the file while the stack
 * unwinds. Since fstat looks at the descriptor and not at the name, the file judged is the file
 * read.
 */
#include "text/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "text/system_reason.h"

namespace text {
namespace {

[[noreturn]] void Fail(FileReadError::Kind kind, const std::filesystem::path& path, const std::string& reason) {
  throw FileReadError(kind, path, reason);
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  explicit Descriptor(int open) : fd(open) {}
  // The source is set to -1 so that its destructor does not close the descriptor the new owner now
  // holds.
  Descriptor(Descriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string NotRegularReason(mode_t mode) {
  if (S_ISDIR(mode)) return "bu ad bir klasörün";
  return "normal bir dosya değil";
}

std::string TooLargeReason(std::size_t maxBytes) {
  return "dosya çok büyük (en çok " + std::to_string(maxBytes) + " bayt okunur)";
}

// Opens the file without blocking and judges it by what it names: a regular file of at most
// maxBytes. Returns the descriptor and the size fstat gave.
Descriptor OpenRegular(const std::filesystem::path& path, std::size_t maxBytes, std::size_t& size) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    const int error = errno;
    Fail(error == ENOENT ? FileReadError::Kind::Missing : FileReadError::Kind::Unreadable, path,
         SystemReason(error));
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) Fail(FileReadError::Kind::Unreadable, path, SystemReason(errno));
  if (!S_ISREG(info.st_mode)) Fail(FileReadError::Kind::NotRegular, path, NotRegularReason(info.st_mode));
  if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    Fail(FileReadError::Kind::TooLarge, path, TooLargeReason(maxBytes));
  size = static_cast<std::size_t>(info.st_size);
  return file;
}

}  // namespace

std::string FileReadMessage(const std::string& shownName, const std::string& reason) {
  return shownName + " dosyası okunamadı: " + reason;
}

void CheckRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  std::size_t size = 0;
  OpenRegular(path, maxBytes, size);
}

std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  std::size_t size = 0;
  Descriptor file = OpenRegular(path, maxBytes, size);
  const std::string tooLarge = TooLargeReason(maxBytes);
  // The size may still change while the file is read: the cap holds for what is read, not for
  // what fstat said.
  std::string bytes;
  const auto grow = [&](std::size_t to) {
    try {
      bytes.resize(to);
    } catch (const std::bad_alloc&) {
      Fail(FileReadError::Kind::Unreadable, path, kOutOfMemoryReason);
    }
  };
  // The byte beyond fstat's size leaves room for the read that returns 0, so a file that did not
  // change is finished without growing the buffer.
  grow(size + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > maxBytes) Fail(FileReadError::Kind::TooLarge, path, tooLarge);
      // Reached when the file has grown since fstat. The ceiling is maxBytes + 1 because a single
      // byte past the cap proves the file too large. As used is at most maxBytes here, the buffer
      // gets longer each time: from 101 bytes to 4298 under a large cap.
      grow(std::min(maxBytes + 1, used * 2 + 4096));
    }
    ssize_t n = ::read(file.fd, bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      // A signal came before any byte was read; used is unchanged, so the same read is repeated.
      if (errno == EINTR) continue;
      Fail(FileReadError::Kind::Unreadable, path, SystemReason(errno));
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  if (used > maxBytes) Fail(FileReadError::Kind::TooLarge, path, tooLarge);
  bytes.resize(used);
  return bytes;
}

}  // namespace text
