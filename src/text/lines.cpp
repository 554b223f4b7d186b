/*
 * Reads files whole, walks their bytes line by line and writes files through a temporary one.
 * Reading goes from the raw bytes to split lines and only then to decoding; writing encodes every
 * line first, joins them and hands the bytes to the atomic write. There the order matters: write,
 * flush, close, rename, then sync the folder. A failure before the rename removes the temporary
 * file and leaves the target alone.
 */
#include "text/lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "text/cp1254.h"
#include "text/file_sync.h"
#include "text/system_reason.h"

namespace text {
namespace {

[[noreturn]] void FailWrite(const std::filesystem::path& path, int error) {
  throw std::runtime_error(ShownFileName(path) + " dosyası yazılamadı: " + SystemReason(error));
}

// Closes the descriptor and removes the temporary file unless the write was completed.
class TemporaryFile {
 public:
  TemporaryFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // Also runs when a later step throws, which is how a failed write cleans up after itself.
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  int Fd() const { return fd_; }
  const std::filesystem::path& Path() const { return path_; }
  // Closes the descriptor, reporting a failed close (the last chance to see a write error).
  int Close() {
    int rc = ::close(fd_);
    // Marked closed even when close failed, so the destructor does not close the same number
    // again.
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }
  void Keep() { kept_ = true; }

 private:
  std::filesystem::path path_;
  int fd_;
  bool kept_ = false;
};

TemporaryFile CreateTemporaryBeside(const std::filesystem::path& target, bool ownerOnly) {
  static std::atomic<unsigned> counter{0};
  const mode_t mode = ownerOnly ? 0600 : 0666;  // the umask still applies to 0666
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The process number and a shared counter keep names apart between processes and threads, as
    // in liste.txt.tmp4711_0. O_EXCL refuses a leftover of that name, and the next number is
    // tried.
    std::filesystem::path candidate = target;
    candidate += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // Returned as a temporary built in place; the class cannot be copied.
    if (fd >= 0) return TemporaryFile(candidate, fd);
    if (errno != EEXIST) FailWrite(target, errno);
  }
  FailWrite(target, EEXIST);
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& target) {
  while (!bytes.empty()) {
    // write may take fewer bytes than offered, so the rest is offered again; an interrupted call
    // is simply repeated.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      FailWrite(target, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

// Find reads bytes_ and start_, so both must stay declared before the two positions.
LineCursor::LineCursor(std::string_view bytes)
    : bytes_(bytes), nextCr_(Find('\r')), nextLf_(Find('\n')) {}

std::size_t LineCursor::Find(char c) const {
  // Lines are often short (an empty one is its line end): the first bytes are looked at in place,
  // a call to memchr only pays for a longer stretch.
  const std::size_t near = std::min(bytes_.size(), start_ + 16);
  for (std::size_t i = start_; i < near; ++i)
    if (bytes_[i] == c) return i;
  if (near == bytes_.size()) return near;
  const void* found = std::memchr(bytes_.data() + near, c, bytes_.size() - near);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data()) : bytes_.size();
}

// In a file without CR, nextCr_ stays at the size and is not searched for again; searching on each
// line would scan the rest of the file every time.
std::size_t LineCursor::EndOfLine() {
  // Each kind of line end is looked for again only once the cursor has passed the one found.
  if (nextCr_ < start_) nextCr_ = Find('\r');
  if (nextLf_ < start_) nextLf_ = Find('\n');
  return std::min(nextCr_, nextLf_);
}

bool LineCursor::Next(std::string_view& line) {
  const std::size_t size = bytes_.size();
  if (start_ >= size) return false;
  const char first = bytes_[start_];
  const std::size_t end = first == '\r' || first == '\n' ? start_ : EndOfLine();  // an empty line needs no search
  line = std::string_view(bytes_.data() + start_, end - start_);
  if (end == size) {
    start_ = size;
    return true;
  }
  start_ = end + 1;
  // CR LF counts as one line end. The bytes a, CR, LF, LF, b give the lines "a", "" and "b".
  if (bytes_[end] == '\r' && start_ < size && bytes_[start_] == '\n') ++start_;
  return true;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  LineCursor cursor(bytes);
  for (std::string_view line; cursor.Next(line);) lines.emplace_back(line);
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string out;
  out.reserve(size);
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::error_code ignored;
  const std::string opening = ShownFileName(path) + " dosyası açılamadı: ";
  // Asked first because opening a directory as a stream can succeed and fail only on reading.
  if (std::filesystem::is_directory(path, ignored)) throw std::runtime_error(opening + SystemReason(EISDIR));
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  // The stream gives no reason itself, so errno is used, with ENOENT when it was left at 0.
  if (!in) throw std::runtime_error(opening + SystemReason(errno != 0 ? errno : ENOENT));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error(ShownFileName(path) + " dosyası okunamadı: " + SystemReason(EIO));
  return bytes;
}

std::vector<std::string> ReadCp1254Lines(const std::filesystem::path& path) {
  std::vector<std::string> lines = SplitLines(ReadFileBytes(path));
  for (auto& line : lines) line = DecodeCp1254(line);
  return lines;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool ownerOnly) {
  TemporaryFile temporary = CreateTemporaryBeside(path, ownerOnly);
  // The umask cannot widen 0600, but a file created by someone else's umask could be wider.
  if (ownerOnly && ::fchmod(temporary.Fd(), 0600) != 0) FailWrite(path, errno);
  WriteAll(temporary.Fd(), bytes, path);
  if (::fsync(temporary.Fd()) != 0) FailWrite(path, errno);
  if (int error = temporary.Close()) FailWrite(path, error);
  if (::rename(temporary.Path().c_str(), path.c_str()) != 0) FailWrite(path, errno);
  // The temporary name is gone after the rename, so there is nothing left to remove.
  temporary.Keep();
  SyncFolder(path.parent_path());
}

void WriteCp1254Lines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      bool ownerOnly) {
  std::vector<std::string> encoded;
  encoded.reserve(lines.size());
  for (const auto& line : lines) encoded.push_back(EncodeCp1254(line));
  WriteFileAtomically(path, JoinLinesCrLf(encoded), ownerOnly);
}

}  // namespace text
