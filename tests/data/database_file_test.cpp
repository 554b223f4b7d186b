/*
 * Checks the life of a database file: create, open, close and compact, with the refusals of each
 * step. Open takes existing databases, Create takes free names, and Compact copies a closed source
 * to a free target. Recordsets depend on the Database they came from and stop working when it
 * closes. The Compaction fixture builds one source file whose handle is gone before a test body
 * starts, because Compact refuses a source that is still open.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/database.h"
#include "support/temp_folder.h"

namespace data {
namespace {

namespace fs = std::filesystem;

TEST(DatabaseFile, OpeningAMissingFileFailsAndCreatesNothing) {
  TempFolder folder;
  try {
    Database::Open(folder / "sinav.mdb");
    FAIL() << "opened a missing file";
  } catch (const DbError& e) {
    // The message carries the file name without its folder.
    EXPECT_STREQ(e.what(), "'sinav.mdb' dosyası bulunamadı");
  }
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(DatabaseFile, CreateRefusesAnExistingFileAndOpenRefusesAForeignOne) {
  TempFolder folder;
  // Closed at once, so the refusal on the next line is due to the existing file and not to an open
  // handle.
  Database::Create(folder / "a.mdb").Close();
  EXPECT_THROW(Database::Create(folder / "a.mdb"), DbError);
  EXPECT_NO_THROW(Database::Open(folder / "a.mdb"));
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before Open reads it.
  std::ofstream(folder / "b.mdb") << "not a database";
  EXPECT_THROW(Database::Open(folder / "b.mdb"), DbError);
}

// One Close must end both objects: db and rs report closed, and later calls on either throw
// DbError instead of touching a released handle. The handle count for the path goes from 1 to 0.
TEST(DatabaseFile, CloseClosesTheRecordsetsOfTheHandle) {
  TempFolder folder;
  Database db = Database::Create(folder / "a.mdb");
  db.CreateTable(TableDef{"t", {TextField("a", 4)}, {}});
  Recordset rs = db.OpenTable("t");
  rs.AddNew();
  rs.SetField("a", "x");
  rs.Update();
  EXPECT_EQ(Database::OpenHandleCount(folder / "a.mdb"), 1);
  db.Close();
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_THROW(rs.MoveFirst(), DbError);
  EXPECT_THROW(rs.RecordCount(), DbError);
  EXPECT_THROW(db.OpenTable("t"), DbError);
  EXPECT_EQ(Database::OpenHandleCount(folder / "a.mdb"), 0);
  EXPECT_FALSE(fs::exists(folder / "a.mdb-wal")) << "a closed file leaves no log behind";
}

class Compaction : public ::testing::Test {
 protected:
  // Both locals end with this function, rs before db, which leaves the file closed for Compact.
  void SetUp() override {
    Database db = Database::Create(folder / "sinav.mdb");
    db.CreateTable(TableDef{"Isimler", {TextField("Sec_Ad", 20), LongField("n")}, {IndexDef{"Ad", {"Sec_Ad"}}}});
    Recordset rs = db.OpenTable("Isimler");
    long n = 0;
    for (const char* name : {"irem", "İlker", "Işık", "ılgın", "Çelik", "Cem"}) {
      rs.AddNew();
      rs.SetField("Sec_Ad", name);
      rs.SetField("n", n++);
      rs.Update();
    }
    rs.MoveFirst();
    rs.Delete();  // the copy keeps the rows and the numbers of the rows
  }
  TempFolder folder;
};

TEST_F(Compaction, KeepsEveryRowInTurkishOrder) {
  Database::Compact(folder / "sinav.mdb", folder / "osstazu.mdb");
  Database copy = Database::Open(folder / "osstazu.mdb");
  Recordset rs = copy.OpenTable("isimler");
  EXPECT_EQ(rs.RecordCount(), 5);
  std::vector<std::string> names;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) names.push_back(rs.Field("Sec_Ad").AsText());
  // Without an index the rows come in the order they were added, less the deleted "irem".
  EXPECT_EQ(names, (std::vector<std::string>{"İlker", "Işık", "ılgın", "Çelik", "Cem"}));
  rs.SetIndex("Ad");
  names.clear();
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) names.push_back(rs.Field("Sec_Ad").AsText());
  // Turkish alphabetical order: C before Ç, and dotless ı before dotted i. "ılgın" precedes "Işık"
  // because l sorts before ş, whatever the case of the first letter.
  EXPECT_EQ(names, (std::vector<std::string>{"Cem", "Çelik", "ılgın", "Işık", "İlker"}));
  rs.AddNew();
  rs.SetField("Sec_Ad", "Zeki");
  rs.Update();
  rs.SetBookmark(rs.LastModified());
  // Positions count from 0, so "Zeki" as the last of six rows in index order is at 5. The copied
  // index therefore also takes new entries.
  EXPECT_EQ(rs.AbsolutePosition(), 5);
}

TEST_F(Compaction, RefusesAnExistingTargetAndAnOpenSource) {
  std::ofstream(folder / "hedef.mdb") << "x";
  EXPECT_THROW(Database::Compact(folder / "sinav.mdb", folder / "hedef.mdb"), DbError);
  EXPECT_EQ(fs::file_size(folder / "hedef.mdb"), 1u);
  {
    // The path is spelled with an extra "." on purpose: the open source must be recognised by
    // file, not by equal path text.
    Database open = Database::Open(folder.path() / "." / "sinav.mdb");
    EXPECT_THROW(Database::Compact(folder / "sinav.mdb", folder / "kopya.mdb"), DbError);
    EXPECT_FALSE(fs::exists(folder / "kopya.mdb"));
  }
  EXPECT_THROW(Database::Compact(folder / "yok.mdb", folder / "kopya.mdb"), DbError);
  EXPECT_NO_THROW(Database::Compact(folder / "sinav.mdb", folder / "kopya.mdb"));
}

}  // namespace
}  // namespace data
