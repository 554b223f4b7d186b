// The access patterns of the runs keep their results, and the recordset's counters show that a
// repeated call rereads nothing: the order is read once, and each write computes at most the one
// sort key of the row it wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/temp_folder.h"

namespace data {
namespace {

constexpr int kRows = 200;

// Gives four digits for i from 0 to 8999, so the text order of the numbers is their numeric order
// and row i stands at position i while the numbers run without a gap.
std::string Number(int i) { return std::to_string(1000 + i); }

// Fixture with one table of kRows rows under three indexes. The tests take the recordset's
// counters after a first access has read the order, and then check how little the repeated calls
// add to them.
class RecordsetCost : public ::testing::Test {
 protected:
  void SetUp() override {
    db = Database::Create(folder / "c.mdb");
    db.CreateTable(TableDef{"oss0001",
                            {TextField("Numara", 11), TextField("Ad", 20), SingleField("Puan"), SingleField("Not")},
                            {IndexDef{"Numara", {"Numara"}}, IndexDef{"Ad", {"Ad"}}, IndexDef{"Puan", {"Puan"}}}});
    Recordset rs = db.OpenTable("oss0001");
    // Numbers in a shuffled order, names and scores in other orders.
    for (int k = 0; k < kRows; ++k) Add(rs, (k * 37) % kRows);
  }
  // 13 and 7 share no factor with 200, so each name and each score occurs once among the first 200
  // rows. Row 10 gets number 1010, name Ad130 and score 70. "Not" stays unset.
  static void Add(Recordset& rs, int i) {
    rs.AddNew();
    rs.SetField("Numara", Number(i));
    rs.SetField("Ad", "Ad" + std::to_string((i * 13) % kRows));
    rs.SetField("Puan", static_cast<double>((i * 7) % kRows));
    rs.Update();
  }
  // Moves the recordset: afterwards it stands past the last row, and its former position is lost.
  static std::vector<std::string> Walk(Recordset& rs, const char* field) {
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out.push_back(rs.Field(field).AsText());
    return out;
  }
  // Half open: `to` itself is not included.
  static std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back(Number(i));
    return out;
  }

  TempFolder folder;
  Database db;
};

TEST_F(RecordsetCost, SettingTheCurrentIndexAgainKeepsTheOrderAndGoesToTheFirstRow) {
  Transaction transaction(db);
  Recordset rs = db.OpenTable("oss0001");
  rs.SetIndex("Numara");
  // The seek makes the recordset read its order and keys, so the counters taken next already
  // contain that one-time cost.
  rs.Seek({Number(5)});
  const RecordsetCounters once = rs.CountersForTests();
  for (int i = 0; i < 50; ++i) {
    // Written in lower case on purpose: the name has to be recognised as the current index. The
    // call goes back to the first row yet keeps the order already read.
    rs.SetIndex("numara");
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    rs.Seek({Number(i)});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.AbsolutePosition(), i);
  }
  EXPECT_EQ(rs.CountersForTests().orderRowsRead, once.orderRowsRead);
  EXPECT_EQ(rs.CountersForTests().sortKeysComputed, once.sortKeysComputed);
  rs.SetIndex("Ad");
  EXPECT_EQ(rs.Field("Ad").AsText(), "Ad0") << "another index reads its own order";
  // A real change of index costs one read of the whole order, exactly kRows rows.
  EXPECT_EQ(rs.CountersForTests().orderRowsRead, once.orderRowsRead + kRows);
}

