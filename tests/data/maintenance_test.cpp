// "Dosya Düzenleme": both databases compacted with the previous files as backups, and every way
// it can fail leaves both databases complete under their own names.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "data/delivered_schema.h"
#include "data/exam_tables.h"
#include "data/maintenance.h"
#include "data/maintenance_files.h"
#include "data/schema_steps.h"
#include "schema_test_support.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using data::Database;
using data::DbError;
using data::Value;
using schema_test::AllRowsOfFile;

// Fills a program folder with both databases holding rows of several tables.
void MakeProgramFolder(const fs::path& folder) {
  // The folder starts empty, so the delivered files are written before the opens. The schema steps
  // and the two table creations then run ahead of the rows, which need those tables.
  data::WriteMissingDeliveredFiles(folder);
  Database sinav = Database::Open(folder / "sinav.mdb");
  Database dbs = Database::Open(folder / "dbs.mdb");
  data::RunStartupSchemaSteps(sinav, dbs);
  data::CreateStudentTable(dbs);
  {
    auto sabit = sinav.OpenTable("sabit");
    // The first element alone spells out std::tuple; the element type is deduced from it and the
    // second braces convert to it. The Turkish letters in the names put non-ASCII text into the
    // row dumps that the tests compare.
    for (auto [no, day, name] : {std::tuple{"1   ", 45000.0, "Ölçme"}, {"2   ", 45010.0, "ılık"}}) {
      sabit.AddNew();
      sabit.SetField("s_no", no);
      sabit.SetField("tarih", data::DateValue{day});
      sabit.SetField("Munit1", name);
      sabit.SetField("Munit1ks", 1.25);
      sabit.SetField("Munit1ss", 20);
      sabit.Update();
    }
    data::CreateExamResultTable(sinav, data::ResultTableName("1"));
    // The table just created through ResultTableName("1") is opened by its literal name, so the
    // helper has to give "oss1" for exam 1. Its rows go in as ŞULE, IŞIL, ilker, which is not the
    // order of the E_Adi index, so a later walk can tell the index from the insertion order.
    auto results = sinav.OpenTable("oss1");
    for (auto [name, score] : {std::pair{"ŞULE", 71.5}, {"IŞIL", 12.0}, {"ilker", 88.25}}) {
      results.AddNew();
      results.SetField("s_no", "1   ");
      results.SetField("E_Adi", name);
      results.SetField("E_KPPUAN", score);
      results.Update();
    }
    auto keys = dbs.OpenTable("Cevap");
    keys.AddNew();
    keys.SetField("s_no", "9");
    keys.SetField("sozel_a", std::string(100, 'C'));
    keys.Update();
    auto points = dbs.OpenTable("PuanTablo");
    points.AddNew();
    points.SetField("s_no", "1   ");
    points.SetField("A", "1");
    points.SetField("B", "");
    points.Update();
  }
  // Closed before the caller dumps and copies the folder: CopyFolder takes whatever lies there,
  // and a log file beside an open database would go along into each test's copy.
  sinav.Close();
  dbs.Close();
}

// The files of a program folder copied into a fresh one.
void CopyFolder(const fs::path& from, const fs::path& to) {
  // One level only, files only. copy_file throws when the target exists, so the target folder must
  // not yet hold any of these names.
  for (const auto& entry : fs::directory_iterator(from)) fs::copy_file(entry.path(), to / entry.path().filename());
}

