#include <gtest/gtest.h>

#include "data/database.h"
#include "temp_folder.h"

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

}  // namespace
}  // namespace data
