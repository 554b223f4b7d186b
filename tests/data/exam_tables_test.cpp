// The per-exam tables: names, field positions, indexes and what each constructor does when its
// table exists.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "data/delivered_schema.h"
#include "data/exam_tables.h"
#include "data/layout_dump.h"
#include "data/rows_dump.h"
#include "data/turkish_collation.h"
#include "schema_test_support.h"
#include "support/temp_folder.h"

namespace {

using data::Database;
using data::DbError;
using data::Value;
using schema_test::AllRows;
using schema_test::IndexSummary;

// The number becomes part of a table name, so this check decides what can reach SQL. Trailing
// blanks are dropped before the length counts: "12  " is valid and gives oss12, while " 12" and "1
// 2" are refused. Letters are ASCII ones, so "Ç1" fails, and a tab is not a blank.
TEST(ExamNumbers, OneToFourLettersOrDigitsAfterTrailingBlanks) {
  struct Case {
    const char* examNo;
    bool valid;
  };
  const Case cases[] = {
      {"1", true},       {"0001", true},     {"12  ", true},      {"Ab3z", true},  {"12", true},
      {"", false},       {"    ", false},    {"12345", false},    {" 12", false},  {"1 2", false},
      {"1'", false},     {"1];--", false},   {"a.b", false},      {"Ç1", false},   {"12\t", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.examNo + "\"");
    EXPECT_EQ(data::IsValidExamNumber(c.examNo), c.valid);
    if (c.valid) {
      EXPECT_NO_THROW(data::ResultTableName(c.examNo));
    } else {
      EXPECT_THROW(data::ResultTableName(c.examNo), DbError);
      EXPECT_THROW(data::PracticalTableName(c.examNo), DbError);
    }
  }
  EXPECT_EQ(data::ResultTableName("12  "), "oss12");
  // Leading zeros are kept: "0001" and "1" name different tables.
  EXPECT_EQ(data::ResultTableName("0001"), "oss0001");
  EXPECT_EQ(data::PracticalTableName("7   "), "poss7");
  try {
    data::ResultTableName("x;drop");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find("sınav numarası"), std::string::npos) << e.what();
  }
}

// Slots count from 1 to 30. The first twelve have fixed stems, the rest are "d" plus the number,
// and a slot outside the range throws instead of giving a name that no table has.
TEST(ExamNumbers, CourseSlotStems) {
  const char* const stems[] = {"TUR", "MAT", "ITA", "COG", "TKU", "TYU", "GEL", "OGR", "REH", "PRO", "OGY", "OLC"};
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(data::CourseSlotStem(k), stems[k - 1]);
  EXPECT_EQ(data::CourseSlotStem(13), "d13");
  EXPECT_EQ(data::CourseSlotStem(30), "d30");
  EXPECT_THROW(data::CourseSlotStem(0), DbError);
  EXPECT_THROW(data::CourseSlotStem(31), DbError);
}

class ExamTables : public ::testing::Test {
 protected:
  // Both databases are made anew for each test by writing the delivered files into an empty
  // temporary folder, so tables that one test creates are not seen by the next.
  void SetUp() override {
    data::WriteMissingDeliveredFiles(folder.path());
    sinav = Database::Open(folder / "sinav.mdb");
    dbs = Database::Open(folder / "dbs.mdb");
  }
  TempFolder folder;
  Database sinav, dbs;
};