TEST_F(RecordsetCost, RowsAddedUnderAnIndexJoinItsOrderInPlace) {
  Transaction transaction(db);
  Recordset rs = db.OpenTable("oss0001");
  rs.SetIndex("Numara");
  rs.Seek({Number(100)});
  const RecordsetCounters before = rs.CountersForTests();
  // Counts down, so each new row goes in ahead of those added before it, at position 200, and not
  // simply at the end. The current row at 100 lies before them and keeps its position.
  for (int i = kRows + 99; i >= kRows; --i) {
    Add(rs, i);
    EXPECT_EQ(rs.Field("Numara").AsText(), Number(100)) << "the current row stays current";
  }
  EXPECT_EQ(rs.AbsolutePosition(), 100);
  EXPECT_EQ(rs.CountersForTests().orderRowsRead, before.orderRowsRead);
  EXPECT_EQ(rs.CountersForTests().sortKeysComputed, before.sortKeysComputed + 100) << "one key per added row";
  rs.Seek({Number(kRows + 42)});
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_EQ(rs.AbsolutePosition(), kRows + 42);
  // The last row added is the one with i equal to kRows, which now stands before the other new
  // ones.
  rs.SetBookmark(rs.LastModified());
  EXPECT_EQ(rs.Field("Numara").AsText(), Number(kRows));
  EXPECT_EQ(Walk(rs, "Numara"), Numbers(0, kRows + 100));
  transaction.Commit();
  // A new recordset reads the order from the table, so this compares the order kept in memory with
  // the stored one.
  Recordset fresh = db.OpenTable("oss0001");
  fresh.SetIndex("Numara");
  EXPECT_EQ(Walk(fresh, "Numara"), Numbers(0, kRows + 100));
}

TEST_F(RecordsetCost, AWalkEditedThroughASecondRecordsetRereadsNothing) {
  Transaction transaction(db);
  Recordset walk = db.OpenTable("oss0001");
  walk.SetIndex("Ad");
  Recordset edit = db.OpenTable("oss0001");
  edit.SetIndex("Numara");
  // Both recordsets are placed once before the counters are taken, so reading their orders isn't
  // counted as a cost of the walk.
  walk.MoveFirst();
  edit.Seek({Number(0)});
  const RecordsetCounters walkBefore = walk.CountersForTests();
  const RecordsetCounters editBefore = edit.CountersForTests();
  int rows = 0;
  for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext(), ++rows) {
    edit.Seek({walk.Field("Numara")});
    ASSERT_FALSE(edit.NoMatch());
    edit.Edit();
    // "Not" is a key of neither index in use, so the write moves no row in either order, and the
    // walk can go on without new sort keys.
    edit.SetField("Not", rows);
    edit.Update();
    EXPECT_EQ(walk.Field("Not").AsInteger(), rows) << "the walked row is read afresh";
    EXPECT_EQ(walk.AbsolutePosition(), rows);
  }
  EXPECT_EQ(rows, kRows);
  EXPECT_EQ(walk.CountersForTests().orderRowsRead, walkBefore.orderRowsRead);
  EXPECT_EQ(walk.CountersForTests().sortKeysComputed, walkBefore.sortKeysComputed);
  EXPECT_EQ(edit.CountersForTests().orderRowsRead, editBefore.orderRowsRead);
}

TEST_F(RecordsetCost, AKeyWrittenThroughASecondRecordsetMovesOneEntryOfTheFirst) {
  Transaction transaction(db);
  Recordset walk = db.OpenTable("oss0001");
  walk.SetIndex("Numara");
  Recordset edit = db.OpenTable("oss0001");
  edit.SetIndex("Ad");
  walk.Seek({Number(10)});
  edit.MoveFirst();
  const RecordsetCounters before = walk.CountersForTests();
  // Number 10 becomes number 2500 (last); number 3 becomes 0105 (first); number 9 is deleted.
  for (auto [from, to] : std::initializer_list<std::pair<int, const char*>>{{10, "2500"}, {3, "0105"}}) {
    // `edit` is ordered by "Ad", so changing "Numara" leaves its own order alone; only the order
    // held by `walk` has an entry to move.
    edit.FindFirst({Criterion{"Numara", Criterion::Op::Equals, Number(from)}});
    ASSERT_FALSE(edit.NoMatch());
    edit.Edit();
    edit.SetField("Numara", to);
    edit.Update();
  }
  EXPECT_EQ(walk.Field("Numara").AsText(), "2500") << "the current row stays current at its new place";
  EXPECT_EQ(walk.AbsolutePosition(), kRows - 1);
  walk.Seek({Number(11)});
  // 0105 now stands first and 1003 and 1010 are gone from their places: 0105, 1000, 1001, 1002,
  // 1004 to 1009 take positions 0 to 9, so 1011 is at 10. Deleting 1009 then moves it to 9, with
  // 1008 before it.
  EXPECT_EQ(walk.AbsolutePosition(), 10);
  edit.FindFirst({Criterion{"Numara", Criterion::Op::Equals, Number(9)}});
  edit.Delete();
  EXPECT_EQ(walk.AbsolutePosition(), 9);
  walk.MovePrevious();
  EXPECT_EQ(walk.Field("Numara").AsText(), Number(8));
  walk.MoveFirst();
  EXPECT_EQ(walk.Field("Numara").AsText(), "0105");
  EXPECT_EQ(walk.CountersForTests().orderRowsRead, before.orderRowsRead);
  // The limit of six is two keys for each of the three writes: two changed numbers and one
  // deletion.
  EXPECT_LE(walk.CountersForTests().sortKeysComputed, before.sortKeysComputed + 6) << "two keys per write at most";
  EXPECT_EQ(walk.RecordCount(), kRows - 1);
}

