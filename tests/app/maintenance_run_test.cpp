/*
 * Checks RunMaintenance, which compacts both database files, keeps the former ones as backups and
 * opens everything again. The program's own recordsets are closed for it and most are reopened,
 * while exam context and settings stay. A file held by another handle stops the run before it
 * starts; a failed compaction is reported only once the databases are open again.
 */
#include "app/maintenance_run.h"

#include <gtest/gtest.h>

#include "app/app_error.h"
#include "app/working_recordsets.h"
#include "support/program_folder.h"

namespace app {
namespace {

class MaintenanceRunTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  std::filesystem::path In(const char* name) const { return folder.path() / name; }
  void ExpectReopened() {
    EXPECT_TRUE(state.sinavDb.IsOpen());
    EXPECT_TRUE(state.dbsDb.IsOpen());
    // Each slot names its recordset by a pointer to member, so a recordset added to that order is
    // checked here as well.
    for (const RecordsetSlot& slot : ReopenedRecordsetOrder())
      EXPECT_TRUE((state.recordsets.*slot.member).IsOpen()) << slot.table;
    // These three are expected to stay closed after a run.
    EXPECT_FALSE(state.recordsets.ossgenelRs.IsOpen());
    EXPECT_FALSE(state.recordsets.dbsOssgenelRs.IsOpen());
    EXPECT_FALSE(state.recordsets.isimlerRs.IsOpen());
  }
};

TEST_F(MaintenanceRunTest, CompactsBothFilesKeepsBackupsAndReopens) {
  apptest::AddFacultyExam(state, "0001", "Final");
  apptest::AddVocationalExam(state, "0002");
  state.context.currentExamNo = "0001";
  state.settings.institutionName = "Pelvor";
  // An open recordset outside state.recordsets; the run has to close this one too.
  state.resultsRs = state.sinavDb.OpenTable("sabit");
  RunMaintenance(state, folder.path());
  EXPECT_TRUE(std::filesystem::exists(In("ossyedek.mdb")));
  EXPECT_TRUE(std::filesystem::exists(In("dbsyedek.mdb")));
  // The intermediate file must not be left behind.
  EXPECT_FALSE(std::filesystem::exists(In("osstazu.mdb")));
  ExpectReopened();
  EXPECT_FALSE(state.resultsRs.IsOpen());
  EXPECT_EQ(state.context.currentExamNo, "0001");
  EXPECT_EQ(state.settings.institutionName, "Pelvor");
  EXPECT_EQ(state.recordsets.sabitRs.RecordCount(), 1);
  EXPECT_EQ(state.recordsets.dbsSabitRs.RecordCount(), 1);
  // A second run keeps the files of the first as the new backups.
  RunMaintenance(state, folder.path());
  ExpectReopened();
}

TEST_F(MaintenanceRunTest, RefusesWhileAnotherHandleHoldsAFile) {
  // Only dbs.mdb is held, yet the oss file must not be touched either.
  data::Database editor = data::Database::Open(In("dbs.mdb"));
  try {
    RunMaintenance(state, folder.path());
    FAIL() << "no refusal";
  } catch (const AppError& e) {
    EXPECT_NE(std::string(e.what()).find("açık"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(In("dbsyedek.mdb")));
  EXPECT_TRUE(state.recordsets.ossgenelRs.IsOpen());  // nothing was touched
  editor.Close();
  // With the handle closed the same call goes through; an exception would fail the test.
  RunMaintenance(state, folder.path());
}

TEST_F(MaintenanceRunTest, AFailedCompactionIsReportedAfterReopening) {
  data::MaintenanceFileOps ops = data::DefaultMaintenanceFileOps();
  // Replaces the compaction step only; the other file operations remain the real ones.
  ops.compact = [](const std::filesystem::path&, const std::filesystem::path&) {
    throw data::DbError("sıkıştırma olmadı");
  };
  apptest::AddFacultyExam(state, "0001");
  try {
    RunMaintenance(state, folder.path(), ops);
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_NE(std::string(e.what()).find("sıkıştırma olmadı"), std::string::npos);
  }
  ExpectReopened();
  // The row added before the failed run is still there.
  EXPECT_EQ(state.recordsets.sabitRs.RecordCount(), 1);
}

}  // namespace
}  // namespace app