// Pins field positions, since fields are also read by number. A field inserted or moved in the
// definition shifts all later ones and shows up here.
TEST_F(ExamTables, FacultyResultsTableFieldsByPosition) {
  data::CreateExamResultTable(sinav, "oss0001");
  const auto def = sinav.GetTableDef("oss0001");
  ASSERT_EQ(def.fields.size(), 115u);
  const char* const stems[] = {"TUR", "MAT", "ITA", "COG", "TKU", "TYU", "GEL", "OGR", "REH", "PRO", "OGY", "OLC"};
  for (int k = 1; k <= 30; ++k) {
    const std::string stem = k <= 12 ? stems[k - 1] : "d" + std::to_string(k);
    // Each slot takes three fields in a row, ending in D, Y and N. Slots 1 to 12 fill positions 16
    // to 51: slot 1 starts at 13 + 3 = 16. Positions 52 to 59 hold other fields, so slots 13 to 30
    // use a base larger by 8: slot 13 starts at 21 + 39 = 60 and slot 30 at 111. E_TC follows at
    // 114, the last of the 115 fields.
    const int d = k <= 12 ? 13 + 3 * k : 21 + 3 * k;
    EXPECT_EQ(def.fields[d].name, "E_" + stem + "D") << k;
    EXPECT_EQ(def.fields[d + 1].name, "E_" + stem + "Y") << k;
    EXPECT_EQ(def.fields[d + 2].name, "E_" + stem + "N") << k;
  }
  // The size counts for Text fields alone; the 0 given for Single fields is not compared.
  struct Pos {
    int position;
    const char* name;
    data::FieldType type;
    int size;
  };
  const Pos fixed[] = {
      {0, "s_no", data::FieldType::Text, 4},        {1, "E_Adi", data::FieldType::Text, 20},
      {2, "E_Grno", data::FieldType::Text, 14},     {3, "E_GYD", data::FieldType::Single, 0},
      {5, "E_GYN", data::FieldType::Single, 0},     {11, "E_EBN", data::FieldType::Single, 0},
      {12, "E_GYPUAN", data::FieldType::Single, 0}, {15, "E_KPPUAN", data::FieldType::Single, 0},
      {52, "E_ASP", data::FieldType::Single, 0},    {55, "der_EBI", data::FieldType::Single, 0},
      {56, "der_KPS", data::FieldType::Single, 0},  {57, "E_CEVSOS", data::FieldType::Text, 250},
      {58, "tt", data::FieldType::Single, 0},       {59, "E_KT", data::FieldType::Text, 1},
      {60, "E_d13D", data::FieldType::Single, 0},   {113, "E_d30N", data::FieldType::Single, 0},
      {114, "E_TC", data::FieldType::Text, 11},
  };
  for (const Pos& p : fixed) {
    SCOPED_TRACE(p.position);
    EXPECT_EQ(def.fields[p.position].name, p.name);
    EXPECT_EQ(def.fields[p.position].type, p.type);
    if (p.type == data::FieldType::Text) {
      EXPECT_EQ(def.fields[p.position].size, p.size);
    }
    // Empty text is refused in these fields, so a missing value has to be left Null.
    EXPECT_FALSE(def.fields[p.position].allowZeroLength);
  }
  // The order of the list matters as well as its content; IndexesAddedToATableThatLacksThem relies
  // on the first nine entries.
  EXPECT_EQ(IndexSummary(sinav, "oss0001"),
            (std::vector<std::string>{"E_Adi(E_Adi)", "E_GYPUAN(E_GYPUAN)", "E_GKPUAN(E_GKPUAN)", "E_EBPUAN(E_EBPUAN)",
                                      "E_KPPUAN(E_KPPUAN)", "der_GYE(der_GYE)", "der_GKU(der_GKU)", "der_EBI(der_EBI)",
                                      "der_KPS(der_KPS)", "kit(E_KT,der_KPS)", "TCNO(E_TC)", "Numara(E_Grno)"}));
  // Reports read course slot 13 by position through a recordset too.
  auto rs = sinav.OpenTable("oss0001");
  EXPECT_EQ(rs.FieldName(60), "E_d13D");
}

// The engine's own index definitions of a file and, per index, the row numbers in index order.
std::string EngineIndexes(const std::filesystem::path& path) {
  // Opens the file with plain SQLite, beside the Database class, to see what is really in it.
  // Callers close their Database handles first.
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // The connection knows the Turkish collation only after this call. Without it SQLite could not
  // prepare a statement that walks an index using that collation.
  data::RegisterTurkishFunctions(db);
  std::vector<std::pair<std::string, std::string>> indexes;
  sqlite3_stmt* list = nullptr;
  // Indexes that SQLite makes by itself have a NULL sql and are left out, which also keeps
  // column(2) from building a string from a null pointer. Sorting by name makes the text
  // independent of the order of creation.
  sqlite3_prepare_v2(db, "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name", -1, &list,
                     nullptr);
  std::string out;
  while (sqlite3_step(list) == SQLITE_ROW) {
    // Copies the text at once, because the pointer from SQLite is valid only until the next step
    // or the finalize.
    const auto column = [&](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(list, c))); };
    out += column(0) + " " + column(2) + "\n";
    indexes.emplace_back(column(0), column(1));
  }
  sqlite3_finalize(list);
  for (const auto& [index, table] : indexes) {
    sqlite3_stmt* walk = nullptr;
    // INDEXED BY makes the statement fail if the named index cannot be used, instead of quietly
    // scanning the table. With no ORDER BY, the rows come as the index walk delivers them, which
    // is the order to compare.
    sqlite3_prepare_v2(db, ("SELECT _rowid FROM \"" + table + "\" INDEXED BY \"" + index + "\"").c_str(),
                       -1, &walk, nullptr);
    // On a failed prepare walk is null: the test records the reason, the loop is skipped, and
    // finalizing a null statement does nothing.
    EXPECT_NE(walk, nullptr) << sqlite3_errmsg(db);
    out += index + ":";
    while (walk && sqlite3_step(walk) == SQLITE_ROW) out += " " + std::to_string(sqlite3_column_int64(walk, 0));
    out += "\n";
    sqlite3_finalize(walk);
  }
  // Closing comes after both kinds of statement are finalized; sqlite3_close refuses a connection
  // with open statements.
  sqlite3_close(db);
  return out;
}

