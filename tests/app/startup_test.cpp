#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/working_recordsets.h"
#include "data/delivered_schema.h"
#include "support/temp_folder.h"
#include "text/lines.h"

namespace app {
namespace {

class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() : previousFolder(std::filesystem::current_path()) {
    data::WriteMissingDeliveredFiles(folder.path());
  }
  ~StartUpTest() override { std::filesystem::current_path(previousFolder); }
  std::filesystem::path In(const char* name) const { return folder.path() / name; }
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
  EXPECT_EQ(StartUp(again, folder.path()), StartUpResult::Ready);
}

TEST_F(StartUpTest, InitialPasswordOfTheInstallation) {
  text::WriteFileAtomically(In("ilksifre.ini"), "1234\r\n");
  ASSERT_EQ(StartUp(state, folder.path()), StartUpResult::Ready);
  EXPECT_EQ(state.initialPassword, "1234");
}

TEST_F(StartUpTest, AMissingDatabaseIsNeverCreated) {
  std::filesystem::remove(In("dbs.mdb"));
  EXPECT_EQ(StartUp(state, folder.path()), StartUpResult::ImportantFileMissing);
  EXPECT_FALSE(std::filesystem::exists(In("dbs.mdb")));
}

TEST_F(StartUpTest, AMissingRequiredTableEndsTheStart) {
  for (const char* table : {"ossgenel", "Frekans1"}) {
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

TEST_F(StartUpTest, AMissingSheetTableOnlyMakesTheStudentTable) {
  RemoveTable("sinav.mdb", "OSGECICI");
  EXPECT_EQ(StartUp(state, folder.path()), StartUpResult::Ready);
  EXPECT_TRUE(state.dbsDb.HasTable("Ogrenci"));
}

}  // namespace
}  // namespace app
