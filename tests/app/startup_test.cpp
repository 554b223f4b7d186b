/*
 * Runs StartUp on real temporary program folders and checks its result, its report and what it
 * leaves on disk. The fixture fills a folder with the delivered files, and a test then removes,
 * damages, locks or renames something before starting. A start that can go on returns Ready and
 * leaves the databases open in the AppState, while an unusable database ends in
 * ImportantFileMissing. StartUp also changes the current folder of the whole process, which the
 * fixture puts back.
 */
#include "app/startup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>

#include "app/settings_file.h"
#include "app/working_recordsets.h"
#include "data/delivered_schema.h"
#include "support/temp_folder.h"
#include "text/lines.h"

namespace app {
namespace {

// The order of the members matters. The destructor body restores the working folder while the
// temporary one still exists, and state, declared last, is destroyed before folder, so its
// databases go before the files under them.
class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() : previousFolder(std::filesystem::current_path()) {
    data::WriteMissingDeliveredFiles(folder.path());
  }
  ~StartUpTest() override { std::filesystem::current_path(previousFolder); }
  std::filesystem::path In(const char* name) const { return folder.path() / name; }
  // Works through a database handle of its own, closed again at the end, so call it before StartUp
  // opens the same file.
  void RemoveTable(const char* file, const char* table) {
    data::Database db = data::Database::Open(In(file));
    db.DropTable(table);
    db.Close();
  }