// Made with its indexes and then filled, or filled and then indexed in one transaction (as the
// run does): the same layout, rows and indexes, entries in the same order.
TEST_F(ExamTables, FacultyResultsTableIndexedAfterItsRowsIsTheSameTable) {
  // Rows are chosen to strain the indexes. 17 and 11 share no factor with 40, so E_Grno and
  // der_KPS each take 40 different values in mixed order. Names, scores, booklets and E_TC repeat,
  // so ties occur, and some rows leave E_Adi, E_KPPUAN or E_TC Null.
  auto fill = [](Database& db) {
    auto rs = db.OpenTable("oss0004");
    const char* names[] = {"Şule", "ılgın", "Işık", "İlker", "çağrı", "", "Ömer", "şule"};
    for (int i = 0; i < 40; ++i) {
      rs.AddNew();
      rs.SetField("s_no", "0004");
      // An empty name is skipped, not assigned, because E_Adi refuses empty text.
      if (*names[i % 8]) rs.SetField("E_Adi", names[i % 8]);
      rs.SetField("E_Grno", std::to_string(1000 + (i * 17) % 40));
      if (i % 5) rs.SetField("E_KPPUAN", (i * 7 % 13) * 2.5);
      rs.SetField("der_KPS", (i * 11) % 40 + 1);
      rs.SetField("E_KT", std::string(1, "ABCDE"[i % 5]));
      if (i % 3) rs.SetField("E_TC", std::to_string(12345678900 + i % 4));
      // Fills the field to its full size of 250 characters.
      rs.SetField("E_CEVSOS", std::string(250, "Aa "[i % 3]));
      rs.Update();
    }
  };
  Database later = Database::Create(folder / "later.mdb");
  Database before = Database::Create(folder / "before.mdb");
  for (Database* db : {&before, &later}) {
    // Each database gets its own transaction around creation, rows and indexes. Without the Commit
    // at the end of the round, the destructor would roll all of it back.
    data::Transaction transaction(*db);
    if (db == &before) {
      data::CreateExamResultTable(*db, "oss0004");
      fill(*db);
    } else {
      data::CreateExamResultTableWithoutIndexes(*db, "oss0004");
      fill(*db);
      data::AddExamResultIndexes(*db, "oss0004");
    }
    transaction.Commit();
  }
  EXPECT_EQ(data::DumpLayout(later), data::DumpLayout(before));
  std::ostringstream rowsBefore, rowsLater;
  data::DumpRows(before, "oss0004", rowsBefore);
  data::DumpRows(later, "oss0004", rowsLater);
  EXPECT_EQ(rowsLater.str(), rowsBefore.str());
  before.Close();
  later.Close();
  const std::string indexes = EngineIndexes(folder / "before.mdb");
  // Two empty dumps would be equal too, so one known index is looked for first.
  EXPECT_NE(indexes.find("(\"E_KT\", \"der_KPS\")"), std::string::npos) << indexes;
  EXPECT_EQ(EngineIndexes(folder / "later.mdb"), indexes);
}

// Trailing blanks are cut from the table name, and case is ignored on lookup, so "oss12  ",
// "oss12" and "OSS12" all mean one table. Creating it under the second spelling is therefore
// refused.
TEST_F(ExamTables, FacultyResultsTableNameWithTrailingBlanksIsOneTable) {
  data::CreateExamResultTable(sinav, "oss12  ");
  EXPECT_TRUE(sinav.HasTable("oss12"));
  EXPECT_TRUE(sinav.HasTable("oss12  "));
  EXPECT_THROW(data::CreateExamResultTable(sinav, "oss12"), DbError);
  EXPECT_NO_THROW(sinav.OpenTable("OSS12"));
}