// A set, so comparisons don't depend on the order in which the directory lists its entries. Log
// files, half-finished names and symbolic links count too, which makes an equality check also a
// check that nothing extra was left behind.
std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// The default operations, with the calls numbered and the chosen ones failing before they act.
struct ScriptedOps {
  // Zero-based call numbers, counted over the four operations together and not per operation.
  std::set<int> failing;
  // One entry per call, in call order; the index of an entry is the number that `failing` and
  // `onStep` use for it.
  std::vector<std::string> log;
  // The closures hold `this`, so the ScriptedOps has to outlive the operations it hands out and
  // must not be moved meanwhile. The real operations are copied into each closure, and they run
  // only after Step has returned without throwing.
  data::MaintenanceFileOps Ops() {
    const auto real = data::DefaultMaintenanceFileOps();
    data::MaintenanceFileOps ops;
    ops.rename = [this, real](const fs::path& a, const fs::path& b) {
      Step("rename " + a.filename().string() + " " + b.filename().string());
      real.rename(a, b);
    };
    ops.remove = [this, real](const fs::path& p) {
      Step("remove " + p.filename().string());
      real.remove(p);
    };
    ops.compact = [this, real](const fs::path& a, const fs::path& b) {
      Step("compact " + a.filename().string() + " " + b.filename().string());
      real.compact(a, b);
    };
    ops.link = [this, real](const fs::path& a, const fs::path& b) {
      Step("link " + a.filename().string() + " " + b.filename().string());
      real.link(a, b);
    };
    return ops;
  }
  std::function<void(int)> onStep;  // called before step n acts
  void Step(const std::string& what) {
    // The size before the entry is added is the number of this call: with four entries in the log
    // the call is number 4, the fifth one.
    const int n = static_cast<int>(log.size());
    if (onStep) onStep(n);
    // Logged before the throw, so a step that fails is still named in the log. Calls made after
    // it, as in an undo, get higher numbers and go through unless they are listed too.
    log.push_back(what);
    if (failing.count(n)) throw DbError("deneme hatası: " + what);
  }
};

// Fixture for the maintenance runs. The prepared folder and the dumps of its rows are made once
// and serve as the reference; a test changes only copies of that folder and compares them with the
// dumps.
class Maintenance : public ::testing::Test {
 protected:
  // One prepared folder for the whole suite; every test works on its own copy.
  static void SetUpTestSuite() {
    // Created here and not at static initialisation, so the costly preparation happens once and
    // only when a test of this suite runs. The dumps are taken before any test has worked on a
    // copy.
    original = std::make_unique<TempFolder>();
    MakeProgramFolder(original->path());
    sinavRows = AllRowsOfFile(original->path() / "sinav.mdb");
    dbsRows = AllRowsOfFile(original->path() / "dbs.mdb");
  }
  // Ends the folder object with the suite instead of leaving it to static destruction.
  static void TearDownTestSuite() { original.reset(); }
  // Runs before each test body, so a test may damage or rename files in `folder` without the next
  // one noticing.
  void SetUp() override { CopyFolder(original->path(), folder.path()); }

  // Old backups and a leftover temporary file, so that every removal of the run happens.
  void AddOldBackupsAndLeftover() {
    // The word "eski" is no database, which lets a test tell an untouched old file from one that
    // was replaced. The stream is a temporary and closes at the end of the statement, so the text
    // is on disk before the maintenance starts.
    for (const char* name : {"ossyedek.mdb", "dbsyedek.mdb", "osstazu.mdb"}) std::ofstream(folder / name) << "eski";
  }

  // Compares contents and not bytes, because a compacted file may differ from its source in bytes
  // while holding the same rows. For sinav.mdb the layout is compared as well.
  void ExpectBothDatabasesAsBefore() {
    EXPECT_EQ(AllRowsOfFile(folder / "sinav.mdb"), sinavRows);
    EXPECT_EQ(AllRowsOfFile(folder / "dbs.mdb"), dbsRows);
    EXPECT_EQ(data::DumpLayoutOfFile(folder / "sinav.mdb"), data::DumpLayoutOfFile(original->path() / "sinav.mdb"));
  }

  // Each backup is the old one or the previous database, never a part of either.
  static void ExpectBackupsComplete(const fs::path& run) {
    for (auto [name, rows] : {std::pair{"ossyedek.mdb", sinavRows}, {"dbsyedek.mdb", dbsRows}}) {
      SCOPED_TRACE(name);
      // The marker means the old backup is still there, which is allowed. Any other content, a
      // half-written file included, must pass as a complete database with the expected rows.
      if (FileText(run / name) == "eski") continue;
      EXPECT_EQ(AllRowsOfFile(run / name), rows);
    }
  }
  // Reads the first word only, which is enough for the one-word marker. A file that is missing or
  // empty gives an empty string, since the extraction fails.
  static std::string FileText(const fs::path& p) {
    std::ifstream in(p);
    std::string text;
    in >> text;
    return text;
  }

