/*
 * Creates, extends, renames and drops tables through Database, then reads the layout back with
 * GetTableDef, TableNames and HasTable. SetUp creates a new database for each test, so a test can
 * compare the complete list of table names. Refusals are checked in two steps: the call throws
 * DbError, then the layout or the names show that nothing was left behind. Some tests also write
 * rows through a Recordset, because an index or a renamed field must work on data as well as
 * appear in the definition.
 */
#include <gtest/gtest.h>

#include "data/database.h"
#include "support/temp_folder.h"

namespace data {
namespace {

class Schema : public ::testing::Test {
 protected:
  void SetUp() override { db = Database::Create(folder / "s.mdb"); }
  // Declared before db, so it is built first and destroyed last: the Database object is gone
  // before its folder.
  TempFolder folder;
  Database db;
};

TEST_F(Schema, TableDefinitionReadsBackInOrder) {
  db.CreateTable(TableDef{"sabit",
                          {TextField("s_no", 4), DateField("tarih"), TextField("der_adi", 50, true),
                           IntegerField("dy"), LongField("say"), SingleField("Munit1ks")},
                          {IndexDef{"S_NO", {"s_no"}}, IndexDef{"TARIH", {"tarih"}}, IndexDef{"Iki", {"dy", "s_no"}}}});
  db.AppendField("sabit", TextField("Aciklama", 25));
  // The key is given as aciklama while the field is Aciklama; the definition read back carries the
  // field's spelling, as the last index check shows.
  db.AppendIndex("SABIT", IndexDef{"Aciklama", {"aciklama"}});
  const TableDef def = db.GetTableDef("Sabit");
  EXPECT_EQ(def.name, "sabit");
  struct Expected {
    const char* name;
    FieldType type;
    int size;
    bool zeroLength;
  };
  // Types other than text report size 0, and the third argument of TextField comes back as
  // allowZeroLength. The field added by AppendField stands last.
  const Expected fields[] = {{"s_no", FieldType::Text, 4, false},      {"tarih", FieldType::Date, 0, false},
                             {"der_adi", FieldType::Text, 50, true},   {"dy", FieldType::Integer, 0, false},
                             {"say", FieldType::Long, 0, false},       {"Munit1ks", FieldType::Single, 0, false},
                             {"Aciklama", FieldType::Text, 25, false}};
  // A hard stop, because the loop runs to def.fields.size() and a longer list would read past the
  // expected array.
  ASSERT_EQ(def.fields.size(), std::size(fields));
  for (size_t i = 0; i < def.fields.size(); ++i) {
    EXPECT_EQ(def.fields[i].name, fields[i].name);
    EXPECT_EQ(def.fields[i].type, fields[i].type) << fields[i].name;
    EXPECT_EQ(def.fields[i].size, fields[i].size) << fields[i].name;
    EXPECT_EQ(def.fields[i].allowZeroLength, fields[i].zeroLength) << fields[i].name;
  }
  // Three indexes from CreateTable and one from AppendIndex; the checks below reach up to position
  // 3.
  ASSERT_EQ(def.indexes.size(), 4u);
  EXPECT_EQ(def.indexes[0].name, "S_NO");
  EXPECT_EQ(def.indexes[2].fields, (std::vector<std::string>{"dy", "s_no"}));
  EXPECT_EQ(def.indexes[3].name, "Aciklama");
  EXPECT_EQ(def.indexes[3].fields, (std::vector<std::string>{"Aciklama"}));
  ASSERT_NE(def.FindField("MUNIT1KS"), nullptr);
  ASSERT_NE(def.FindIndex("tarih"), nullptr);
}

TEST_F(Schema, WhatExistsCannotBeAddedAgainAndNothingChanges) {
  db.CreateTable(TableDef{"sabit2", {TextField("s_no", 4)}, {IndexDef{"Bir", {"s_no"}}}});
  // One stored row makes it visible if a refused call replaced or emptied the table.
  Recordset rs = db.OpenTable("sabit2");
  rs.AddNew();
  rs.SetField("s_no", "1");
  rs.Update();
  // SABIT2, S_NO and bir differ from the existing names only in case and still count as
  // duplicates.
  EXPECT_THROW(db.CreateTable(TableDef{"SABIT2", {TextField("x", 4)}, {}}), DbError);
  EXPECT_THROW(db.AppendField("sabit2", TextField("S_NO", 4)), DbError);
  EXPECT_THROW(db.AppendIndex("sabit2", IndexDef{"bir", {"s_no"}}), DbError);
  // The name Yeni is free; the refusal comes from the key field yok, which the table does not
  // have.
  EXPECT_THROW(db.AppendIndex("sabit2", IndexDef{"Yeni", {"yok"}}), DbError);
  EXPECT_THROW(db.AppendField("yok", TextField("a", 4)), DbError);
  EXPECT_THROW(db.DropTable("yok"), DbError);
  const TableDef def = db.GetTableDef("sabit2");
  EXPECT_EQ(def.fields.size(), 1u);
  EXPECT_EQ(def.indexes.size(), 1u);
  EXPECT_EQ(db.OpenTable("sabit2").RecordCount(), 1);
  EXPECT_EQ(db.TableNames(), (std::vector<std::string>{"sabit2"}));
}

TEST_F(Schema, IndexNamesArePerTable) {
  // The engine underneath is SQLite, where an index name is unique in the whole database, yet here
  // three tables must each own an index called Bir.
  for (const char* table : {"sabit2", "sabit3", "Isimler"})
    db.CreateTable(TableDef{table, {TextField("s_no", 4), SingleField("v")}, {IndexDef{"Bir", {"s_no"}}}});
  db.AppendIndex("sabit2", IndexDef{"Numara", {"v"}});
  db.AppendIndex("sabit3", IndexDef{"Numara", {"v"}});
  for (const char* table : {"sabit2", "sabit3", "Isimler"}) {
    Recordset rs = db.OpenTable(table);
    rs.AddNew();
    // Cut to the four characters the field holds: sabit2 and sabit3 both give "sabi", Isimler
    // gives "Isim".
    rs.SetField("s_no", std::string(table).substr(0, 4));
    rs.Update();
    rs.SetIndex("Bir");
    rs.Seek({std::string(table).substr(0, 4)});
    EXPECT_FALSE(rs.NoMatch()) << table;
  }
  // Dropping sabit2 takes only its own Numara away: sabit3 keeps its two indexes, and Isimler can
  // still take the name.
  db.DropTable("sabit2");
  db.AppendIndex("Isimler", IndexDef{"Numara", {"v"}});
  EXPECT_EQ(db.GetTableDef("sabit3").indexes.size(), 2u);
  // Isimler was created last but is listed first, so the list does not follow creation order.
  EXPECT_EQ(db.TableNames(), (std::vector<std::string>{"Isimler", "sabit3"}));
}

TEST_F(Schema, NamesMatchWithoutCaseAndTableNamesWithoutTrailingBlanks) {
  db.CreateTable(TableDef{"oss12", {TextField("E_d13N", 4)}, {IndexDef{"Numara", {"E_d13N"}}}});
  EXPECT_TRUE(db.HasTable("OSS12"));
  EXPECT_TRUE(db.HasTable("oss12  "));
  // A shorter name that is only a prefix of oss12 must not match.
  EXPECT_FALSE(db.HasTable("oss1"));
  Recordset rs = db.OpenTable("Oss12  ");
  // The recordset reports the name as created, not the spelling it was opened with.
  EXPECT_EQ(rs.TableName(), "oss12");
  rs.AddNew();
  rs.SetField("E_D13N", "x");
  rs.Update();
  rs.SetIndex("NUMARA");
  rs.MoveFirst();
  EXPECT_EQ(rs.Field("e_d13n").AsText(), "x");
  EXPECT_THROW(db.CreateTable(TableDef{"oss12   ", {TextField("a", 1)}, {}}), DbError);
  EXPECT_THROW(db.OpenTable("oss13"), DbError);
  EXPECT_THROW(rs.SetIndex("Iki"), DbError);
  // Set as NUMARA, reported as Numara: the index name also comes back in its defined spelling.
  EXPECT_EQ(rs.Index(), "Numara") << "a failed SetIndex keeps the index";
}

TEST_F(Schema, RenameFieldKeepsDataAndIndexes) {
  db.CreateTable(TableDef{"OSGECICI", {TextField("E_GRNO", 11), TextField("E_Adi", 20)}, {IndexDef{"N", {"E_GRNO"}}}});
  // Opened before the renames and used after them, so an open recordset must follow the new field
  // name.
  Recordset rs = db.OpenTable("OSGECICI");
  // Stored as 2 then 1, so reading 1 first below proves that the index orders the rows, not the
  // order of insertion.
  for (const char* number : {"2", "1"}) {
    rs.AddNew();
    rs.SetField("E_GRNO", number);
    rs.Update();
  }
  db.RenameField("osgecici", "e_grno", "E_GRNOX");
  // The new name equals the old one when case is ignored, so the check for duplicates must not
  // count the field itself.
  db.RenameField("osgecici", "E_GRNOX", "E_Grnox");  // only the case
  EXPECT_THROW(db.RenameField("osgecici", "yok", "a"), DbError);
  // Refused because e_adi matches the other field, E_Adi.
  EXPECT_THROW(db.RenameField("osgecici", "E_Grnox", "e_adi"), DbError);
  const TableDef def = db.GetTableDef("OSGECICI");
  EXPECT_EQ(def.fields[0].name, "E_Grnox");
  EXPECT_EQ(def.indexes[0].fields, (std::vector<std::string>{"E_Grnox"}));
  rs.SetIndex("N");
  rs.MoveFirst();
  EXPECT_EQ(rs.Field("E_GRNOX").AsText(), "1");
  rs.MoveNext();
  EXPECT_EQ(rs.Field(0).AsText(), "2");
}

TEST_F(Schema, BadNamesAndShapesAreRefused) {
  // Each call has one defect: a quote in the table name, the name _tabledefs, no fields, two
  // fields equal but for case, a text size of 0, an index on a missing field, a bracket in a field
  // name.
  EXPECT_THROW(db.CreateTable(TableDef{"a\"b", {TextField("x", 4)}, {}}), DbError);
  EXPECT_THROW(db.CreateTable(TableDef{"_tabledefs", {TextField("x", 4)}, {}}), DbError);
  EXPECT_THROW(db.CreateTable(TableDef{"t", {}, {}}), DbError);
  EXPECT_THROW(db.CreateTable(TableDef{"t", {TextField("x", 4), TextField("X", 4)}, {}}), DbError);
  EXPECT_THROW(db.CreateTable(TableDef{"t", {TextField("x", 0)}, {}}), DbError);
  EXPECT_THROW(db.CreateTable(TableDef{"t", {TextField("x", 4)}, {IndexDef{"i", {"y"}}}}), DbError);
  EXPECT_THROW(db.CreateTable(TableDef{"t", {TextField("x];drop", 4)}, {}}), DbError);
  // Five of the refused calls used the name t; none may leave a table, not even a partly built
  // one.
  EXPECT_FALSE(db.HasTable("t"));
  EXPECT_TRUE(db.TableNames().empty());
}

}  // namespace
}  // namespace data
