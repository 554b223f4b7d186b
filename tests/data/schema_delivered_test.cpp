// The delivered empty databases and the files the build lays out in the program folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data/delivered_schema.h"
#include "data/layout_dump.h"
#include "schema_test_support.h"
#include "support/temp_folder.h"

namespace {

using schema_test::FieldNames;
using schema_test::IndexSummary;
using schema_test::TableLayout;

// Binary mode keeps "\r\n" as two bytes on any platform, which the exact comparisons below rely
// on. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each test gets a fresh folder into which the full set of delivered files has just been written,
// so a test may open them without affecting another.
class DeliveredDatabases : public ::testing::Test {
 protected:
  void SetUp() override { data::WriteMissingDeliveredFiles(folder.path()); }
  TempFolder folder;
};

TEST_F(DeliveredDatabases, HoldEveryTableTheStartOpens) {
  struct Case {
    const char* file;
    std::vector<const char*> tables;
  };
  // The spelling of the table names varies between the files, as in "Frekans" and "frekans".
  // Lookups ignore case: sinav.mdb is asked for "cevap" here and for "Cevap" in the next test.
  const Case cases[] = {
      {"sinav.mdb", {"sabit", "cevap", "gecicicevap", "Frekans", "frekans1", "ossgenel", "OSGECICI", "gruplar"}},
      {"dbs.mdb", {"sabit", "Cevap", "gecicicevap", "frekans", "Frekans1", "ossgenel", "OSGECICI"}},
      {"gecici.mdb", {"OSGECICI", "Cevap"}},
  };
  for (const Case& c : cases) {
    data::Database db = data::Database::Open(folder / c.file);
    for (const char* table : c.tables) {
      // Names the file and table in a failure message, since the expectation itself is the same
      // line for all the cases.
      SCOPED_TRACE(std::string(c.file) + " " + table);
      EXPECT_NO_THROW(db.OpenTable(table));
    }
  }
  data::Database dbs = data::Database::Open(folder / "dbs.mdb");
  EXPECT_FALSE(dbs.HasTable("Isimler"));  // the start creates Ogrenci instead
}

TEST_F(DeliveredDatabases, CurrentKeysTableHoldsOneRowInEachFile) {
  for (const char* file : {"sinav.mdb", "dbs.mdb"}) {
    data::Database db = data::Database::Open(folder / file);
    // The temporary keys table is delivered with its single row already in place, while the
    // permanent table Cevap starts empty.
    EXPECT_EQ(db.OpenTable("gecicicevap").RecordCount(), 1) << file;
    EXPECT_EQ(db.OpenTable("Cevap").RecordCount(), 0) << file;
  }
}

TEST_F(DeliveredDatabases, FacultyTablesInTheirDeliveredForms) {
  data::Database db = data::Database::Open(folder / "sinav.mdb");
  // The sheet table's number field is narrower than 14, so the first start widens it.
  EXPECT_EQ(TableLayout(db, "OSGECICI"), (std::vector<std::string>{
                                             "FIELD\tOSGECICI\t0\tE_Adi\tTEXT\t20\tno",
                                             "FIELD\tOSGECICI\t1\tE_Grno\tTEXT\t11\tno",
                                             "FIELD\tOSGECICI\t2\tE_Kit\tTEXT\t1\tno",
                                             "FIELD\tOSGECICI\t3\tE_CevSos\tTEXT\t250\tno",
                                         }));
  // The base of sabit: no later field yet, the two shipped indexes.
  const auto sabit = db.GetTableDef("sabit");
  EXPECT_EQ(IndexSummary(db, "sabit"), (std::vector<std::string>{"S_NO(s_no)", "TARIH(tarih)"}));
  // FindField gives a null pointer for an unknown name, so the assertion has to stop the test
  // before the pointer is used.
  ASSERT_NE(sabit.FindField("tarih"), nullptr);
  EXPECT_EQ(sabit.FindField("tarih")->type, data::FieldType::Date);
  // The base holds twelve pairs, a 30-character text and an Integer with the suffix "ss". Munit13
  // and Aciklama must be absent, because the start-up steps append them later.
  for (int k = 1; k <= 12; ++k) {
    ASSERT_NE(sabit.FindField("Munit" + std::to_string(k)), nullptr) << k;
    EXPECT_EQ(sabit.FindField("Munit" + std::to_string(k))->size, 30);
    ASSERT_NE(sabit.FindField("Munit" + std::to_string(k) + "ss"), nullptr) << k;
    EXPECT_EQ(sabit.FindField("Munit" + std::to_string(k) + "ss")->type, data::FieldType::Integer);
  }
  EXPECT_EQ(sabit.FindField("Munit13"), nullptr);
  EXPECT_EQ(sabit.FindField("Aciklama"), nullptr);

  EXPECT_EQ(IndexSummary(db, "Frekans"), (std::vector<std::string>{"Kitap(Kitap,SozelSayisal,SoruNo)"}));
  EXPECT_EQ(IndexSummary(db, "Frekans1"), (std::vector<std::string>{"Kitap(Kitap,grup,SozelSayisal,SoruNo)"}));
  // The group field is 14 wide here but 11 in dbs.mdb, so the two Frekans1 tables are not
  // interchangeable.
  EXPECT_EQ(db.GetTableDef("Frekans1").FindField("grup")->size, 14);
  EXPECT_EQ(IndexSummary(db, "Cevap"), (std::vector<std::string>{"S_No(s_no)"}));
  EXPECT_EQ(IndexSummary(db, "Gruplar"), (std::vector<std::string>{"E_Grno(E_Grno)"}));
  for (const char* f : {"sozel_a", "sozel_e", "sayisal_a", "sayisal_e"})
    EXPECT_EQ(db.GetTableDef("Cevap").FindField(f)->size, 250) << f;
}

TEST_F(DeliveredDatabases, VocationalTablesInTheirDeliveredForms) {
  data::Database db = data::Database::Open(folder / "dbs.mdb");
  // Unlike sabit in sinav.mdb, this table is delivered with Aciklama, yet it has no index on that
  // field.
  EXPECT_EQ(FieldNames(db, "sabit"),
            (std::vector<std::string>{"s_no", "tarih", "der_adi", "dy", "sosss", "SOZ_SAP", "Ders1", "Aciklama"}));
  EXPECT_EQ(IndexSummary(db, "sabit"), (std::vector<std::string>{"S_NO(s_no)", "TARIH(tarih)"}));
  // E_Grno1 is already present here, whereas the sheet table of sinav.mdb gets its counterpart at
  // the first start.
  EXPECT_EQ(FieldNames(db, "OSGECICI"),
            (std::vector<std::string>{"E_Adi", "E_Grno", "E_Kt", "E_CevSos", "E_DERNO", "E_Grno1"}));
  EXPECT_EQ(db.GetTableDef("OSGECICI").FindField("E_CevSos")->size, 100);
  EXPECT_EQ(db.GetTableDef("Cevap").FindField("sozel_c")->size, 100);
  EXPECT_EQ(db.GetTableDef("Frekans1").FindField("grup")->size, 11);
  // The vocational analysis writes the faculty layout, later fields included.
  for (const char* f : {"Zorluk", "Ayirici", "ZorUst", "AyiriciUstUst", "AyiriciUstAlt"})
    EXPECT_NE(db.GetTableDef("Frekans").FindField(f), nullptr) << f;
}

TEST(DeliveredFiles, ExistingFilesAreNeverOverwritten) {
  TempFolder folder;
  // The content is not a database at all, so any attempt to open or complete the existing file
  // would show up.
  std::ofstream(folder / "sinav.mdb", std::ios::binary) << "not touched";
  std::ofstream(folder / "ilksifre.ini", std::ios::binary) << "123\r\n";
  const auto written = data::WriteMissingDeliveredFiles(folder.path());
  // The result lists the names of the files written in this call, in a fixed order. The two files
  // made above are left out, and a further call, with nothing missing, returns an empty list.
  EXPECT_EQ(written, (std::vector<std::string>{"dbs.mdb", "gecici.mdb"}));
  EXPECT_EQ(ReadFile(folder / "sinav.mdb"), "not touched");
  EXPECT_EQ(ReadFile(folder / "ilksifre.ini"), "123\r\n");
  EXPECT_TRUE(data::WriteMissingDeliveredFiles(folder.path()).empty());
}

TEST(DeliveredFiles, InitialPasswordFileHoldsOneLine) {
  TempFolder folder;
  data::WriteMissingDeliveredFiles(folder.path());
  // The line ends in carriage return and line feed, and nothing follows it.
  EXPECT_EQ(ReadFile(folder / "ilksifre.ini"), "908172\r\n");
}

TEST(LayoutDump, OneLinePerFieldAndIndexInOrder) {
  TempFolder folder;
  data::Database db = data::Database::Create(folder / "x.mdb");
  db.CreateTable({"zeta", {data::IntegerField("n")}, {}});
  // Alfa is created second but dumped first, so the order of creation does not decide the order of
  // tables. The indexes keep the order of their definition, with Ikinci ahead of Birinci.
  db.CreateTable({"Alfa",
                  {data::TextField("ad", 20, true), data::LongField("sayi"), data::SingleField("puan"),
                   data::DateField("tarih"), data::TextField("kod", 4)},
                  {{"Ikinci", {"kod", "ad"}}, {"Birinci", {"sayi"}}}});
  // Field positions count from 0 and index positions from 1. The last two columns of a field are
  // the text size and whether an empty string is accepted; types other than text have a dash in
  // both.
  EXPECT_EQ(data::DumpLayout(db),
            "FIELD\tAlfa\t0\tad\tTEXT\t20\tyes\n"
            "FIELD\tAlfa\t1\tsayi\tLONG\t-\t-\n"
            "FIELD\tAlfa\t2\tpuan\tSINGLE\t-\t-\n"
            "FIELD\tAlfa\t3\ttarih\tDATE\t-\t-\n"
            "FIELD\tAlfa\t4\tkod\tTEXT\t4\tno\n"
            "INDEX\tAlfa\t1\tIkinci\tkod,ad\n"
            "INDEX\tAlfa\t2\tBirinci\tsayi\n"
            "FIELD\tzeta\t0\tn\tINTEGER\t-\t-\n");
  // Closing first means that both dumps below read the layout back from the file instead of from
  // the open object.
  db.Close();
  EXPECT_EQ(data::DumpLayoutOfFile(folder / "x.mdb"), data::DumpLayout(data::Database::Open(folder / "x.mdb")));
  EXPECT_THROW(data::DumpLayoutOfFile(folder / "missing.mdb"), data::DbError);
  // A failed dump must leave no new, empty database behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.mdb"));
}

}  // namespace
