// A walk outside a transaction reads one snapshot: it asks the engine about other handles'
// commits once, still sees every write of this program from the next move, never holds back a
// write of its own handle, and sees another program's writes once the walk ends.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "data/database.h"
#include "data/turkish_collation.h"
#include "support/temp_folder.h"

namespace data {
namespace {

constexpr int kRows = 100;

class WalkSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    db = Database::Create(folder / "w.mdb");
    db.CreateTable(TableDef{"oss0001", {TextField("Numara", 11), SingleField("Puan")}, {IndexDef{"Numara", {"Numara"}}}});
    Recordset rs = db.OpenTable("oss0001");
    for (int i = 0; i < kRows; ++i) Add(rs, std::to_string(1000 + i));
  }
  void TearDown() override {
    if (raw) sqlite3_close_v2(raw);
  }
  static void Add(Recordset& rs, const std::string& number) {
    rs.AddNew();
    rs.SetField("Numara", number);
    rs.Update();
  }
  // A handle of another program: the layer knows nothing of it.
  sqlite3* Raw() {
    if (!raw) {
      EXPECT_EQ(sqlite3_open_v2((folder / "w.mdb").c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      sqlite3_busy_timeout(raw, 2000);
      RegisterTurkishFunctions(raw);
    }
    return raw;
  }
  int RawCount(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(Raw(), sql, -1, &statement, nullptr), SQLITE_OK);
    const int n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return n;
  }

  TempFolder folder;
  Database db;
  sqlite3* raw = nullptr;
};

TEST_F(WalkSnapshot, AWalkAsksForOtherHandlesCommitsOnce) {
  Recordset rs = db.OpenTable("oss0001");
  rs.SetIndex("Numara");
  const long before = rs.CountersForTests().commitChecks;
  int rows = 0;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) rows += rs.Field("Numara").AsText().empty() ? 0 : 1;
  EXPECT_EQ(rows, kRows);
  EXPECT_LE(rs.CountersForTests().commitChecks, before + 1);
}

TEST_F(WalkSnapshot, AnotherHandleOfTheProgramIsSeenFromTheNextMove) {
  Database other = Database::Open(folder / "w.mdb");
  Recordset rs = db.OpenTable("oss0001");
  rs.SetIndex("Numara");
  rs.MoveFirst();
  rs.MoveNext();
  {
    Recordset writer = other.OpenTable("oss0001");
    Add(writer, "9999");
    Transaction transaction(other);
    writer.MoveFirst();
    writer.Delete();  // 1000, already walked past
    transaction.Commit();
  }
  rs.MoveNext();
  EXPECT_EQ(rs.Field("Numara").AsText(), "1002");
  EXPECT_EQ(rs.RecordCount(), kRows);
  rs.MoveLast();
  EXPECT_EQ(rs.Field("Numara").AsText(), "9999");
}

TEST_F(WalkSnapshot, AWriteInTheMiddleOfAWalkIsCommittedAtOnce) {
  Recordset walk = db.OpenTable("oss0001");
  walk.SetIndex("Numara");
  Recordset edit = db.OpenTable("oss0001");
  edit.SetIndex("Numara");
  int rows = 0;
  for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext(), ++rows) {
    if (rows == 10) {
      edit.Seek({walk.Field("Numara")});
      edit.Edit();
      edit.SetField("Puan", 5);
      edit.Update();
      EXPECT_EQ(RawCount("SELECT count(*) FROM oss0001 WHERE Puan = 5"), 1) << "another program sees it";
    }
    if (rows == 20) {
      Transaction transaction(db);
      Add(edit, "0500");
      transaction.Commit();
      EXPECT_EQ(RawCount("SELECT count(*) FROM oss0001"), kRows + 1);
    }
  }
  EXPECT_EQ(rows, kRows) << "the row added before the walk's place is not walked";
}

TEST_F(WalkSnapshot, AnotherProgramsWriteIsSeenWhenTheWalkEnds) {
  Recordset rs = db.OpenTable("oss0001");
  rs.SetIndex("Numara");
  rs.MoveFirst();
  ASSERT_EQ(sqlite3_exec(Raw(), "INSERT INTO oss0001 (Numara) VALUES ('9999')", nullptr, nullptr, nullptr), SQLITE_OK);
  int rows = 1;
  for (rs.MoveNext(); !rs.Eof(); rs.MoveNext()) ++rows;
  EXPECT_EQ(rows, kRows) << "the walk reads one state";
  EXPECT_EQ(rs.RecordCount(), kRows + 1) << "seen once the walk is over";
  // A walk left half-way does not keep the program's next transaction from its writes.
  rs.MoveFirst();
  rs.MoveNext();
  Recordset writer = db.OpenTable("oss0001");
  Transaction transaction(db);
  Add(writer, "9998");
  transaction.Commit();
  EXPECT_EQ(RawCount("SELECT count(*) FROM oss0001"), kRows + 2);
  // Nor the log from being emptied when the program ends.
  rs.MoveFirst();
  rs.MoveNext();
  sqlite3_close_v2(raw);
  raw = nullptr;
  Database::CheckpointAll();
  EXPECT_EQ(std::filesystem::file_size(folder / "w.mdb-wal"), 0u);
  rs.MoveNext();
  EXPECT_EQ(rs.AbsolutePosition(), 2);
}

}  // namespace
}  // namespace data
