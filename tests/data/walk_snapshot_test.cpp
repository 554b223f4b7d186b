// A walk outside a transaction reads one snapshot: it asks the engine about other handles'
// commits once, still sees every write of this program from the next move, never holds back a
// write of its own handle, and sees another program's writes once the walk ends.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A walk left half-way holds its snapshot; every call that starts from a place of its own (on the
// walking recordset or on another of its handle) sees what another program committed since, and
// the walk then goes on from where it stood.
TEST_F(WalkSnapshot, ACallThatStartsAnewSeesAnotherProgramsCommitWhileAWalkIsHeld) {
  struct Case {
    const char* name;
    bool sameRecordset;
    void (*start)(Recordset&);
    bool findsTheRow;  // the call lands on the new row
  };
  const Case cases[] = {
      {"Seek on the walking recordset", true, [](Recordset& rs) { rs.Seek({Value("9999")}); }, true},
      {"Seek on another recordset", false, [](Recordset& rs) { rs.Seek({Value("9999")}); }, true},
      {"FindFirst", false, [](Recordset& rs) { rs.FindFirst({Criterion{"Numara", Criterion::Op::Equals, Value("9999")}}); }, true},
      {"MoveLast", false, [](Recordset& rs) { rs.MoveLast(); }, true},
      {"MoveFirst", false, [](Recordset& rs) { rs.MoveFirst(); }, false},
      {"SetIndex", false, [](Recordset& rs) { rs.SetIndex("Numara"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recordset walk = db.OpenTable("oss0001");
    walk.SetIndex("Numara");
    Recordset other = db.OpenTable("oss0001");
    other.SetIndex("Numara");
    walk.MoveFirst();
    walk.MoveNext();
    ASSERT_EQ(sqlite3_exec(Raw(), "DELETE FROM oss0001 WHERE Numara = '9999'", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(Raw(), "INSERT INTO oss0001 (Numara) VALUES ('9999')", nullptr, nullptr, nullptr), SQLITE_OK);
    Recordset& starting = c.sameRecordset ? walk : other;
    c.start(starting);
    EXPECT_EQ(starting.RecordCount(), kRows + 1);
    if (c.findsTheRow) {
      EXPECT_FALSE(starting.NoMatch());
      EXPECT_EQ(starting.Field("Numara").AsText(), "9999");
    }
    if (!c.sameRecordset) {
      walk.MoveNext();
      EXPECT_EQ(walk.Field("Numara").AsText(), "1002") << "the walk goes on from its place";
    }
  }
}

// Another handle of another process, as the program and a second copy of it (or dbdump) would be.
TEST_F(WalkSnapshot, AnotherProcesssCommittedRowIsFoundBySeekWhileAWalkIsHeld) {
  Recordset walk = db.OpenTable("oss0001");
  walk.SetIndex("Numara");
  walk.MoveFirst();
  walk.MoveNext();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* own = nullptr;
    int rc = sqlite3_open_v2((folder / "w.mdb").c_str(), &own, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(own, 2000);
      RegisterTurkishFunctions(own);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(own, "INSERT INTO oss0001 (Numara) VALUES ('9999')", nullptr, nullptr, nullptr);
    sqlite3_close_v2(own);
    ::_exit(rc == SQLITE_OK ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Recordset seek = db.OpenTable("oss0001");
  seek.SetIndex("Numara");
  seek.Seek({Value("9999")});
  EXPECT_FALSE(seek.NoMatch());
  EXPECT_EQ(seek.RecordCount(), kRows + 1);
  walk.Seek({Value("9999")});
  EXPECT_FALSE(walk.NoMatch());
}

}  // namespace
}  // namespace data
