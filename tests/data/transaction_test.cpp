/*
 * Checks which writes survive when a run is committed, rolled back, nested, cut short by an
 * exception or ended by Close. Each test starts with two rows in Frekans, so a count of 3 means
 * that one added row was kept. BeginTrans needs a matching CommitTrans or Rollback, while a
 * Transaction object undoes its work when it goes out of scope without Commit. Several tests open
 * the file a second time to count what was really committed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/database.h"
#include "support/temp_folder.h"

namespace data {
namespace {

class Transactions : public ::testing::Test {
 protected:
  void SetUp() override {
    db = Database::Create(folder / "t.mdb");
    db.CreateTable(TableDef{"Frekans", {TextField("Kitap", 1), IntegerField("SoruNo")}, {IndexDef{"Kitap", {"Kitap", "SoruNo"}}}});
    rs = db.OpenTable("Frekans");
    rs.SetIndex("Kitap");
    Add("A", 1);
    Add("B", 2);
  }
  void Add(const char* book, int question) {
    rs.AddNew();
    rs.SetField("Kitap", book);
    rs.SetField("SoruNo", question);
    rs.Update();
  }
  TempFolder folder;
  Database db;
  Recordset rs;
};

TEST_F(Transactions, AFailedRunLeavesTheDataAsItWas) {
  try {
    Transaction transaction(db);
    rs.MoveFirst();
    while (!rs.Eof()) {
      rs.Delete();
      rs.MoveNext();
    }
    Add("C", 3);
    db.CreateTable(TableDef{"oss1", {TextField("a", 1)}, {}});
    // Unwinding destroys transaction before the handler runs, which brings back both deleted rows
    // and removes row C and table oss1.
    throw std::runtime_error("the run fails");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(db.InTransaction());
  EXPECT_FALSE(db.HasTable("oss1"));
  EXPECT_EQ(rs.RecordCount(), 2);
  rs.Seek({"B", 2});
  EXPECT_FALSE(rs.NoMatch());
}

TEST_F(Transactions, CommitKeepsAndNestedRollbackUndoesItsPart) {
  db.BeginTrans();
  Add("C", 3);
  db.BeginTrans();
  Add("D", 4);
  EXPECT_EQ(rs.RecordCount(), 4);
  // Ends only the inner level: the count goes from 4 to 3 as D disappears, and C waits for the
  // outer commit.
  db.Rollback();
  EXPECT_EQ(rs.RecordCount(), 3);
  db.CommitTrans();
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(Database::Open(folder / "t.mdb").OpenTable("frekans").RecordCount(), 3);
  EXPECT_THROW(db.CommitTrans(), DbError);
  EXPECT_THROW(db.Rollback(), DbError);
}

TEST_F(Transactions, AFailedSchemaStepInsideARunUndoesOnlyItself) {
  db.BeginTrans();
  Add("C", 3);
  // Both refusals happen inside the open run; C must still be there to commit.
  EXPECT_THROW(db.CreateTable(TableDef{"frekans", {TextField("a", 1)}, {}}), DbError);
  EXPECT_THROW(db.AppendIndex("Frekans", IndexDef{"Kitap", {"SoruNo"}}), DbError);
  EXPECT_TRUE(db.InTransaction());
  db.CommitTrans();
  EXPECT_EQ(Database::Open(folder / "t.mdb").OpenTable("Frekans").RecordCount(), 3);
}

TEST_F(Transactions, ClosingInARunUndoesTheRun) {
  db.BeginTrans();
  Add("C", 3);
  db.Close();
  EXPECT_EQ(Database::Open(folder / "t.mdb").OpenTable("Frekans").RecordCount(), 2);
}

}  // namespace
}  // namespace data