TEST_F(RecordsetCost, EditingTheCurrentIndexKeyMovesTheRow) {
  Transaction transaction(db);
  Recordset rs = db.OpenTable("oss0001");
  rs.SetIndex("Puan");
  rs.Seek({0});  // the keys are read once
  const RecordsetCounters before = rs.CountersForTests();
  // Every score doubled in a walk: the edited row stays current, so the walk goes on after it.
  int edited = 0;
  // From the highest score down, a doubled score still lies above the scores not yet visited and
  // below those already doubled, so each row is met once. Walking upwards, 5 would become 10 and
  // the walk would go on behind 6 to 9.
  for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious(), ++edited) {
    rs.Edit();
    rs.SetField("Puan", rs.Field("Puan").AsDouble() * 2);
    rs.Update();
  }
  EXPECT_EQ(edited, kRows);
  EXPECT_EQ(rs.CountersForTests().orderRowsRead, before.orderRowsRead);
  EXPECT_EQ(rs.CountersForTests().sortKeysComputed, before.sortKeysComputed + kRows);
  rs.Seek({50});
  ASSERT_FALSE(rs.NoMatch());
  // After doubling, the score at position p is 2p, so 50 is found at 25.
  EXPECT_EQ(rs.AbsolutePosition(), 25);
  rs.Seek({2 * (kRows - 1)});
  EXPECT_EQ(rs.AbsolutePosition(), kRows - 1);
  rs.Edit();
  // Moves the current row from the last place to the first; it stays current, so the next row is
  // the one with score 0.
  rs.SetField("Puan", -1);
  rs.Update();
  EXPECT_EQ(rs.AbsolutePosition(), 0);
  rs.MoveNext();
  EXPECT_EQ(rs.Field("Puan").AsDouble(), 0);
}

// A rank rewrite: every row of a large table walked in the order of an index, its own key
// rewritten in place. Each edit moves one entry of the held order and updates about log n of its
// places, wherever in the order the row stands.
TEST_F(RecordsetCost, AWalkRewritingEachRowsOwnKeyUpdatesLogNPlacesPerRow) {
  constexpr int kLarge = 12000;
  db.CreateTable(TableDef{"Sira", {SingleField("Puan"), SingleField("Sira")}, {IndexDef{"Puan", {"Puan"}}}});
  Transaction transaction(db);
  {
    Recordset fill = db.OpenTable("Sira");
    for (int k = 0; k < kLarge; ++k) {
      fill.AddNew();
      // 7919 shares no factor with 12000, so the scores are the numbers 0 to 11999, each once, in
      // a scattered order.
      fill.SetField("Puan", static_cast<double>((k * 7919) % kLarge));
      fill.Update();
    }
  }
  Recordset rs = db.OpenTable("Sira");
  rs.SetIndex("Puan");
  rs.Seek({0});  // the keys are read once
  const RecordsetCounters before = rs.CountersForTests();
  int edited = 0;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++edited) {
    const double score = rs.Field("Puan").AsDouble();
    ASSERT_EQ(score, edited) << "each row keeps its place among the others";
    rs.Edit();
    // Adding a quarter keeps the score below the next whole number, so the row's entry is
    // rewritten but its rank stays the same, and the walk meets the scores 0, 1, 2 and so on.
    rs.SetField("Puan", score + 0.25);
    rs.Update();
    EXPECT_EQ(rs.AbsolutePosition(), edited);
  }
  EXPECT_EQ(edited, kLarge);
  const RecordsetCounters after = rs.CountersForTests();
  EXPECT_EQ(after.orderRowsRead, before.orderRowsRead);
  EXPECT_EQ(after.sortKeysComputed, before.sortKeysComputed + kLarge);
  const double placesPerEdit = static_cast<double>(after.orderPlacesUpdated - before.orderPlacesUpdated) / kLarge;
  // For 12000 rows log2 is about 13.6, so the limit is about 29 places per edit. Shifting the
  // entries of a flat array would take thousands on average.
  EXPECT_LE(placesPerEdit, 2 * (std::log2(kLarge) + 1)) << "an entry out and back in, each in log n";
  rs.Seek({kLarge / 2 + 0.25});
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_EQ(rs.AbsolutePosition(), kLarge / 2);
}

