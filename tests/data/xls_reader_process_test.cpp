// Workbooks are read by the reader program in a child process: a damaged file, a crash, a limit or
// a time-out of the reader is a refusal, never the end of the program.
#include "data/xls_reader_process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "data/db_error.h"
#include "data/spreadsheet.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Catches data::DbError alone, so another exception type reaches the test framework and fails the
// test. A read that succeeds gives the fixed text below, which makes a missing refusal readable in
// a failed comparison.
std::string RefusalOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const data::DbError& e) {
    return e.what();
  }
  return "no refusal";
}

TEST(XlsReaderProcess, EveryDamagedWorkbookOfTheFixturesIsRefused) {
  int damaged = 0;
  for (const auto& entry : fs::directory_iterator(SINAV_FIXTURES)) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 can match only at the start, so this is a prefix test that never
    // searches the rest of the name.
    if (name.rfind("damaged_", 0) != 0) continue;
    SCOPED_TRACE(name);
    ++damaged;
    const std::string refusal = RefusalOf([&] { data::SpreadsheetTable::OpenFirstSheet(entry.path()); });
    // Named, with the reason after the colon.
    const std::string named = name + " dosyası okunamadı: ";
    EXPECT_EQ(refusal.rfind(named, 0), 0u) << refusal;
    EXPECT_GT(refusal.size(), named.size()) << refusal;
  }
  // Without a lower bound the test would pass on a folder with no damaged fixtures, because the
  // loop body would check nothing.
  EXPECT_GE(damaged, 6);
  // The program goes on: a sound workbook reads afterwards as before.
  EXPECT_EQ(data::SpreadsheetTable::OpenFirstSheet(fs::path(SINAV_FIXTURES) / "roster.xls").FieldCount(), 4);
}

TEST(XlsReaderProcess, ASheetDeclaringMillionsOfCellsIsRefusedUnread) {
  const std::string refusal = RefusalOf(
      [] { data::SpreadsheetTable::OpenFirstSheet(fs::path(SINAV_FIXTURES) / "damaged_huge_dimensions.xls"); });
  EXPECT_NE(refusal.find("hücreden fazlasını bildiriyor"), std::string::npos) << refusal;
}

// Stand-ins for a reader that crashes, hangs, babbles or is missing.
class MisbehavingReader : public ::testing::Test {
 protected:
  // The stream is a temporary closed at the end of its statement. This matters because Linux will
  // not execute a file that is still open for writing.
  fs::path Script(const std::string& name, const std::string& body) {
    const fs::path p = folder / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p;
  }
  std::string Read(const fs::path& program, const data::XlsReaderLimits& limits = {}) {
    return RefusalOf([&] { data::ReadXlsGridIsolated(workbook, program, limits); });
  }
  TempFolder folder;
  const fs::path workbook = fs::path(SINAV_FIXTURES) / "roster.xls";
  const std::string refused = "roster.xls dosyası okunamadı: ";
};

TEST_F(MisbehavingReader, EachFailureIsARefusalWithItsReason) {
  data::XlsReaderLimits shortWait;
  shortWait.timeout = std::chrono::milliseconds(300);
  struct Case {
    const char* what;
    fs::path program;
    data::XlsReaderLimits limits;
    std::string refusal;
  };
  // The hang case uses exec, so sleep replaces the shell. In hang2 the shell waits for a
  // background sleep that inherits its output, so ending the shell alone would leave a process
  // holding that output. The garbage case prints SXLS, a zero byte and four 0xFF bytes. Silence
  // exits with 0 but writes nothing, and is expected to read like a crash.
  const Case cases[] = {
      {"crash", Script("crash", "kill -SEGV $$"), {}, refused + "dosya bozuk (okuyucu program beklenmedik biçimde durdu)"},
      {"hang", Script("hang", "exec sleep 30"), shortWait, refused + "okuma süre sınırını aştı"},
      {"hang with a child", Script("hang2", "sleep 30 & wait"), shortWait, refused + "okuma süre sınırını aştı"},
      {"garbage", Script("garbage", "printf 'SXLS\\000\\377\\377\\377\\377'"), {}, refused + "okuyucu programın yanıtı anlaşılamadı"},
      {"silence", Script("silence", "exit 0"), {}, refused + "dosya bozuk (okuyucu program beklenmedik biçimde durdu)"},
      {"failure", Script("failure", "exit 1"), {}, refused + "dosya bozuk (okuyucu program beklenmedik biçimde durdu)"},
      {"missing", folder / "none", {}, refused + "okuyucu program başlatılamadı: " + (folder / "none").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Read(c.program, c.limits), c.refusal);
    // Five seconds is far below the 30 second sleeps, so a time-out that waits for the script to
    // finish fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  }
}

TEST_F(MisbehavingReader, TheRealReaderOutOfMemoryIsARefusal) {
  data::XlsReaderLimits tiny;
  tiny.memoryBytes = 4 << 20;  // not even enough to load it
  const std::string refusal = Read(data::XlsReaderProgram(), tiny);
  // Only the opening of the message is fixed; the reason after the colon may vary.
  EXPECT_EQ(refusal.rfind(refused, 0), 0u) << refusal;
}

TEST(XlsReaderProgram, IsFoundAndCanBeNamed) {
  EXPECT_EQ(::access(data::XlsReaderProgram().c_str(), X_OK), 0) << data::XlsReaderProgram();
  ::setenv(data::kXlsReaderEnvironment, "/elsewhere/xls_reader", 1);
  // EXPECT_EQ carries on after a failure, so the variable is still removed below. The environment
  // belongs to the whole process, and a leftover value would reach later tests.
  EXPECT_EQ(data::XlsReaderProgram(), fs::path("/elsewhere/xls_reader"));
  ::unsetenv(data::kXlsReaderEnvironment);
}

}  // namespace