  std::filesystem::path previousFolder;
  TempFolder folder;
  AppState state;
};

TEST_F(StartUpTest, DeliveredFolderStartsAndWritesTheDefaultSettings) {
  ASSERT_EQ(StartUp(state, folder.path()), StartUpResult::Ready);
  // The temporary path may lead through symbolic links, while the current folder is reported
  // resolved, hence canonical.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.path()));
  EXPECT_EQ(state.dialogDefaultExt, "dat");
  EXPECT_EQ(state.examListOrder, 0);
  EXPECT_EQ(state.deletePromptPrefix, "");
  EXPECT_TRUE(state.ilkgecis);
  EXPECT_EQ(state.initialPassword, "908172");
  EXPECT_EQ(state.settings.institutionName, "Pelvor");
  EXPECT_EQ(state.context.institutionName, "Pelvor");
  EXPECT_EQ(state.settings.studentNoLength, 10);
  EXPECT_EQ(text::ReadFileBytes(In("sinav.ini")), "Pelvor\r\nLogo=0\r\nIsim=0\r\nYuz=0\r\nNet=0\r\nBucuk=0\r\n");
  const auto& order = WorkingRecordsetOrder();
  // Each entry of the order holds a pointer to a member of recordsets, followed here with .* to
  // reach the recordset. The first fifteen must be open after a start; isimlerRs must not be.
  for (std::size_t i = 0; i < 15; ++i) EXPECT_TRUE((state.recordsets.*order[i].member).IsOpen()) << order[i].table;
  EXPECT_FALSE(state.recordsets.isimlerRs.IsOpen());
  EXPECT_TRUE(state.dbsDb.HasTable("Ogrenci"));
  // The first start brings the empty databases to the full layout.
  EXPECT_TRUE(state.sinavDb.HasTable("sabit2"));
  EXPECT_TRUE(state.sinavDb.HasTable("sabit3"));
  EXPECT_TRUE(state.dbsDb.HasTable("PuanTablo"));
  EXPECT_NE(state.sinavDb.GetTableDef("sabit").FindIndex("Aciklama"), nullptr);
  // The second start finds Ogrenci and goes on all the same.
  AppState again;
  // The first state still has both databases open, so this start also has to work beside another
  // open handle.
  EXPECT_EQ(StartUp(again, folder.path()), StartUpResult::Ready);
}

TEST_F(StartUpTest, InitialPasswordOfTheInstallation) {
  // The line end belongs to the file and must not become part of the password.
  text::WriteFileAtomically(In("ilksifre.ini"), "1234\r\n");
  ASSERT_EQ(StartUp(state, folder.path()), StartUpResult::Ready);
  EXPECT_EQ(state.initialPassword, "1234");
}

TEST_F(StartUpTest, AMissingDatabaseIsNeverCreated) {
  std::filesystem::remove(In("dbs.mdb"));
  EXPECT_EQ(StartUp(state, folder.path()), StartUpResult::ImportantFileMissing);
  // Opening must not leave an empty database behind, because the next start would then find a file
  // and no longer report it as missing.
  EXPECT_FALSE(std::filesystem::exists(In("dbs.mdb")));
}

TEST_F(StartUpTest, AMissingRequiredTableEndsTheStart) {
  for (const char* table : {"ossgenel", "Frekans1"}) {
    // A new folder per table, so that each start fails for the one table dropped in this pass.
    TempFolder other;
    data::WriteMissingDeliveredFiles(other.path());
    data::Database db = data::Database::Open(other.path() / "sinav.mdb");
    db.DropTable(table);
    db.Close();
    AppState s;
    EXPECT_EQ(StartUp(s, other.path()), StartUpResult::ImportantFileMissing) << table;
    s.sinavDb.Close();
    s.dbsDb.Close();
  }
}

// Unlike ossgenel and Frekans1, a missing OSGECICI does not end the start, and the Ogrenci table
// is still made.
TEST_F(StartUpTest, AMissingSheetTableOnlyMakesTheStudentTable) {
  RemoveTable("sinav.mdb", "OSGECICI");
  EXPECT_EQ(StartUp(state, folder.path()), StartUpResult::Ready);
  EXPECT_TRUE(state.dbsDb.HasTable("Ogrenci"));
}

// A start on a database that is not one of ours names the file and the reason under the message,
// and creates or changes nothing.
TEST_F(StartUpTest, ADamagedDatabaseSaysWhichFileAndWhy) {
  // Read while the file is still whole; its first 1500 bytes serve below as the truncated case.
  const std::string delivered = text::ReadFileBytes(In("sinav.mdb"));
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // An empty file gets a different reason from one with foreign content. For the truncated file
  // only the beginning with the file name is compared, and the reason after it is left open.
  const Case cases[] = {
      {"random bytes", std::string("\x13\x9f\x00\xfe garbage \x01\x02", 18) + std::string(5000, '\x7f'),
       "sinav.mdb açılamadı: veritabanı dosyası bozuk ya da bir veritabanı dosyası değil"},
      {"a text file", "Numara;Adı\r\n1;Ali\r\n", "sinav.mdb açılamadı: veritabanı dosyası bozuk ya da bir veritabanı dosyası değil"},
      {"zero bytes", "", "sinav.mdb açılamadı: bu programın bir veritabanı dosyası değil."},
      {"truncated", delivered.substr(0, 1500), "sinav.mdb açılamadı: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    data::WriteMissingDeliveredFiles(run.path());
    text::WriteFileAtomically(run.path() / "sinav.mdb", c.bytes);
    // The names in the folder are collected before and after, so a side file or backup left by the
    // start would show up. The content of sinav.mdb is compared separately, byte for byte.
    std::set<std::string> before;
    for (const auto& e : std::filesystem::directory_iterator(run.path())) before.insert(e.path().filename().string());
    AppState s;
    StartUpReport report;
    EXPECT_EQ(StartUp(s, run.path(), &report), StartUpResult::ImportantFileMissing);
    // The general message must be the whole first line, with the file and the reason below it.
    const std::string firstLine = std::string(kImportantFileMissingMessage) + "\n";
    EXPECT_EQ(report.failureMessage.substr(0, firstLine.size()), firstLine);
    EXPECT_NE(report.failureMessage.find(c.reason), std::string::npos) << report.failureMessage;
    // Both databases are closed before the comparison, so it sees what remains once no handle is
    // open.
    s.sinavDb.Close();
    s.dbsDb.Close();
    EXPECT_EQ(text::ReadFileBytes(run.path() / "sinav.mdb"), c.bytes);
    std::set<std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(run.path())) after.insert(e.path().filename().string());
    EXPECT_EQ(after, before);
  }
}

// Another program holds a write transaction on sinav.mdb during a first start: the start stops at
// the first wait that runs out instead of waiting at every schema step.
TEST_F(StartUpTest, ADatabaseHeldByAnotherProgramStopsTheStartAtOnce) {
  // The pipe carries one byte from the child once its transaction has begun. Without it the start
  // could run before the database is held, and the test would prove nothing.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // Opened in the child, after the fork, so the two processes share no database handle.
    data::Database db = data::Database::Open(In("sinav.mdb"));
    data::Transaction tx(db);
    // pause keeps the transaction open until the parent kills the child. The child must not return
    // from here, or it would go on running the tests a second time.
    if (::write(ready[1], "x", 1) == 1) ::pause();
    ::_exit(0);
  }
  char byte = 0;
  // Blocks until the child reports that it holds the transaction; the clock starts only after
  // that.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const auto started = std::chrono::steady_clock::now();
  StartUpReport report;
  EXPECT_EQ(StartUp(state, folder.path(), &report), StartUpResult::ImportantFileMissing);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Compared as a whole: for a database in use the message is just the file name and the reason,
  // without the general first line that a damaged file gets.
  EXPECT_EQ(report.failureMessage, std::string("sinav.mdb") + kDatabaseInUseReason);
  EXPECT_LT(seconds, 10.0);  // one busy wait, not one per schema step
}