  // Inline statics need no definition outside the class. The pointer stays null until
  // SetUpTestSuite, so nothing may use it earlier.
  static inline std::unique_ptr<TempFolder> original;
  static inline std::string sinavRows, dbsRows;
  TempFolder folder;
};

// A plain run with no old backups: the databases keep their rows and the previous files appear
// under the backup names.
TEST_F(Maintenance, CompactsBothAndKeepsThePreviousFilesAsBackups) {
  data::CompactDatabasesWithBackups(folder.path());
  // The exact set also shows that no osstazu.mdb, no name ending in .yeni and no log file remains.
  // gecici.mdb and ilksifre.ini come from the prepared folder and stay.
  EXPECT_EQ(FileNames(folder.path()), (std::set<std::string>{"dbs.mdb", "dbsyedek.mdb", "gecici.mdb", "ilksifre.ini",
                                                              "ossyedek.mdb", "sinav.mdb"}));
  ExpectBothDatabasesAsBefore();
  EXPECT_EQ(AllRowsOfFile(folder / "ossyedek.mdb"), sinavRows);
  EXPECT_EQ(AllRowsOfFile(folder / "dbsyedek.mdb"), dbsRows);

  // The compacted file still orders and finds the Turkish way.
  Database sinav = Database::Open(folder / "sinav.mdb");
  auto results = sinav.OpenTable("oss1");
  results.SetIndex("E_Adi");
  std::vector<std::string> names;
  for (results.MoveFirst(); !results.Eof(); results.MoveNext()) names.push_back(results.Field("E_Adi").AsText());
  EXPECT_EQ(names, (std::vector<std::string>{"IŞIL", "ilker", "ŞULE"}));
}

TEST_F(Maintenance, SecondRunKeepsTheStateBeforeItAsBackups) {
  data::CompactDatabasesWithBackups(folder.path());
  {
    // The block ends the handle before the next maintenance, which refuses to work on an open
    // database.
    Database sinav = Database::Open(folder / "sinav.mdb");
    auto sabit = sinav.OpenTable("sabit");
    sabit.AddNew();
    sabit.SetField("s_no", "3   ");
    sabit.Update();
  }
  // Dumped after the new row is in, so it differs from sinavRows; a backup left over from the
  // first run would fail the comparison below.
  const std::string changed = AllRowsOfFile(folder / "sinav.mdb");
  data::CompactDatabasesWithBackups(folder.path());
  EXPECT_EQ(AllRowsOfFile(folder / "ossyedek.mdb"), changed);
  EXPECT_EQ(AllRowsOfFile(folder / "sinav.mdb"), changed);
  EXPECT_EQ(AllRowsOfFile(folder / "dbsyedek.mdb"), dbsRows);
}

TEST_F(Maintenance, LeftoverTemporaryFileIsRemovedFirst) {
  AddOldBackupsAndLeftover();
  ScriptedOps scripted;
  data::CompactDatabasesWithBackups(folder.path(), scripted.Ops());
  ASSERT_FALSE(scripted.log.empty());
  EXPECT_EQ(scripted.log.front(), "remove osstazu.mdb");
  // Both databases go through the same four steps: compact into osstazu.mdb, link the previous
  // file under a .yeni name, rename that link over the backup, rename the copy over the database.
  // A rename replaces its target in one step, so neither the database name nor the backup name is
  // ever vacant. The databases share osstazu.mdb, so dbs.mdb can be compacted only after the copy
  // of sinav.mdb has been renamed away.
  EXPECT_EQ(scripted.log, (std::vector<std::string>{
                              "remove osstazu.mdb", "compact sinav.mdb osstazu.mdb",
                              "link sinav.mdb ossyedek.mdb.yeni", "rename ossyedek.mdb.yeni ossyedek.mdb",
                              "rename osstazu.mdb sinav.mdb", "compact dbs.mdb osstazu.mdb",
                              "link dbs.mdb dbsyedek.mdb.yeni", "rename dbsyedek.mdb.yeni dbsyedek.mdb",
                              "rename osstazu.mdb dbs.mdb"}));
  ExpectBothDatabasesAsBefore();
  EXPECT_EQ(AllRowsOfFile(folder / "ossyedek.mdb"), sinavRows);
  EXPECT_FALSE(fs::exists(folder / "osstazu.mdb"));
}