TEST_F(ExamTables, FacultyResultsTableThatExistsStaysUntouched) {
  data::CreateExamResultTable(sinav, "oss0002");
  {
    auto rs = sinav.OpenTable("oss0002");
    rs.AddNew();
    rs.SetField("E_Grno", "123");
    rs.SetField("E_KPPUAN", 55.5);
    rs.Update();
  }
  // Taken after the row is in, so the comparison at the end covers the data as well as the
  // definition.
  const std::string layout = data::DumpLayout(sinav);
  const std::string rows = AllRows(sinav);
  EXPECT_THROW(data::CreateExamResultTable(sinav, "oss0002"), DbError);
  EXPECT_NO_THROW(data::AddNumberIndex(sinav, "oss0002"));        // complete table: no change, nothing seen
  EXPECT_THROW(data::AddBookletRankIndex(sinav, "oss0002"), DbError);  // the caller sees it and goes on
  EXPECT_EQ(data::DumpLayout(sinav), layout);
  EXPECT_EQ(AllRows(sinav), rows);
}

TEST_F(ExamTables, IndexesAddedToATableThatLacksThem) {
  // A results table whose creation stopped before its last indexes.
  data::TableDef partial = data::ExamResultTableDef("oss0003");
  // Keeps the nine indexes up to der_KPS and cuts off kit, TCNO and Numara.
  partial.indexes.resize(9);
  sinav.CreateTable(partial);
  data::AddNumberIndex(sinav, "oss0003");
  data::AddBookletRankIndex(sinav, "oss0003");
  const auto indexes = IndexSummary(sinav, "oss0003");
  ASSERT_EQ(indexes.size(), 11u);
  // New indexes go to the end in the order of the calls, so Numara stands before kit here, unlike
  // in a table made in one go.
  EXPECT_EQ(indexes[9], "Numara(E_Grno)");
  EXPECT_EQ(indexes[10], "kit(E_KT,der_KPS)");
}

// The two steps fail differently on a missing table: AddNumberIndex returns silently,
// AddBookletRankIndex throws and leaves it to the caller to go on. Neither creates the table.
TEST_F(ExamTables, IndexStepsOnAnExamNeverEvaluated) {
  const std::string layout = data::DumpLayout(sinav);
  EXPECT_NO_THROW(data::AddNumberIndex(sinav, "oss0009"));
  EXPECT_THROW(data::AddBookletRankIndex(sinav, "oss0009"), DbError);
  EXPECT_EQ(data::DumpLayout(sinav), layout);
}

// The same name pattern stands for a different table in dbs: 53 fields instead of 115, E_Grno with
// 11 characters instead of 14 and E_CEVSOS with 100 instead of 250. Code for one layout cannot
// read the other by position.
TEST_F(ExamTables, VocationalResultsTable) {
  data::CreateVocationalResultTable(dbs, "oss55");
  const auto def = dbs.GetTableDef("oss55");
  ASSERT_EQ(def.fields.size(), 53u);
  const std::pair<int, const char*> positions[] = {
      {0, "s_no"},      {2, "E_Grno"},   {3, "E_DERNO"},  {4, "E_KT"},     {8, "E_SD"},       {10, "E_SN"},
      {12, "E_SOSPUAN"}, {14, "E_MATD"}, {37, "E_FELN"},  {39, "der_sos"}, {42, "gder_sos"},  {44, "E_CEVFEN"},
      {45, "E_CEVSOS"}, {46, "tt"},      {52, "E_EAAD"}};
  for (auto [pos, name] : positions) EXPECT_EQ(def.fields[pos].name, name) << pos;
  EXPECT_EQ(def.fields[2].size, 11);
  EXPECT_EQ(def.fields[3].size, 5);
  EXPECT_EQ(def.fields[45].size, 100);
  EXPECT_EQ(IndexSummary(dbs, "oss55"),
            (std::vector<std::string>{"E_Adi(E_Adi)", "E_SOSPUAN(E_SOSPUAN)", "E_DERNO(E_DERNO)", "der_sos(der_sos)",
                                      "GrupSos(E_Grno,der_sos)"}));
  // Taken before the second creation, which must throw without leaving a changed table behind.
  const std::string layout = data::DumpLayout(dbs);
  EXPECT_THROW(data::CreateVocationalResultTable(dbs, "oss55"), DbError);
  EXPECT_EQ(data::DumpLayout(dbs), layout);
}

