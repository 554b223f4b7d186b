// Rows added through an appender are the rows a recordset's AddNew would store, and every
// recordset of the table reads them at its next call.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/temp_folder.h"

namespace data {
namespace {

// Gives each test an empty table with a short text, a whole-number and a Single field, so values
// can be refused for their length, range or size.
class Appender : public ::testing::Test {
 protected:
  void SetUp() override {
    db = Database::Create(folder / "a.mdb");
    db.CreateTable(TableDef{"Kisi",
                            {TextField("Ad", 5), IntegerField("No"), SingleField("Puan")},
                            {IndexDef{"Ad", {"Ad"}}}});
  }
  // One string for each row, so whole rows compare in one step. The closing N tells a Null score
  // by IsNull and not by its text.
  static std::vector<std::string> Rows(Recordset& rs) {
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
      out.push_back(rs.Field(0).AsText() + "|" + rs.Field(1).AsText() + "|" + rs.Field(2).AsText() + "|" +
                    (rs.Field(2).IsNull() ? "N" : ""));
    return out;
  }
  TempFolder folder;
  Database db;
};

TEST_F(Appender, StoresWhatARecordsetWouldAndRefusesWhatItWould) {
  Recordset byName = db.OpenTable("Kisi");
  byName.SetIndex("Ad");
  // Reading the count makes this recordset hold an order of no rows before the appender writes,
  // which the count of 8 further down relies on.
  EXPECT_EQ(byName.RecordCount(), 0);
  Recordset added = db.OpenTable("Kisi");
  // The table was created as "Kisi": its name is found without regard to case.
  RowAppender appender = db.OpenAppender("kisi");
  struct Case {
    Value name, number, score;
  };
  const Case cases[] = {{Value("Zeki"), Value(3), Value(0.5)},
                        {Value("uzun ad"), Value(4), Value("12,5")},  // too long: the name stays empty
                        {Value("Ali"), Value(70000), Value()},          // out of range: no number
                        {Value("ılgın"), Value("7"), Value(2.5)}};
  for (const Case& c : cases) {
    for (int position = 0; position < 3; ++position) {
      const Value& value = position == 0 ? c.name : position == 1 ? c.number : c.score;
      // Each field has its own try, so a refusal leaves that field Null while the rest of the row
      // is still set and stored.
      try {
        appender.SetField(position, value);
      } catch (const DbError&) {
      }
      try {
        if (position == 0) added.AddNew();
        added.SetField(position, value);
      } catch (const DbError&) {
      }
    }
    // The appender's row goes in first and the recordset's second, so rows 2i and 2i + 1 in the
    // order added come from the same case.
    appender.Store();
    added.Update();
  }
  EXPECT_THROW(appender.SetField("Yok", Value(1)), DbError);
  EXPECT_THROW(appender.SetField(3, Value(1)), DbError);
  const std::vector<std::string> all = Rows(added);
  ASSERT_EQ(all.size(), 8u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(all[2 * i], all[2 * i + 1]) << i;
  EXPECT_EQ(all[0], "Zeki|3|0.5|");
  EXPECT_EQ(byName.RecordCount(), 8) << "the held order is read anew";
  byName.MoveFirst();
  // The name that was too long was stored as Null, and Null comes first by name.
  EXPECT_TRUE(byName.Field("Ad").IsNull());
}

TEST_F(Appender, ANumberSetAsANumberIsStoredAsTheSameValueWouldBe) {
  RowAppender appender = db.OpenAppender("Kisi");
  // Each number goes into the same field once through SetNumber and once through SetField, a row
  // each, so neighbouring rows must match. 40000 is past the whole-number limit of 32767 but fits
  // a Single; 1e300 is too large for either. After a refusal the row is stored all the same, with
  // the field left Null.
  for (double number : {0.1, -2.5, 1e300, 40000.0, std::nan("")}) {
    for (int position : {1, 2}) {
      bool refusedAsNumber = false, refusedAsValue = false;
      try {
        appender.SetNumber(position, number);
      } catch (const DbError&) {
        refusedAsNumber = true;
      }
      appender.Store();
      try {
        appender.SetField(position, Value(number));
      } catch (const DbError&) {
        refusedAsValue = true;
      }
      appender.Store();
      EXPECT_EQ(refusedAsNumber, refusedAsValue) << number << " " << position;
    }
  }
  Recordset rs = db.OpenTable("Kisi");
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    // Kept before the move, as the second row of the pair is read through the same recordset.
    const Value first[] = {rs.Field(1), rs.Field(2)};
    rs.MoveNext();
    EXPECT_EQ(rs.Field(1), first[0]);
    EXPECT_EQ(rs.Field(2), first[1]);
  }
  rs.SetAbsolutePosition(0);
  EXPECT_EQ(rs.Field(1).AsInteger(), 0) << "a fraction rounded half to even in a whole-number field";
}

// Numbers set together store what SetNumber stores one by one: a refused number leaves only its
// own field as it was, and the first refusal is said after the others are set.
TEST_F(Appender, NumbersSetTogetherAreSetAsOneByOne) {
  RowAppender together = db.OpenAppender("Kisi");
  RowAppender alone = db.OpenAppender("Kisi");
  struct Case {
    std::vector<int> positions;
    std::vector<double> numbers;
    const char* firstRefusal;  // nullptr: none
  };
  // The order of the positions matters for the message: in the fourth case both numbers are
  // refused, and Puan is named because position 2 is given first.
  const Case cases[] = {
      {{1, 2}, {7, 0.1}, nullptr},
      {{2, 1}, {2.5, 3.5}, nullptr},  // a fraction into the whole-number field, rounded half to even
      {{1, 2}, {40000, 2.5}, "'No' alanına -32768 ile 32767 arasında bir tam sayı yazılabilir"},
      {{2, 1}, {std::nan(""), 1e300}, "'Puan' alanına sonlu olmayan bir sayı yazılamaz"},
      {{2}, {1e300}, "'Puan' alanına yazılan sayı bu alan için çok büyük"},
  };
  for (const Case& c : cases) {
    together.SetField(0, Value("Can"));
    alone.SetField(0, Value("Can"));
    try {
      together.SetNumbers(c.positions, c.numbers);
      EXPECT_EQ(c.firstRefusal, nullptr);
    } catch (const DbError& e) {
      ASSERT_NE(c.firstRefusal, nullptr);
      EXPECT_STREQ(e.what(), c.firstRefusal);
    }
    // One try for each number, so a refusal does not stop the next from being set. That is the
    // result SetNumbers has to match.
    for (size_t i = 0; i < c.positions.size(); ++i) {
      try {
        alone.SetNumber(c.positions[i], c.numbers[i]);
      } catch (const DbError&) {
      }
    }
    together.Store();
    alone.Store();
  }
  Recordset rs = db.OpenTable("Kisi");
  const std::vector<std::string> rows = Rows(rs);
  ASSERT_EQ(rows.size(), 10u);
  for (size_t i = 0; i < rows.size(); i += 2) EXPECT_EQ(rows[i], rows[i + 1]) << i;
  EXPECT_EQ(rows[0], "Can|7|0.10000000149011612|");  // 0.1 as a float
  // The case before stored 4 in No, from 3.5 rounded to even. Here 40000 is refused and No is
  // Null, so a stored row's values do not carry over into the next.
  EXPECT_EQ(rows[4], "Can||2.5|");
  EXPECT_THROW(together.SetNumbers(std::vector<int>{9}, std::vector<double>{1}), DbError);
  // Lists of different lengths are a mistake in the call and not a refused value, hence another
  // exception type than DbError.
  EXPECT_THROW(together.SetNumbers(std::vector<int>{1, 2}, std::vector<double>{1}), std::logic_error);
}

TEST_F(Appender, ARowAfterAFailedStoreGetsEveryValueItWasGiven) {
  // Another program's trigger refuses the name "Hata".
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2((folder / "a.mdb").c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The trigger makes the insert itself fail, although the fields accept all the values, so the
  // error comes from Store and not from a setter.
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TRIGGER refuse BEFORE INSERT ON Kisi WHEN NEW.Ad = 'Hata' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  RowAppender appender = db.OpenAppender("Kisi");
  // The failing row stands between two good ones. Cem must be stored with all three of its own
  // values, and nothing of the Hata row may remain.
  for (const char* name : {"Can", "Hata", "Cem"}) {
    appender.SetField("Ad", Value(name));
    appender.SetField("No", Value(7));
    appender.SetNumber(2, 1.5);
    if (std::string(name) == "Hata") {
      EXPECT_THROW(appender.Store(), DbError);
    } else {
      appender.Store();
    }
  }
  Recordset rs = db.OpenTable("Kisi");
  EXPECT_EQ(Rows(rs), (std::vector<std::string>{"Can|7|1.5|", "Cem|7|1.5|"}));
}

TEST_F(Appender, RowsOfARolledBackTransactionAreGoneAndTheAppenderGoesOnAfterAChangeOfTheTable) {
  RowAppender appender = db.OpenAppender("Kisi");
  {
    // The block ends without a commit, which rolls the stored row back.
    Transaction transaction(db);
    appender.SetField("Ad", Value("Can"));
    appender.Store();
  }
  Recordset rs = db.OpenTable("Kisi");
  EXPECT_EQ(rs.RecordCount(), 0);
  appender.SetField("Ad", Value("Cem"));
  // The table gains a field while a row is half set. The name given before must survive this, and
  // the open appender must accept the new field at once.
  db.AppendField("Kisi", TextField("Not", 10));
  appender.SetField("Not", Value("iyi"));
  const Bookmark row = appender.Store();
  // Store returns the new row's bookmark, and a recordset opened before the field was added can go
  // to that row and read the field.
  rs.SetBookmark(row);
  EXPECT_EQ(rs.Field("Ad").AsText(), "Cem");
  EXPECT_EQ(rs.Field("Not").AsText(), "iyi");
  db.Close();
  // The appender depends on the open database: once that is closed, Store throws.
  EXPECT_THROW(appender.Store(), DbError);
}

}  // namespace
}  // namespace data