// A wide table walked for two of its fields reads those two per row (the first row whole), and
// the values are those of a walk that reads every field; a field first asked for half-way, and
// writes through the recordset and through another, read as stored.
TEST_F(RecordsetCost, AWalkReadsOnlyTheFieldsItAsksFor) {
  constexpr int kFields = 12;
  TableDef wide{"Genis", {TextField("No", 11)}, {IndexDef{"No", {"No"}}}};
  // The number in a field's name is also its column number, as "No" takes column 0: S4 is column 4
  // and T9 is column 9. Columns divisible by three are text, the others single.
  for (int f = 1; f < kFields; ++f) wide.fields.push_back(f % 3 ? SingleField("S" + std::to_string(f)) : TextField("T" + std::to_string(f), 30));
  db.CreateTable(wide);
  {
    Transaction transaction(db);
    Recordset fill = db.OpenTable("Genis");
    for (int k = 0; k < kRows; ++k) {
      fill.AddNew();
      fill.SetField(0, Number((k * 37) % kRows));
      // k * 100 + f is different for each row and column, so a value taken from a wrong row or
      // column can't pass as the right one. Row 3, column 4 holds 304.
      for (int f = 1; f < kFields; ++f)
        fill.SetField(f, f % 3 ? Value(k * 100 + f) : Value("metin " + std::to_string(k * 100 + f)));
      fill.Update();
    }
    transaction.Commit();
  }
  // The reference walk asks for each column of each row, at least 200 * 12 = 2400 field reads, and
  // returns the rows in the order of "No".
  auto walkAll = [&] {
    Recordset rs = db.OpenTable("Genis");
    rs.SetIndex("No");
    std::vector<std::vector<Value>> rows;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      rows.emplace_back();
      for (int f = 0; f < kFields; ++f) rows.back().push_back(rs.Field(f));
    }
    EXPECT_GE(rs.CountersForTests().fieldsRead, kRows * kFields);
    return rows;
  };
  const std::vector<std::vector<Value>> all = walkAll();
  ASSERT_EQ(all.size(), static_cast<size_t>(kRows));

  Recordset rs = db.OpenTable("Genis");
  rs.SetIndex("No");
  int row = 0;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
    EXPECT_EQ(rs.Field("S4"), all[static_cast<size_t>(row)][4]);
    EXPECT_EQ(rs.Field("t9"), all[static_cast<size_t>(row)][9]);
  }
  EXPECT_EQ(row, kRows);
  // The limit is 2 * 200 + 12 = 412 fields, against the 2400 of the full walk.
  EXPECT_LE(rs.CountersForTests().fieldsRead, 2 * kRows + kFields) << "two fields a row, the first row whole";

  // Backwards, with a third field first asked for half-way.
  row = kRows - 1;
  for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious(), --row) {
    EXPECT_EQ(rs.Field("S4"), all[static_cast<size_t>(row)][4]);
    // True from row 99 down. The rows until then were read without S5, so the recordset has to
    // widen what it reads and still give the right values for the current row.
    if (row < kRows / 2) {
      EXPECT_EQ(rs.Field("S5"), all[static_cast<size_t>(row)][5]);
    }
  }

  // Written through this recordset and through another one: the next read gives the stored values.
  Recordset other = db.OpenTable("Genis");
  other.SetIndex("No");
  // Position and number agree in this order, so the row with number 1007 is all[7].
  rs.Seek({Number(7)});
  EXPECT_EQ(rs.Field("S4").AsInteger(), all[7][4].AsInteger());
  rs.Edit();
  rs.SetField("S4", -4);
  rs.Update();
  other.Seek({Number(7)});
  other.Edit();
  other.SetField("S5", -5);
  other.SetField("S7", -7);
  other.Update();
  // `rs` hasn't moved since its own update, so S5 and S7 show that the other recordset's write
  // makes it drop the values it held.
  EXPECT_EQ(rs.Field("S4").AsInteger(), -4);
  EXPECT_EQ(rs.Field("S5").AsInteger(), -5);
  EXPECT_EQ(rs.Field("S7").AsInteger(), -7);
  rs.MoveFirst();
  // The condition does the work and the body is empty. There is no test for the end, so the row
  // with this number has to exist. Reaching it by a walk checks the stored values on a path other
  // than the seek.
  for (rs.MoveFirst(); rs.Field(0).AsText() != Number(7); rs.MoveNext()) {
  }
  EXPECT_EQ(rs.Field("S4").AsInteger(), -4);
  EXPECT_EQ(rs.Field("S7").AsInteger(), -7);
}