// One points field per course slot after s_no and E_Grno, hence 2 + 30 = 32 fields. Slot k is at
// position k + 1: slot 1 is E_TURP at 2, slot 13 is E_d13P at 14 and slot 30 is at 31.
TEST_F(ExamTables, PracticalPointsTable) {
  data::CreatePracticalTable(sinav, data::PracticalTableName("0004"));
  const auto def = sinav.GetTableDef("poss0004");
  ASSERT_EQ(def.fields.size(), 32u);
  EXPECT_EQ(def.fields[0].name, "s_no");
  EXPECT_EQ(def.fields[1].name, "E_Grno");
  EXPECT_EQ(def.fields[1].size, 14);
  const char* const stems[] = {"TUR", "MAT", "ITA", "COG", "TKU", "TYU", "GEL", "OGR", "REH", "PRO", "OGY", "OLC"};
  for (int k = 1; k <= 30; ++k) {
    const std::string expected = k <= 12 ? std::string("E_") + stems[k - 1] + "P" : "E_d" + std::to_string(k) + "P";
    EXPECT_EQ(def.fields[k + 1].name, expected) << k;
    EXPECT_EQ(def.fields[k + 1].type, data::FieldType::Single);
  }
  EXPECT_EQ(def.fields[14].name, "E_d13P");  // lower-case d from slot 13 on
  EXPECT_EQ(IndexSummary(sinav, "poss0004"), std::vector<std::string>{"Numara(E_Grno)"});
  EXPECT_THROW(data::CreatePracticalTable(sinav, "poss0004"), DbError);
  EXPECT_EQ(IndexSummary(sinav, "poss0004"), std::vector<std::string>{"Numara(E_Grno)"});
}

// Despite its name, RecreateRosterTable does not drop an old roster. It throws while Isimler
// exists, so a caller must remove the table first, and the row added here survives the refused
// call.
TEST_F(ExamTables, RosterRecreatedForAnImport) {
  data::RecreateRosterTable(sinav);
  EXPECT_EQ(schema_test::TableLayout(sinav, "Isimler"), (std::vector<std::string>{
                                                            "FIELD\tIsimler\t0\tSec_Kod\tTEXT\t14\tno",
                                                            "FIELD\tIsimler\t1\tSec_Ad\tTEXT\t20\tno",
                                                            "FIELD\tIsimler\t2\tRezerve1\tTEXT\t30\tno",
                                                            "FIELD\tIsimler\t3\tRezerve2\tTEXT\t30\tno",
                                                            "INDEX\tIsimler\t1\tIki\tSec_Kod",
                                                        }));
  {
    auto rs = sinav.OpenTable("Isimler");
    rs.AddNew();
    rs.SetField("Sec_Kod", "1");
    rs.Update();
  }
  EXPECT_THROW(data::RecreateRosterTable(sinav), DbError);  // while it exists: nothing changes
  EXPECT_EQ(sinav.OpenTable("Isimler").RecordCount(), 1);
}

// Each name breaks the pattern of prefix plus valid number in its own way: no number, five
// characters, a foreign sign, an inner blank or the wrong prefix. "poss1" is refused as a results
// table, as "oss1" is as a practical one. AddNumberIndex stays silent even here, so its return
// says nothing about the name.
TEST_F(ExamTables, NamesThatAreNoExamTableNeverReachTheDatabase) {
  const std::string layout = data::DumpLayout(sinav);
  for (const char* name : {"sabit", "oss", "oss12345", "oss1;x", "poss1", "oss\"1\"", "oss 1", "Isimler"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(data::CreateExamResultTable(sinav, name), DbError);
    EXPECT_THROW(data::CreateVocationalResultTable(dbs, name), DbError);
    EXPECT_THROW(data::AddBookletRankIndex(sinav, name), DbError);
    EXPECT_NO_THROW(data::AddNumberIndex(sinav, name));
  }
  for (const char* name : {"oss1", "poss", "poss1'", "sabit"})
    EXPECT_THROW(data::CreatePracticalTable(sinav, name), DbError) << name;
  EXPECT_EQ(data::DumpLayout(sinav), layout);
}

}  // namespace