TEST_F(StartUpTest, AnInterruptedMaintenanceExchangeIsFinishedWithEveryRow) {
  ASSERT_EQ(StartUp(state, folder.path()), StartUpResult::Ready);
  state.recordsets.sabitRs.AddNew();
  state.recordsets.sabitRs.SetField("s_no", "7   ");
  state.recordsets.sabitRs.Update();
  // The recordsets are closed before their databases, and both databases before the files are
  // renamed underneath them.
  CloseWorkingRecordsets(state);
  state.sinavDb.Close();
  state.dbsDb.Close();
  // Rebuilds the moment when an exchange stopped halfway: sinav.mdb is gone, its content lies in
  // ossyedek.mdb, and osstazu.mdb holds a copy ready to take its place.
  std::filesystem::rename(In("sinav.mdb"), In("ossyedek.mdb"));
  std::filesystem::copy_file(In("ossyedek.mdb"), In("osstazu.mdb"));

  AppState again;
  ASSERT_EQ(StartUp(again, folder.path()), StartUpResult::Ready);
  EXPECT_FALSE(std::filesystem::exists(In("osstazu.mdb")));
  // The row stored before the interruption proves that the data came back and not an empty
  // database.
  EXPECT_EQ(again.recordsets.sabitRs.RecordCount(), 1);
}

// A settings file that is not a plain file, or an endless one, is never read: the start goes on
// with every setting off at once and says so.
TEST_F(StartUpTest, ASettingsFileThatIsNoPlainFileIsRefusedWithoutWaiting) {
  struct Case {
    const char* what;
    // Returns void because ASSERT_EQ leaves its function with a plain return.
    std::function<void(const std::filesystem::path&)> make;
  };
  // Opening a FIFO for reading waits for a writer, and /dev/zero has no end, so a start that tried
  // to read either would hang here. The third case is an ordinary file of 1,048,576 bytes, refused
  // for its size alone.
  const Case cases[] = {
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"endless", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"too large", [](const std::filesystem::path& p) { text::WriteFileAtomically(p, std::string(1 << 20, '1')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    data::WriteMissingDeliveredFiles(run.path());
    c.make(run.path() / "sinav.ini");
    AppState s;
    StartUpReport report;
    ASSERT_EQ(StartUp(s, run.path(), &report), StartUpResult::Ready);
    // One notice carries both the reason for the file and the remark on the settings.
    ASSERT_EQ(report.notices.size(), 1u);
    EXPECT_NE(report.notices[0].find("sinav.ini dosyası okunamadı"), std::string::npos) << report.notices[0];
    EXPECT_NE(report.notices[0].find(kSettingsUnreadableNotice), std::string::npos);
    // As with an unreadable folder, the name stays empty; the default name belongs to a missing
    // file only.
    EXPECT_EQ(s.settings.institutionName, "");
    EXPECT_EQ(s.settings.studentNoLength, 10);
    EXPECT_EQ(s.settings.logoOn, 0);
  }
}

}  // namespace
}  // namespace app
