#include <gtest/gtest.h>

#include <filesystem>

#include "data/database.h"
#include "support/temp_folder.h"

namespace data {
namespace {

class Handles : public ::testing::Test {
 protected:
  void SetUp() override {
    main = Database::Create(folder / "dbs.mdb");
    main.CreateTable(TableDef{"sabit", {TextField("s_no", 4), DateField("tarih")}, {IndexDef{"TARIH", {"tarih"}}}});
    main.CreateTable(TableDef{"Cevap", {TextField("s_no", 4)}, {}});
  }
  static void Add(Recordset& rs, const char* number, double date) {
    rs.AddNew();
    rs.SetField("s_no", number);
    rs.SetField("tarih", DateValue{date});
    rs.Update();
  }
  TempFolder folder;
  Database main;
};

// The end of the program: every handle closed, the committed rows in the file, no log beside it,
// a run's transaction still open undone.
TEST_F(Handles, CloseAllForExitLeavesTheFileAloneWithEveryCommittedRow) {
  Database second = Database::Open(folder / "dbs.mdb");
  Recordset held = main.OpenTable("sabit");
  held.SetIndex("TARIH");
  for (int i = 0; i < 50; ++i) Add(held, std::to_string(i).c_str(), 45000 + i);
  held.MoveFirst();
  held.MoveNext();  // a walk holds its snapshot
  Recordset running = second.OpenTable("Cevap");
  Transaction run(second);
  running.AddNew();
  running.SetField("s_no", "YARI");
  running.Update();
  ASSERT_TRUE(std::filesystem::exists(folder / "dbs.mdb-wal"));

  Database::CloseAllForExit();
  EXPECT_FALSE(main.IsOpen());
  EXPECT_FALSE(second.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(folder / "dbs.mdb-wal"));
  EXPECT_FALSE(std::filesystem::exists(folder / "dbs.mdb-shm"));
  Database reopened = Database::Open(folder / "dbs.mdb");
  EXPECT_EQ(reopened.OpenTable("sabit").RecordCount(), 50);
  EXPECT_EQ(reopened.OpenTable("Cevap").RecordCount(), 0);
}

TEST_F(Handles, AfterCheckpointAllTheFileAloneHoldsEveryCommittedRow) {
  // The program ends without closing its databases; a copy of the file alone must be complete.
  Recordset held = main.OpenTable("sabit");
  for (int i = 0; i < 50; ++i) Add(held, std::to_string(i).c_str(), 45000 + i);
  Database::CheckpointAll();

  TempFolder copy;
  std::filesystem::copy_file(folder / "dbs.mdb", copy / "dbs.mdb");
  Database copied = Database::Open(copy / "dbs.mdb");
  EXPECT_EQ(copied.OpenTable("sabit").RecordCount(), 50);
  EXPECT_EQ(main.OpenTable("sabit").RecordCount(), 50);  // the program's own handle goes on working
}

TEST_F(Handles, ASecondHandleWritesWhileRecordsetsAreHeldAndTheyThenSeeIt) {
  Recordset held = main.OpenTable("sabit");
  held.SetIndex("TARIH");
  Recordset heldToo = main.OpenTable("Cevap");
  Add(held, "1", 45000);
  held.MoveFirst();  // positioned, as the main window leaves it

  Database editor = Database::Open(folder / "dbs.mdb");
  Recordset edit = editor.OpenTable("SABIT");
  Add(edit, "2", 44000);
  Add(edit, "3", 46000);
  edit.MoveFirst();
  edit.Edit();
  edit.SetField("s_no", "1a");
  edit.Update();
  editor.Close();

  EXPECT_EQ(held.RecordCount(), 3);
  std::vector<std::string> numbers;
  for (held.MoveFirst(); !held.Eof(); held.MoveNext()) numbers.push_back(held.Field("s_no").AsText());
  EXPECT_EQ(numbers, (std::vector<std::string>{"2", "1a", "3"}));
  EXPECT_EQ(heldToo.RecordCount(), 0);
}

TEST_F(Handles, ARecordsetSeesWhatAnotherRecordsetOfTheSameHandleWrote) {
  Recordset a = main.OpenTable("sabit");
  a.SetIndex("TARIH");
  Recordset b = main.OpenTable("sabit");
  Add(a, "1", 3);
  Add(b, "2", 1);
  a.Seek({DateValue{1}});
  ASSERT_FALSE(a.NoMatch());
  EXPECT_EQ(a.Field("s_no").AsText(), "2");
  b.MoveFirst();
  b.Delete();
  EXPECT_EQ(a.RecordCount(), 1);
  a.MoveFirst();
  EXPECT_EQ(a.Field("s_no").AsText(), "2");
}

TEST_F(Handles, ACurrentRowChangedByAnotherRecordsetReadsAnew) {
  Recordset a = main.OpenTable("sabit");
  Recordset b = main.OpenTable("sabit");
  Add(a, "1", 1);
  a.MoveFirst();
  EXPECT_EQ(a.Field("s_no").AsText(), "1");
  b.MoveFirst();
  b.Edit();
  b.SetField("s_no", "9");
  b.Update();
  EXPECT_EQ(a.Field("s_no").AsText(), "9");
  b.Edit();
  b.SetField("s_no", "8");
  b.Update();
  Add(a, "2", 2);  // a's own write must not make its old copy of the row look current
  EXPECT_EQ(a.Field("s_no").AsText(), "8");
}

TEST_F(Handles, AHandleInATransactionDoesNotBlockReaders) {
  Recordset held = main.OpenTable("sabit");
  Add(held, "1", 1);
  Database run = Database::Open(folder / "dbs.mdb");
  Transaction transaction(run);
  Recordset write = run.OpenTable("sabit");
  Add(write, "2", 2);
  EXPECT_EQ(held.RecordCount(), 1) << "uncommitted rows are not seen";
  held.MoveFirst();
  EXPECT_EQ(held.Field("s_no").AsText(), "1");
  transaction.Commit();
  EXPECT_EQ(held.RecordCount(), 2);
}

// A walk reads rows ahead; what another handle or recordset writes meanwhile must still show.
TEST(Walks, SeeRowsChangedAheadOfThem) {
  TempFolder folder;
  Database db = Database::Create(folder / "w.mdb");
  db.CreateTable(TableDef{"t", {LongField("n"), LongField("v")}, {IndexDef{"n", {"n"}}}});
  Recordset walk = db.OpenTable("t");
  for (long i = 0; i < 100; ++i) {
    walk.AddNew();
    walk.SetField("n", i);
    walk.SetField("v", i);
    walk.Update();
  }
  walk.SetIndex("n");
  Database other = Database::Open(folder / "w.mdb");
  Recordset otherRs = other.OpenTable("t");
  otherRs.SetIndex("n");
  Recordset sameHandle = db.OpenTable("t");
  sameHandle.SetIndex("n");
  long sum = 0, count = 0;
  for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
    const long n = static_cast<long>(walk.Field("n").AsInteger());
    sum += static_cast<long>(walk.Field("v").AsInteger());
    ++count;
    if (n == 10 || n == 50) {  // change a row just ahead, through the other handle and the same one
      Recordset& writer = n == 10 ? otherRs : sameHandle;
      writer.Seek({n + 2});
      writer.Edit();
      writer.SetField("v", 1000);
      writer.Update();
    }
    if (n == 70) {
      walk.Edit();  // the walk's own edit keeps its rows read ahead valid
      walk.SetField("v", 2000);
      walk.Update();
    }
  }
  EXPECT_EQ(count, 100);
  EXPECT_EQ(sum, 4950 - 12 - 52 + 1000 + 1000);  // row 70 was read before it was edited
  long total = 0;
  for (walk.MoveLast(); !walk.Bof(); walk.MovePrevious()) total += static_cast<long>(walk.Field("v").AsInteger());
  EXPECT_EQ(total, 4950 - 12 - 52 - 70 + 1000 + 1000 + 2000);
}

}  // namespace
}  // namespace data
