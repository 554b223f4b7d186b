/*
 * Checks that reading under a size cap accepts regular files only, also through a symbolic link,
 * and names the kind of each refusal. Outcome runs the check and the read on one path, requires
 * them to agree, and turns the result into a single string. The tests build one file of each sort
 * in a temporary folder and compare those strings.
 */
#include "text/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/temp_folder.h"

namespace fs = std::filesystem;
using Kind = text::FileReadError::Kind;

namespace {

// The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before a test reads it.
void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// What ReadRegularFile makes of the path: the bytes, or the kind of its refusal; CheckRegularFile
// refuses the same files for the same reasons.
std::string Outcome(const fs::path& path, std::size_t cap) {
  // Stays "read" unless the check throws; a check that refuses a file the read accepts then fails
  // the comparison below.
  std::string checked = "read";
  try {
    text::CheckRegularFile(path, cap);
  } catch (const text::FileReadError& e) {
    checked = e.reason();
  }
  try {
    const std::string bytes = text::ReadRegularFile(path, cap);
    EXPECT_EQ(checked, "read");
    return "bytes:" + bytes;
  } catch (const text::FileReadError& e) {
    EXPECT_EQ(e.what(), text::FileReadMessage(path.string(), e.reason()));
    EXPECT_EQ(checked, e.reason());
    switch (e.kind()) {
      case Kind::Missing: return "missing";
      case Kind::NotRegular: return "not regular";
      case Kind::TooLarge: return "too large";
      case Kind::Unreadable: return "unreadable";
    }
  }
  // Reached only when the kind is none of the four above; it matches no expected outcome, so the
  // test fails.
  return "?";
}

TEST(ReadRegularFile, ReadsPlainFilesAndRefusesEverythingElseWithoutWaiting) {
  TempFolder folder;
  Write(folder / "plain.ini", "Pelvor\r\nLogo=1\r\n");
  // The cap is inclusive: with a cap of 100, exactly 100 bytes are read and 101 are too large.
  Write(folder / "full.ini", std::string(100, 'x'));
  Write(folder / "over.ini", std::string(101, 'x'));
  Write(folder / "empty.ini", "");
  fs::create_directory(folder / "folder.ini");
  ASSERT_EQ(::mkfifo((folder / "fifo.ini").c_str(), 0600), 0);  // no writer: a blocking open would hang
  fs::create_symlink("/dev/zero", folder / "zero.ini");         // endless
  fs::create_symlink(folder / "plain.ini", folder / "link.ini");
  // gone.ini is never created, so the link itself exists but its target does not; that counts as
  // missing, the same as an absent name.
  fs::create_symlink(folder / "gone.ini", folder / "dangling.ini");

  struct Case {
    const char* name;
    std::string outcome;
  };
  const Case cases[] = {
      {"plain.ini", "bytes:Pelvor\r\nLogo=1\r\n"},
      {"full.ini", "bytes:" + std::string(100, 'x')},
      {"over.ini", "too large"},
      {"empty.ini", "bytes:"},
      {"folder.ini", "not regular"},
      {"fifo.ini", "not regular"},
      {"zero.ini", "not regular"},
      {"link.ini", "bytes:Pelvor\r\nLogo=1\r\n"},
      {"dangling.ini", "missing"},
      {"absent.ini", "missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Outcome(folder / c.name, 100), c.outcome);
  }
}

TEST(ReadRegularFile, AFileWithoutReadPermissionIsUnreadable) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempFolder folder;
  Write(folder / "locked.ini", "x");
  // The file is still present and regular, which leaves the denied read as the one reason for
  // refusal.
  fs::permissions(folder / "locked.ini", fs::perms::none);
  EXPECT_EQ(Outcome(folder / "locked.ini", 100), "unreadable");
}

}  // namespace
