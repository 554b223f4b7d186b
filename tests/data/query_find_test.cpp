/*
 * Checks how rows are selected and ordered, by queries opened with criteria and sort keys and by
 * FindFirst and FindNext on a table. The fixture stores six rows in an order that is neither
 * numeric nor alphabetical, so a result shows which order was applied. The prefix test builds its
 * own table of names, with wildcard characters and Turkish letters among them.
 */
#include <gtest/gtest.h>

#include "data/database.h"
#include "support/temp_folder.h"

namespace data {
namespace {

class QueryAndFind : public ::testing::Test {
 protected:
  void SetUp() override {
    db = Database::Create(folder / "q.mdb");
    db.CreateTable(TableDef{"PuanTablo",
                            {TextField("s_no", 4), TextField("A", 4), TextField("Puan", 4, true)},
                            {IndexDef{"s_no", {"s_no"}}}});
    Recordset rs = db.OpenTable("PuanTablo");
    // Five rows belong to exam 7, one of them stored as "7  ", so an equality test has to ignore
    // trailing blanks to find it. Row "8" lies between them, so a search has something to skip.
    for (auto [exam, question] : std::initializer_list<std::pair<const char*, const char*>>{
             {"7", "10"}, {"7", "9"}, {"8", "1"}, {"7", "2"}, {"7", "1"}, {"7  ", "100"}}) {
      rs.AddNew();
      rs.SetField("s_no", exam);
      rs.SetField("A", question);
      rs.Update();
    }
  }
  TempFolder folder;
  Database db;
};

TEST_F(QueryAndFind, QueryOrdersATextColumnByItsNumberAndItsRowsAreUpdatable) {
  // The true in the order key asks for numeric order. Ordered as text the same rows would come as
  // 1, 10, 100, 2, 9.
  Recordset rs = db.OpenQuery(Query{"PuanTablo", {Criterion{"s_no", Criterion::Op::Equals, "7"}}, {OrderKey{"A", true}}});
  std::vector<std::string> order;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) order.push_back(rs.Field("A").AsText());
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "9", "10", "100"}));
  EXPECT_EQ(rs.RecordCount(), 5);
  // Positions count from zero, so 2 is the third row, question "9". The edit goes through the
  // query into the table, where a separate recordset then finds it.
  rs.SetAbsolutePosition(2);
  rs.Edit();
  rs.SetField("Puan", "5");
  rs.Update();
  Recordset table = db.OpenTable("PuanTablo");
  table.FindFirst({Criterion{"A", Criterion::Op::Equals, "9"}});
  ASSERT_FALSE(table.NoMatch());
  EXPECT_EQ(table.Field("Puan").AsText(), "5");
  Recordset text = db.OpenQuery(Query{"PuanTablo", {}, {OrderKey{"A", false}}});
  text.MoveLast();
  EXPECT_EQ(text.Field("A").AsText(), "9") << "as text, \"9\" sorts last";
  // An unknown column is reported when the query is opened, not at the first read.
  EXPECT_THROW(db.OpenQuery(Query{"PuanTablo", {}, {OrderKey{"yok", false}}}), DbError);
}

TEST_F(QueryAndFind, FindFirstAndFindNextFollowTheCurrentOrder) {
  Recordset rs = db.OpenTable("PuanTablo");
  const std::vector<Criterion> exam7 = {Criterion{"s_no", Criterion::Op::Equals, "7"}};
  rs.FindFirst(exam7);
  ASSERT_FALSE(rs.NoMatch());
  std::vector<std::string> found;
  // FindNext goes on from the current row, so the loop needs no move of its own, and NoMatch ends
  // it. No index is set, and the matches come in the order they were added.
  while (!rs.NoMatch()) {
    found.push_back(rs.Field("A").AsText());
    rs.FindNext(exam7);
  }
  EXPECT_EQ(found, (std::vector<std::string>{"10", "9", "2", "1", "100"}));
  EXPECT_EQ(rs.Field("A").AsText(), "100") << "the position stays when nothing more is found";
  rs.FindFirst({Criterion{"s_no", Criterion::Op::Equals, "9"}});
  EXPECT_TRUE(rs.NoMatch());
}

TEST_F(QueryAndFind, StartsWithMatchesWildcardsLiterally) {
  db.CreateTable(TableDef{"Isimler", {TextField("E_Adi", 20)}, {}});
  Recordset rs = db.OpenTable("Isimler");
  for (const char* name : {"Ali Kaya", "%Ali", "A*li", "A_li", "ALİ", "Alican", "ALI", "AYŞE", "AY ŞE", "  x"}) {
    rs.AddNew();
    rs.SetField("E_Adi", name);
    rs.Update();
  }
  struct Case {
    const char* prefix;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{"ali", {"Ali Kaya", "ALİ", "Alican"}}, Case{"%", {"%Ali"}}, Case{"A*", {"A*li"}},
                        Case{"A_", {"A_li"}}, Case{"ı", {}}, Case{"ALİ ", {"Ali Kaya"}},
                        Case{"ay ", {"AY ŞE"}}, Case{"  ", {"  x"}},
                        Case{"", {"Ali Kaya", "%Ali", "A*li", "A_li", "ALİ", "Alican", "ALI", "AYŞE", "AY ŞE", "  x"}}}) {
    const std::vector<Criterion> criteria = {Criterion{"E_Adi", Criterion::Op::StartsWith, c.prefix}};
    std::vector<std::string> found;
    for (rs.FindFirst(criteria); !rs.NoMatch(); rs.FindNext(criteria)) found.push_back(rs.Field("E_Adi").AsText());
    EXPECT_EQ(found, c.expected) << c.prefix;
  }
  EXPECT_THROW(rs.FindFirst({Criterion{"yok", Criterion::Op::Equals, "x"}}), DbError);
}

}  // namespace
}  // namespace data
