#pragma once
// Windows-1254 text files with CR LF line ends. Reading accepts CR LF, a bare LF or a bare CR.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// Walks the lines of raw bytes without their line ends, each a view into the bytes (nothing is
// copied, so a file of many lines costs no more than its bytes). A final line end adds no empty
// line.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes);
  // The next line; false past the last one.
  bool Next(std::string_view& line);

 private:
  std::size_t Find(char c) const;  // the first c from start_ on; the size when there is none
  std::size_t EndOfLine();         // where the line from start_ ends
  std::string_view bytes_;
  std::size_t start_ = 0;
  std::size_t nextCr_, nextLf_;  // the first of each at or past start_ when found, else the size
};

// Splits raw bytes into lines without their line ends. A final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Whole file as bytes; throws std::runtime_error (Turkish message) when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// Lines of a Windows-1254 file, decoded to UTF-8.
std::vector<std::string> ReadCp1254Lines(const std::filesystem::path& path);

// Writes the bytes to a temporary file beside the target and renames it over the target, so a
// crash never leaves a half-written file. `ownerOnly` makes the file readable by its owner only.
// Throws std::runtime_error (Turkish message) on failure; the old file then stays as it was.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool ownerOnly = false);

// UTF-8 lines encoded to Windows-1254, CR LF after each, written atomically. Throws TextError
// when a line cannot be encoded (nothing is written then).
void WriteCp1254Lines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      bool ownerOnly = false);

}  // namespace text
