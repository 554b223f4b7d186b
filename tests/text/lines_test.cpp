/*
 * Splits and joins lines in memory first, then reads and writes real files through the same line
 * rules. The file tests share a fixture that gives each test its own temporary folder, so listing
 * that folder shows whether a write left anything behind. The CP1254 check goes from bytes to
 * UTF-8 lines and back, and compares the final bytes with the first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "text/cp1254.h"
#include "text/lines.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

TEST(SplitLines, AcceptsEveryLineEnd) {
  struct Case {
    // A std::string rather than a char pointer, because the last case carries a zero byte at which
    // a C string would end.
    std::string bytes;
    Lines lines;
  };
  // A final line end closes the last line and opens no new one, so a lone CRLF gives one empty
  // line, not two. CR directly before LF counts once: "a\r\r\nb" is a CR, then a CRLF, with an
  // empty line between.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR are two line ends
      {"a\r\r\nb", {"a", "", "b"}},
      {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(text::SplitLines(c.bytes), c.lines);
  }
}

TEST(JoinLines, EndsEveryLineWithCrLf) {
  EXPECT_EQ(text::JoinLinesCrLf({}), "");
  EXPECT_EQ(text::JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(text::SplitLines(text::JoinLinesCrLf({"a", "", "b"})), (Lines{"a", "", "b"}));
}

class TextFiles : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string and the result
    // is read back from it.
    std::string pattern = (fs::temp_directory_path() / "sinav_text_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::vector<fs::path> FolderEntries() const {
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(folder_)) entries.push_back(e.path().filename());
    return entries;
  }
  fs::path folder_;
};

TEST_F(TextFiles, Cp1254LinesRoundTripByteExact) {
  // The literal is broken after \xC7 because a hex escape swallows the hex digits that follow, and
  // the letter a is one. The second line holds bytes to which CP1254 assigns no character; they
  // must survive the round trip too.
  std::string bytes = "\xC7" "a\xF0la I\xFE\xFDk\r\n\x81\x8D\x8E\x8F\x90\x9D\x9E\r\n\r\n";
  // The explicit length 6 keeps the leading zero byte.
  bytes += std::string("\0end\r\n", 6);
  text::WriteFileAtomically(folder_ / "sheets.dat", bytes);
  Lines lines = text::ReadCp1254Lines(folder_ / "sheets.dat");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Çağla Işık");
  EXPECT_EQ(lines[2], "");
  text::WriteCp1254Lines(folder_ / "copy.dat", lines);
  EXPECT_EQ(text::ReadFileBytes(folder_ / "copy.dat"), bytes);
}

TEST_F(TextFiles, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  fs::path target = folder_ / "sinav.ini";
  text::WriteFileAtomically(target, "old");
  text::WriteFileAtomically(target, "new\r\n");
  EXPECT_EQ(text::ReadFileBytes(target), "new\r\n");
  EXPECT_EQ(FolderEntries(), (std::vector<fs::path>{"sinav.ini"}));
}

TEST_F(TextFiles, OwnerOnlyFileIsReadableByItsOwnerAlone) {
  fs::path target = folder_ / "sifre.ini";
  text::WriteFileAtomically(target, "secret", true);
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(TextFiles, FailedWriteKeepsTheOldFile) {
  fs::path target = folder_ / "sinav.ini";
  text::WriteFileAtomically(target, "old");
  // A target in a folder that does not exist fails, and nothing appears elsewhere.
  EXPECT_THROW(text::WriteFileAtomically(folder_ / "missing" / "sinav.ini", "new"), std::runtime_error);
  // A target that is a folder cannot be replaced; the temporary file is cleaned up.
  fs::create_directory(folder_ / "taken");
  EXPECT_THROW(text::WriteFileAtomically(folder_ / "taken", "new"), std::runtime_error);
  // A line that cannot be encoded writes nothing at all.
  EXPECT_THROW(text::WriteCp1254Lines(target, {"new", "α"}), text::TextError);
  // "new" can be encoded and stands before the α that CP1254 lacks, so this also shows that lines
  // ahead of a bad one do not reach the target.
  EXPECT_EQ(text::ReadFileBytes(target), "old");
  // The two entries are sinav.ini and the folder taken; a leftover temporary file would be a
  // third.
  EXPECT_EQ(FolderEntries().size(), 2u);
}

TEST_F(TextFiles, ReadingAMissingFileFails) {
  EXPECT_THROW(text::ReadFileBytes(folder_ / "none.dat"), std::runtime_error);
  EXPECT_THROW(text::ReadCp1254Lines(folder_), std::runtime_error);
}

}  // namespace

TEST_F(TextFiles, AFailedWriteSaysWhyInTurkish) {
  fs::path missing = folder_ / "yok" / "sinav.ini";
  try {
    text::WriteFileAtomically(missing, "x");
    FAIL() << "the write into a missing folder succeeded";
  } catch (const std::runtime_error& e) {
    // Searches for the end of the message only, since the temporary folder's name differs from run
    // to run.
    EXPECT_NE(std::string(e.what()).find("yazılamadı: dosya ya da klasör bulunamadı"), std::string::npos) << e.what();
  }
}
