#pragma once
// Reading a text file the program did not write (settings, password records, reader files) without
// hanging or filling memory: the file is opened without blocking (a FIFO or a device never waits
// for a writer), refused unless it is a regular file (a link is followed, then judged by what it
// names), and refused when it holds more than `maxBytes`. Costs one open, one fstat and reads of
// at most maxBytes + 1 bytes.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace text {

// "<name> dosyası okunamadı: <reason>": every refusal of a file to be read says it so.
std::string FileReadMessage(const std::string& shownName, const std::string& reason);

// Thrown by ReadRegularFile and CheckRegularFile; what() names the file by its path as given and
// says the reason, which reason() holds alone for a caller that names the file its own way (the
// name the operator typed).
class FileReadError : public std::runtime_error {
 public:
  enum class Kind { Missing, NotRegular, TooLarge, Unreadable };
  FileReadError(Kind kind, const std::filesystem::path& path, std::string reason)
      : std::runtime_error(FileReadMessage(path.string(), reason)), kind_(kind), reason_(std::move(reason)) {}
  Kind kind() const { return kind_; }
  const std::string& reason() const { return reason_; }

 private:
  Kind kind_;
  std::string reason_;
};

// Caps fitting the kinds of files the program reads.
inline constexpr std::size_t kSettingsFileCap = 64 * 1024;          // sinav.ini, sifre.ini, ilksifre.ini
inline constexpr std::size_t kReaderFileCap = 256 * 1024 * 1024;    // optical-reader files

// The whole file as bytes. Throws FileReadError: Missing when there is no such file, NotRegular
// for a folder, FIFO, device or socket, TooLarge past maxBytes, Unreadable otherwise (no
// permission, an input/output error).
std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// The same refusals without reading: for a file another reader opens by its name.
void CheckRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace text
