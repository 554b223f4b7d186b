/*
 * Checks that DeleteAllRows empties a table for a recordset that was already open, obeys a
 * surrounding transaction and throws for an unknown table.
 */
#include <gtest/gtest.h>

#include "data/database.h"
#include "support/temp_folder.h"

namespace {

TEST(DeleteAllRows, EmptiesTheTableForEveryRecordsetAndRollsBack) {
  TempFolder folder;
  data::Database db = data::Database::Create(folder / "t.mdb");
  db.CreateTable({"Satir", {data::TextField("Ad", 10)}, {}});
  data::Recordset held = db.OpenTable("Satir");
  for (const char* name : {"A", "B", "C"}) {
    held.AddNew();
    held.SetField("Ad", data::Value(name));
    held.Update();
  }
  held.MoveFirst();
  {
    // Never committed, so leaving the block rolls the deletion back. The table name is matched
    // without regard to case.
    data::Transaction run(db);
    db.DeleteAllRows("satir");
    EXPECT_EQ(held.RecordCount(), 0);
  }
  EXPECT_EQ(held.RecordCount(), 3);  // rolled back
  db.DeleteAllRows("Satir");
  EXPECT_EQ(held.RecordCount(), 0);
  // Moving in an emptied recordset ends at Eof and does not throw.
  held.MoveFirst();
  EXPECT_TRUE(held.Eof());
  held.AddNew();
  held.SetField("Ad", data::Value("D"));
  held.Update();
  EXPECT_EQ(held.RecordCount(), 1);
  EXPECT_THROW(db.DeleteAllRows("Yok"), data::DbError);
}

}  // namespace