TEST_F(Maintenance, LogFilesLeftUnderTheReusedNamesAreRemoved) {
  // Log files of an old backup and of a leftover copy would be replayed into the files that take
  // those names.
  for (const char* name : {"ossyedek.mdb", "ossyedek.mdb-wal", "osstazu.mdb-wal", "osstazu.mdb-shm"})
    std::ofstream(folder / name) << "eski";
  data::CompactDatabasesWithBackups(folder.path());
  // The exact set leaves no room for the -wal and -shm files created above, nor for new ones.
  EXPECT_EQ(FileNames(folder.path()), (std::set<std::string>{"dbs.mdb", "dbsyedek.mdb", "gecici.mdb", "ilksifre.ini",
                                                              "ossyedek.mdb", "sinav.mdb"}));
  EXPECT_EQ(AllRowsOfFile(folder / "ossyedek.mdb"), sinavRows);
  ExpectBothDatabasesAsBefore();
}

// The refusal has to come before any work: with dbs.mdb open, which is second in the order of the
// run, sinav.mdb must not have been exchanged already.
TEST_F(Maintenance, RefusedWhileAHandleHasADatabaseOpen) {
  for (const char* name : {"sinav.mdb", "dbs.mdb"}) {
    SCOPED_TRACE(name);
    Database open = Database::Open(folder / name);
    try {
      data::CompactDatabasesWithBackups(folder.path());
      FAIL() << "no failure";
    } catch (const DbError& e) {
      // Two parts of one message: the cause, a database that is open, and the sentence naming the
      // operation that could not be done.
      EXPECT_NE(std::string(e.what()).find("açık"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Dosya Düzenleme yapılamadı"), std::string::npos) << e.what();
    }
    // Closed so that the next pass meets only its own open database, and so that the dumps after
    // the loop read closed files.
    open.Close();
    EXPECT_FALSE(fs::exists(folder / "ossyedek.mdb"));
    EXPECT_FALSE(fs::exists(folder / "osstazu.mdb"));
  }
  ExpectBothDatabasesAsBefore();
}

// Every single step failing in turn: each failure is reported and both databases stay complete
// under their own names, exchanges already done taken back, no temporary copy left.
TEST_F(Maintenance, EveryFailingStepLeavesBothDatabasesInPlace) {
  // The probe run uses the same leftovers as the runs in the loop, so its log gives the names and
  // numbers of their steps.
  AddOldBackupsAndLeftover();
  ScriptedOps probe;
  data::CompactDatabasesWithBackups(folder.path(), probe.Ops());
  const int steps = static_cast<int>(probe.log.size());
  // Pins the count, so a step added to or dropped from the run is noticed here and the loop is
  // known to reach each one.
  ASSERT_EQ(steps, 9);

  for (int failAt = 0; failAt < steps; ++failAt) {
    SCOPED_TRACE("failing: " + probe.log[failAt]);
    TempFolder run;
    CopyFolder(original->path(), run.path());
    for (const char* name : {"ossyedek.mdb", "dbsyedek.mdb", "osstazu.mdb"}) std::ofstream(run / name) << "eski";
    ScriptedOps scripted;
    // Number 0 is the removal of the leftover, 1 to 4 belong to sinav.mdb and 5 to 8 to dbs.mdb.
    // From 5 on sinav.mdb has already been exchanged, and its rows must still equal the original
    // ones.
    scripted.failing = {failAt};
    try {
      data::CompactDatabasesWithBackups(run.path(), scripted.Ops());
      ADD_FAILURE() << "no failure reported";
    } catch (const DbError& e) {
      EXPECT_NE(std::string(e.what()).find("Dosya Düzenleme yapılamadı"), std::string::npos) << e.what();
      // The text of the step's own error has to survive inside the message of the maintenance.
      EXPECT_NE(std::string(e.what()).find("deneme hatası"), std::string::npos) << e.what();
    }
    EXPECT_EQ(AllRowsOfFile(run / "sinav.mdb"), sinavRows);
    EXPECT_EQ(AllRowsOfFile(run / "dbs.mdb"), dbsRows);
    ExpectBackupsComplete(run.path());
    // Only the leftover that could not be removed in the first step may remain.
    EXPECT_EQ(fs::exists(run / "osstazu.mdb"), failAt == 0);
  }
}

TEST_F(Maintenance, CompactionThatFailsHalfWayLeavesNoCopy) {
  auto ops = data::DefaultMaintenanceFileOps();
  // Writes part of a target and then throws, which ScriptedOps can't do, as its failing steps stop
  // before they act. The run has to remove a file that its own failed step left.
  ops.compact = [](const fs::path&, const fs::path& target) {
    std::ofstream(target) << "yarım";
    throw DbError("sıkıştırma başarısız");
  };
  EXPECT_THROW(data::CompactDatabasesWithBackups(folder.path(), ops), DbError);
  ExpectBothDatabasesAsBefore();
  EXPECT_FALSE(fs::exists(folder / "osstazu.mdb"));
  // The link to the backup name comes after the compaction, so no backup may exist yet.
  EXPECT_FALSE(fs::exists(folder / "ossyedek.mdb"));
}

TEST_F(Maintenance, CopyMissingRowsIsNeverPutInPlace) {
  auto ops = data::DefaultMaintenanceFileOps();
  ops.compact = [](const fs::path& source, const fs::path& target) {
    // The copy is first made properly and then loses one row, so it opens without error and only a
    // comparison with the source can find it out. The HasTable test is there because the same
    // function would also be called for dbs.mdb.
    Database::Compact(source, target);
    Database copy = Database::Open(target);
    if (copy.HasTable("oss1")) {
      auto rs = copy.OpenTable("oss1");
      rs.MoveFirst();
      rs.Delete();
    }
    // Closed before returning, because the run goes on to work with this file.
    copy.Close();
  };
  std::ofstream(folder / "ossyedek.mdb") << "eski";
  try {
    data::CompactDatabasesWithBackups(folder.path(), ops);
    FAIL() << "no failure";
  } catch (const DbError& e) {
    // The message names the table whose rows don't match.
    EXPECT_NE(std::string(e.what()).find("oss1"), std::string::npos) << e.what();
  }
  ExpectBothDatabasesAsBefore();
  EXPECT_FALSE(fs::exists(folder / "osstazu.mdb"));
  // The old backup is only given up for a copy that has been checked.
  std::ifstream backup(folder / "ossyedek.mdb");
  std::string text;
  backup >> text;
  EXPECT_EQ(text, "eski");
}

TEST_F(Maintenance, TargetAlreadyPresentIsNeverOverwritten) {
  struct Case {
    const char* stuckFile;  // a file whose removal silently does nothing
  };
  for (const Case c : {Case{"osstazu.mdb"}}) {
    SCOPED_TRACE(c.stuckFile);
    TempFolder run;
    CopyFolder(original->path(), run.path());
    std::ofstream(run / c.stuckFile) << "eski";
    auto ops = data::DefaultMaintenanceFileOps();
    const auto realRemove = ops.remove;
    // This remove reports success without removing anything, so the run can't take a normal return
    // as proof that the name is free. The references stay valid because `ops` is used only within
    // this pass.
    ops.remove = [&](const fs::path& p) {
      if (p.filename() != c.stuckFile) realRemove(p);
    };
    EXPECT_THROW(data::CompactDatabasesWithBackups(run.path(), ops), DbError);
    EXPECT_EQ(AllRowsOfFile(run / "sinav.mdb"), sinavRows);
    EXPECT_EQ(AllRowsOfFile(run / "dbs.mdb"), dbsRows);
    std::ifstream stuck(run / c.stuckFile);
    std::string text;
    stuck >> text;
    // The old text is intact, so the compaction didn't write into the existing file.
    EXPECT_EQ(text, "eski");
  }
}

TEST_F(Maintenance, AFailureAfterOneExchangeKeepsItAndSaysWhereBothAre) {
  ScriptedOps scripted;
  // The fixture's folder has no leftover, so the run doesn't begin with a removal and the numbers
  // are one lower than in the nine-step run: compacting dbs.mdb is 4 here and 5 there.
  scripted.failing = {4};  // compact dbs.mdb osstazu.mdb
  try {
    data::CompactDatabasesWithBackups(folder.path(), scripted.Ops());
    FAIL() << "no failure";
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find("sinav.mdb düzenlenmiş hâliyle yerinde (önceki hâli ossyedek.mdb); "
                                         "dbs.mdb eski hâliyle yerinde."),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(scripted.log[4], "compact dbs.mdb osstazu.mdb");
  ExpectBothDatabasesAsBefore();
  EXPECT_EQ(AllRowsOfFile(folder / "ossyedek.mdb"), sinavRows);
  EXPECT_FALSE(fs::exists(folder / "osstazu.mdb"));
  // The failure came before the link step of dbs.mdb, so it has no backup, while the one of
  // sinav.mdb from the finished exchange stays.
  EXPECT_FALSE(fs::exists(folder / "dbsyedek.mdb"));
}

// A kill before each file operation (and after the last): both databases and both backups are
// complete under their own names, and the next maintenance finishes the work.
TEST_F(Maintenance, AKillAtAnyFileOperationLosesNoName) {
  ScriptedOps probe;
  AddOldBackupsAndLeftover();
  data::CompactDatabasesWithBackups(folder.path(), probe.Ops());
  const int steps = static_cast<int>(probe.log.size());

  // Goes one past the last step: no call has the number `steps`, so that child finishes its run
  // and checks the state at the end.
  for (int killAt = 0; killAt <= steps; ++killAt) {
    SCOPED_TRACE(killAt < steps ? "killed before: " + probe.log[killAt] : std::string("killed at the end"));
    TempFolder run;
    CopyFolder(original->path(), run.path());
    for (const char* name : {"ossyedek.mdb", "dbsyedek.mdb", "osstazu.mdb"}) std::ofstream(run / name) << "eski";
    // Forked so that the run can end in the middle without unwinding in the test process; the
    // parent then looks at the files it left.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child ends as a kill would: no undo, no destructor, no flush.
      ScriptedOps killing;
      // Step calls this before the real operation, so the files stand as the operations before
      // number n left them.
      killing.onStep = [killAt](int n) {
        if (n == killAt) ::_exit(0);
      };
      // An exception ends the child with 2, a kill or a finished run with 0, so the parent's check
      // for 0 fails only when the maintenance itself reported an error.
      try {
        data::CompactDatabasesWithBackups(run.path(), killing.Ops());
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    int status = 0;
    // Waits for the child to end before the files are read and before the next maintenance starts
    // on them.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(AllRowsOfFile(run / "sinav.mdb"), sinavRows);
    EXPECT_EQ(AllRowsOfFile(run / "dbs.mdb"), dbsRows);
    ExpectBackupsComplete(run.path());

    // Runs over whatever the kill left, with the default operations. Afterwards the marker text is
    // no longer accepted: both backups must hold full rows, and no intermediate name may remain.
    data::CompactDatabasesWithBackups(run.path());
    EXPECT_EQ(AllRowsOfFile(run / "sinav.mdb"), sinavRows);
    EXPECT_EQ(AllRowsOfFile(run / "dbs.mdb"), dbsRows);
    EXPECT_EQ(AllRowsOfFile(run / "ossyedek.mdb"), sinavRows);
    EXPECT_EQ(AllRowsOfFile(run / "dbsyedek.mdb"), dbsRows);
    EXPECT_EQ(FileNames(run.path()), (std::set<std::string>{"dbs.mdb", "dbsyedek.mdb", "gecici.mdb", "ilksifre.ini",
                                                             "ossyedek.mdb", "sinav.mdb"}));
  }
}

// What a kill left in the exchange of earlier versions, and between the two renames of this one:
// the start-up and the maintenance give the checked copy the database's name.
TEST_F(Maintenance, AnInterruptedExchangeIsFinished) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> interrupt;
  };
  const Case cases[] = {
      {"database moved to its backup, copy beside it",
       [](const fs::path& f) {
         // Leaves the name sinav.mdb vacant, with its previous content under the backup name and
         // an equal copy waiting as osstazu.mdb.
         fs::rename(f / "sinav.mdb", f / "ossyedek.mdb");
         fs::copy_file(f / "ossyedek.mdb", f / "osstazu.mdb");
       }},
      {"backup linked to the database, copy beside it",
       [](const fs::path& f) {
         // Database and backup are two names of one file here, and the compacted copy is still
         // waiting for its rename.
         fs::create_hard_link(f / "dbs.mdb", f / "dbsyedek.mdb");
         Database::Compact(f / "dbs.mdb", f / "osstazu.mdb");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each state is built twice, since either the start-up call or a full maintenance may be the
    // first to meet it.
    for (bool byMaintenance : {false, true}) {
      TempFolder run;
      CopyFolder(original->path(), run.path());
      c.interrupt(run.path());
      if (byMaintenance) {
        data::CompactDatabasesWithBackups(run.path());
      } else {
        // A non-empty text reports that an exchange was finished; the empty one used further down
        // means nothing was done.
        EXPECT_NE(data::FinishInterruptedExchange(run.path()), "");
        EXPECT_FALSE(fs::exists(run / "osstazu.mdb"));
      }
      EXPECT_EQ(AllRowsOfFile(run / "sinav.mdb"), sinavRows);
      EXPECT_EQ(AllRowsOfFile(run / "dbs.mdb"), dbsRows);
    }
  }
  // A copy that does not match the previous file is never put in place.
  fs::rename(folder / "sinav.mdb", folder / "ossyedek.mdb");
  Database::Compact(folder / "dbs.mdb", folder / "osstazu.mdb");
  // The copy was made from dbs.mdb but stands beside the backup of sinav.mdb, so the rows differ.
  // The name stays vacant, as the wrong database under it would be worse than none.
  EXPECT_EQ(data::FinishInterruptedExchange(folder.path()), "");
  EXPECT_FALSE(fs::exists(folder / "sinav.mdb"));
}

TEST_F(Maintenance, ASymbolicLinkUnderAnyOfTheSixNamesIsRefused) {
  for (const char* name : {"sinav.mdb", "dbs.mdb", "ossyedek.mdb", "dbsyedek.mdb", "osstazu.mdb", "gecici.mdb"}) {
    SCOPED_TRACE(name);
    TempFolder run, elsewhere;
    CopyFolder(original->path(), run.path());
    // sinav.mdb, dbs.mdb and gecici.mdb exist and move behind their link. The other three names
    // don't, so their links point at nothing.
    if (fs::exists(run / name)) fs::rename(run / name, elsewhere / name);
    fs::create_symlink(elsewhere / name, run / name);
    const std::set<std::string> before = FileNames(run.path());
    try {
      data::CompactDatabasesWithBackups(run.path());
      ADD_FAILURE() << "no failure";
    } catch (const DbError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string(name) + " bir sembolik bağlantı"), std::string::npos)
          << e.what();
    }
    EXPECT_EQ(FileNames(run.path()), before);
    // The other folder holds just the moved file, or nothing: no file was created through a
    // dangling link.
    EXPECT_EQ(FileNames(elsewhere.path()), fs::exists(original->path() / name) ? std::set<std::string>{name}
                                                                                  : std::set<std::string>{});
    // The start-up path must leave such a folder alone as well, without an error.
    EXPECT_EQ(data::FinishInterruptedExchange(run.path()), "");
  }
}

TEST_F(Maintenance, MissingDatabaseIsReported) {
  fs::remove(folder / "dbs.mdb");
  try {
    data::CompactDatabasesWithBackups(folder.path());
    FAIL() << "no failure";
  } catch (const DbError& e) {
    // The message says where each database stands, the missing one included.
    EXPECT_NE(std::string(e.what()).find("dbs.mdb bulunamadı. sinav.mdb eski hâliyle yerinde; dbs.mdb yok."),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(AllRowsOfFile(folder / "sinav.mdb"), sinavRows);
  // The missing file is noticed before the first exchange, although sinav.mdb would be handled
  // first; otherwise its backup would exist by now.
  EXPECT_FALSE(fs::exists(folder / "ossyedek.mdb"));
}

}  // namespace
