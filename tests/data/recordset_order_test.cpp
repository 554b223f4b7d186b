/*
 * Checks fixed cases of a recordset's order, seeks and positions on one small table, with the
 * expected rows written out. Every test starts from a fresh database without rows, adds some
 * through Add, in most cases chooses an index, and then reads back by walking, seeking or going to
 * a position. Deletes and edits of the index key change which row a later move must reach, and
 * moves or positions outside the rows are expected to throw DbError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/database.h"
#include "support/temp_folder.h"

namespace data {
namespace {

class RecordsetOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    db = Database::Create(folder / "t.mdb");
    db.CreateTable(TableDef{"Kisi",
                            {TextField("Ad", 20), IntegerField("No"), SingleField("Puan")},
                            {IndexDef{"Ad", {"Ad"}}, IndexDef{"AdNo", {"Ad", "No"}}, IndexDef{"Puan", {"Puan"}}}});
  }
  void Add(Recordset& rs, const Value& name, const Value& number, const Value& score = Value()) {
    rs.AddNew();
    rs.SetField("Ad", name);
    rs.SetField("No", number);
    rs.SetField("Puan", score);
    rs.Update();
  }
  // Moves the recordset it is given and leaves it at Eof, so a caller that needs a current row
  // afterwards has to move again.
  static std::vector<std::string> Walk(Recordset& rs, const char* field) {
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out.push_back(rs.Field(field).AsText());
    return out;
  }

  // Declared before db, so db is destroyed first and the folder that holds its file after it.
  TempFolder folder;
  Database db;
};

TEST_F(RecordsetOrder, IndexOrderIsTurkishAndCaseInsensitive) {
  Recordset rs = db.OpenTable("Kisi");
  int n = 0;
  for (const char* name : {"irem", "İlker", "Işık", "ılgın", "Çelik", "Cem"}) Add(rs, name, n++);
  EXPECT_EQ(Walk(rs, "Ad"), (std::vector<std::string>{"irem", "İlker", "Işık", "ılgın", "Çelik", "Cem"}))
      << "without an index: the order the rows were added";
  rs.SetIndex("Ad");
  // Dotless ı comes before dotted i, whatever the case. Within each pair the second letter or a
  // later one decides: l before ş puts ılgın before Işık, and l before r puts İlker before irem.
  EXPECT_EQ(Walk(rs, "Ad"), (std::vector<std::string>{"Cem", "Çelik", "ılgın", "Işık", "İlker", "irem"}));
}

TEST_F(RecordsetOrder, SeekFindsEqualTextTheTurkishWay) {
  Recordset rs = db.OpenTable("Kisi");
  Add(rs, "CAN", 1);
  Add(rs, "ALİ", 2);
  Add(rs, "12  ", 3);
  rs.SetIndex("Ad");
  struct Case {
    const char* sought;
    bool found;
    long number;
  };
  for (const Case& c : {Case{"can", true, 1}, Case{"ali", true, 2}, Case{"ALI", false, 0}, Case{"12", true, 3},
                        Case{"12   ", true, 3}, Case{"ca", false, 0}}) {
    rs.Seek({c.sought});
    EXPECT_EQ(!rs.NoMatch(), c.found) << c.sought;
    if (c.found) EXPECT_EQ(rs.Field("No").AsInteger(), c.number) << c.sought;
    else EXPECT_TRUE(rs.Eof()) << c.sought;
  }
}

TEST_F(RecordsetOrder, SeekOnDuplicatesFindsFirstAddedAndMoveNextFollowsIndex) {
  Recordset rs = db.OpenTable("Kisi");
  Add(rs, "b", 1);
  Add(rs, "a", 2);
  Add(rs, "B", 3);
  Add(rs, "c", 4);
  Add(rs, "b", 5);
  rs.SetIndex("Ad");
  // By index the numbers run 2, 1, 3, 5, 4, with the three equal names in the order added. The
  // seek lands on 1, so the walk from there leaves out 2.
  rs.Seek({"B"});
  ASSERT_FALSE(rs.NoMatch());
  std::vector<long> numbers;
  for (; !rs.Eof(); rs.MoveNext()) numbers.push_back(static_cast<long>(rs.Field("No").AsInteger()));
  EXPECT_EQ(numbers, (std::vector<long>{1, 3, 5, 4}));
}

TEST_F(RecordsetOrder, SeekOnSeveralKeys) {
  Recordset rs = db.OpenTable("Kisi");
  Add(rs, "a", 2, 0.5);
  Add(rs, "a", 1, 1.5);
  Add(rs, "b", 1, 2.5);
  Add(rs, "a", 1, 3.5);
  rs.SetIndex("AdNo");
  // Two rows hold a and 1. They keep the order added, so the one with 1.5 is found and not the one
  // with 3.5.
  rs.Seek({"A", 1});
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_DOUBLE_EQ(rs.Field("Puan").AsDouble(), 1.5);
  rs.Seek({"a", "2"});  // a text that reads as a number finds the number
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_DOUBLE_EQ(rs.Field("Puan").AsDouble(), 0.5);
  rs.Seek({"b", 2});
  EXPECT_TRUE(rs.NoMatch());
  rs.SetIndex("Puan");
  rs.Seek({1.5});
  EXPECT_FALSE(rs.NoMatch());
  rs.Edit();
  // A Single keeps 0.1 as about 0.10000000149, so a seek that compared it with the double 0.1
  // would miss the row.
  rs.SetField("Puan", 0.1);
  rs.Update();
  rs.Seek({0.1});  // compared as the Single field stores it
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_EQ(rs.Field("No").AsInteger(), 1);
  rs.Seek({"x"});
  EXPECT_TRUE(rs.NoMatch()) << "a text that is no number equals no number";
  rs.SetIndex("AdNo");
  rs.Seek({"b"});  // fewer keys than the index has
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_DOUBLE_EQ(rs.Field("Puan").AsDouble(), 2.5);
  EXPECT_THROW(rs.Seek({"a", 1, 2}), DbError);
}

TEST_F(RecordsetOrder, NullsComeFirst) {
  Recordset rs = db.OpenTable("Kisi");
  Add(rs, "x", 1, 2.0);
  Add(rs, "y", 2, Value());
  Add(rs, "z", 3, -1.0);
  Add(rs, Value(), 4, Value());
  rs.SetIndex("Puan");
  // The two Null scores come first in the order added, then -1 and 2.
  EXPECT_EQ(Walk(rs, "No"), (std::vector<std::string>{"2", "4", "3", "1"}));
  rs.SetIndex("Ad");
  EXPECT_EQ(Walk(rs, "No"), (std::vector<std::string>{"4", "1", "2", "3"}));
}

TEST_F(RecordsetOrder, PositionsAfterDelete) {
  Recordset rs = db.OpenTable("Kisi");
  for (int i = 1; i <= 5; ++i) Add(rs, std::string(1, static_cast<char>('a' + i - 1)), i);
  rs.SetIndex("Ad");
  rs.SetAbsolutePosition(2);  // "c"
  rs.Delete();
  EXPECT_EQ(rs.AbsolutePosition(), -1);
  EXPECT_THROW(rs.Field("No"), DbError) << "no current row after a delete";
  // Row d took over position 2 when c went, so moving on from the gap lands on d and does not skip
  // to e.
  rs.MoveNext();
  EXPECT_EQ(rs.Field("Ad").AsText(), "d");
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  rs.Delete();
  rs.MovePrevious();
  EXPECT_EQ(rs.Field("Ad").AsText(), "b");
  rs.MoveLast();
  rs.Delete();
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 2);
  // Emptying from the first row, the way the runs empty a table.
  rs.MoveFirst();
  // Each MoveNext goes to the row that took the deleted one's place. After the last delete it ends
  // at Eof, and with no rows left Bof is true as well.
  while (!rs.Eof()) {
    rs.Delete();
    rs.MoveNext();
  }
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_TRUE(rs.Bof());
}

TEST_F(RecordsetOrder, AbsolutePositionAndBookmarks) {
  Recordset rs = db.OpenTable("Kisi");
  for (const char* name : {"d", "b", "a", "c"}) Add(rs, name, 0);
  rs.SetIndex("Ad");
  EXPECT_EQ(rs.RecordCount(), 4);
  for (long p : {3L, 0L, 2L}) {
    rs.SetAbsolutePosition(p);
    EXPECT_EQ(rs.AbsolutePosition(), p);
    EXPECT_EQ(rs.Field("Ad").AsText(), std::string(1, static_cast<char>('a' + p)));
  }
  EXPECT_THROW(rs.SetAbsolutePosition(4), DbError);
  EXPECT_THROW(rs.SetAbsolutePosition(-1), DbError);

  rs.MoveFirst();  // "a"
  Add(rs, "bb", 7);
  EXPECT_EQ(rs.Field("Ad").AsText(), "a") << "AddNew leaves the current row where it was";
  rs.SetBookmark(rs.LastModified());
  EXPECT_EQ(rs.Field("Ad").AsText(), "bb");
  // The order is now a, b, bb, c, d.
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  const Bookmark mark = rs.GetBookmark();
  rs.MoveLast();
  rs.SetBookmark(mark);
  EXPECT_EQ(rs.Field("No").AsInteger(), 7);
}

TEST_F(RecordsetOrder, EditOfAnIndexKeyMovesTheRowAndKeepsItCurrent) {
  Recordset rs = db.OpenTable("Kisi");
  for (int i = 1; i <= 4; ++i) Add(rs, "n", i, i * 10.0);
  rs.SetIndex("Puan");
  // Rank writing walks an index from the end and edits each row.
  int rank = 1;
  // The edited field is not part of the index in use, so no row shifts during the walk: the score
  // 40 gets rank 1 and the score 10 gets rank 4.
  for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious()) {
    rs.Edit();
    rs.SetField("No", rank++);
    rs.Update();
  }
  EXPECT_EQ(Walk(rs, "No"), (std::vector<std::string>{"4", "3", "2", "1"}));
  rs.MoveFirst();
  rs.Edit();
  rs.SetField("Puan", 99);
  rs.Update();
  // The score went from 10 to 99, so the row went from the first place to the last of four, and
  // the row with 40 is now just before it.
  EXPECT_EQ(rs.AbsolutePosition(), 3);
  EXPECT_DOUBLE_EQ(rs.Field("Puan").AsDouble(), 99);
  rs.MovePrevious();
  EXPECT_DOUBLE_EQ(rs.Field("Puan").AsDouble(), 40);
}

TEST_F(RecordsetOrder, MovesPastTheEndsFail) {
  Recordset rs = db.OpenTable("Kisi");
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_THROW(rs.MoveNext(), DbError);
  Add(rs, "a", 1);
  rs.MoveFirst();
  // Stepping off the only row is allowed and gives Eof; one more step throws. From Eof
  // MovePrevious returns to the last row, and the same rule then holds towards Bof.
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW(rs.MoveNext(), DbError);
  rs.MovePrevious();
  EXPECT_EQ(rs.Field("Ad").AsText(), "a");
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());
  EXPECT_THROW(rs.MovePrevious(), DbError);
}

}  // namespace
}  // namespace data
