// SIGTERM, SIGHUP and SIGINT end the program as a close that cannot be refused: through the event
// loop, in the program's one ending, which leaves each database whole and without its log.
#include "app/forms/ending_signals.h"

#include <QApplication>
#include <QTest>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "data/database.h"
#include "forms/ana_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(EndingSignals, EachSignalReachesTheEventLoopAndEndsThroughIt) {
  for (const int signal : forms::EndingSignals::kSignals) {
    SCOPED_TRACE(signal);
    int ended = 0;
    {
      forms::EndingSignals watching([&] { ++ended; });
      ASSERT_EQ(::raise(signal), 0);  // the process goes on: only the pipe heard of it
      EXPECT_EQ(ended, 0) << "nothing runs inside the signal handler";
      for (int i = 0; i < 100 && ended == 0; ++i) QTest::qWait(10);
      EXPECT_EQ(ended, 1);
    }
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the earlier handling is back";
  }
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The program itself, started offscreen on a folder of its own and waiting at its login.
TEST(EndingSignals, SigtermToARunningProgramLeavesEverySavedRowAndNoLog) {
  TempFolder folder;
  CreateDeliveredProgramFolder(folder.path());
  // The program's folder is the one of its executable.
  fs::copy_file(fs::path(SINAV_PROGRAM_DIR) / "sinav", folder / "sinav");
  fs::permissions(folder / "sinav", fs::perms::owner_all);
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string path = (folder / "sinav").string();
    ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const fs::path database = folder / "sinav.mdb";
  const fs::path log = folder / "sinav.mdb-wal";
  ASSERT_TRUE(WaitFor([&] { return fs::exists(log) && fs::exists(folder / "dbs.mdb-wal"); }, std::chrono::seconds(30)));
  {
    // A row saved while the program holds the file: it stays in the log until the program ends.
    data::Database other = data::Database::Open(database);
    data::Recordset sabit = other.OpenTable("sabit");
    sabit.AddNew();
    sabit.SetField("s_no", data::Value("0042"));
    sabit.Update();
  }
  ASSERT_TRUE(fs::exists(log));
  ASSERT_EQ(::kill(program, SIGTERM), 0);
  int status = 0;
  ASSERT_TRUE(WaitFor([&] { return ::waitpid(program, &status, WNOHANG) == program; }, std::chrono::seconds(30)));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(fs::exists(log));
  EXPECT_FALSE(fs::exists(folder / "dbs.mdb-wal"));
  // The file alone holds the row.
  TempFolder copy;
  fs::copy_file(database, copy / "sinav.mdb");
  data::Database copied = data::Database::Open(copy / "sinav.mdb");
  data::Recordset sabit = copied.OpenTable("sabit");
  sabit.SetIndex("S_NO");
  sabit.Seek({data::Value("0042")});
  EXPECT_FALSE(sabit.NoMatch());
}

}  // namespace