TEST_F(RecordsetCost, FindFirstAndFindNextPlaceOnlyTheMatches) {
  {
    Recordset rs = db.OpenTable("oss0001");
    rs.SetIndex("Numara");
    // Gives rows 0, 50 and 100 a common name, so that a search on "Ad" has three matches far apart
    // in the order of "Numara".
    for (int i = 0; i < 3; ++i) {
      rs.Seek({Number(i * 50)});
      rs.Edit();
      rs.SetField("Ad", "Ortak");
      rs.Update();
    }
  }
  Transaction transaction(db);
  Recordset rs = db.OpenTable("oss0001");
  rs.SetIndex("Numara");
  // The first search bears the cost of reading the order, so it comes before the counters are
  // taken.
  rs.FindFirst({Criterion{"Numara", Criterion::Op::Equals, Number(0)}});
  const RecordsetCounters before = rs.CountersForTests();
  // Backwards, so each match lies before the current row and FindFirst has to search from the
  // start again.
  for (int i = kRows - 1; i >= 0; --i) {
    rs.FindFirst({Criterion{"Numara", Criterion::Op::Equals, Number(i)}});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.AbsolutePosition(), i);
  }
  EXPECT_EQ(rs.CountersForTests().orderRowsRead, before.orderRowsRead);
  EXPECT_EQ(rs.CountersForTests().sortKeysComputed, before.sortKeysComputed + kRows) << "one key per match";
  // In lower case, while the rows hold "Ortak": the comparison ignores case.
  const std::vector<Criterion> shared = {Criterion{"Ad", Criterion::Op::Equals, "ortak"}};
  std::vector<long> found;
  for (rs.FindFirst(shared); !rs.NoMatch(); rs.FindNext(shared)) found.push_back(rs.AbsolutePosition());
  EXPECT_EQ(found, (std::vector<long>{0, 50, 100}));
  EXPECT_EQ(rs.AbsolutePosition(), 100) << "the position stays when nothing more is found";
  rs.FindFirst({Criterion{"Numara", Criterion::Op::Equals, "yok"}});
  EXPECT_TRUE(rs.NoMatch());
  EXPECT_EQ(rs.AbsolutePosition(), 100);
}

TEST_F(RecordsetCost, AQueryAppliesItsFilterAnewAfterAnotherRecordsetsWrite) {
  // Opened while no row matches, so its first result is empty and the rows that appear later can
  // come only from filtering again.
  Recordset query = db.OpenQuery(Query{"oss0001", {Criterion{"Ad", Criterion::Op::Equals, "Ortak"}}, {OrderKey{"Numara"}}});
  EXPECT_EQ(query.RecordCount(), 0);
  Recordset table = db.OpenTable("oss0001");
  table.SetIndex("Numara");
  // Row 7 is written before row 3, yet the query lists 3 first, so its sort key is applied anew
  // along with the filter.
  for (int i : {7, 3}) {
    table.Seek({Number(i)});
    table.Edit();
    table.SetField("Ad", "ORTAK");
    table.Update();
  }
  EXPECT_EQ(Walk(query, "Numara"), (std::vector<std::string>{Number(3), Number(7)}));
  table.Seek({Number(3)});
  table.Delete();
  // The deleted row has to leave the query's result too, though the query itself wrote nothing.
  EXPECT_EQ(Walk(query, "Numara"), (std::vector<std::string>{Number(7)}));
}

}  // namespace
}  // namespace data
