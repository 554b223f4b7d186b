// The schema steps of every start: one start brings delivered or older databases to the full
// layout, keeping every row; a second start changes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/delivered_schema.h"
#include "data/layout_dump.h"
#include "data/schema_steps.h"
#include "schema_test_support.h"
#include "support/temp_folder.h"

namespace {

using data::Database;
using data::DbError;
using data::Value;
using schema_test::AllRows;
using schema_test::FieldNames;
using schema_test::IndexSummary;
using schema_test::TableLayout;

// Both ends are included: Numbered("Munit", 1, 30, "ks") gives the thirty names Munit1ks to
// Munit30ks. If from is greater than to, the list is empty.
std::vector<std::string> Numbered(const std::string& stem, int from, int to, const std::string& suffix = "") {
  std::vector<std::string> out;
  for (int k = from; k <= to; ++k) out.push_back(stem + std::to_string(k) + suffix);
  return out;
}

// Joins the lists in the order given and keeps duplicates, so the result can be compared directly
// with the field order of a table.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Both databases are open and in their delivered state when a test begins. Tests may first alter
// them into an older layout, then call Start or a single step and look at the result.
class StartupSchema : public ::testing::Test {
 protected:
  void SetUp() override {
    data::WriteMissingDeliveredFiles(folder.path());
    sinav = Database::Open(folder / "sinav.mdb");
    dbs = Database::Open(folder / "dbs.mdb");
  }
  // What the start-up does to the schema: the nine steps, then the student table.
  void Start() {
    data::RunStartupSchemaSteps(sinav, dbs);
    try {
      // Raises DbError once Ogrenci exists. The error is caught here so that Start can be called
      // repeatedly in one test.
      data::CreateStudentTable(dbs);
    } catch (const DbError&) {
    }
  }
  // Members are destroyed in reverse order, so the folder, declared first, outlives the two
  // databases whose files lie in it.
  TempFolder folder;
  Database sinav, dbs;
};

TEST_F(StartupSchema, FirstStartOnDeliveredFilesGivesTheFullLayout) {
  Start();

  // The roster is created and widened within the same start. The 10-character code field keeps its
  // place as Sec_KodESKI and its index Bir follows the new name; a 14-character Sec_Kod is
  // appended with the new index Iki.
  EXPECT_EQ(TableLayout(sinav, "Isimler"), (std::vector<std::string>{
                                               "FIELD\tIsimler\t0\tSec_KodESKI\tTEXT\t10\tno",
                                               "FIELD\tIsimler\t1\tSec_Ad\tTEXT\t20\tno",
                                               "FIELD\tIsimler\t2\tRezerve1\tTEXT\t30\tno",
                                               "FIELD\tIsimler\t3\tRezerve2\tTEXT\t30\tno",
                                               "FIELD\tIsimler\t4\tSec_Kod\tTEXT\t14\tno",
                                               "INDEX\tIsimler\t1\tBir\tSec_KodESKI",
                                               "INDEX\tIsimler\t2\tIki\tSec_Kod",
                                           }));
  // Widening works by renaming: the 11-character number field stays at position 1 as E_GRNOESKI,
  // and a 14-character E_GRNO goes to the end, so the field order changes. E_GRNO1 is appended
  // after it.
  EXPECT_EQ(TableLayout(sinav, "OSGECICI"), (std::vector<std::string>{
                                                "FIELD\tOSGECICI\t0\tE_Adi\tTEXT\t20\tno",
                                                "FIELD\tOSGECICI\t1\tE_GRNOESKI\tTEXT\t11\tno",
                                                "FIELD\tOSGECICI\t2\tE_Kit\tTEXT\t1\tno",
                                                "FIELD\tOSGECICI\t3\tE_CevSos\tTEXT\t250\tno",
                                                "FIELD\tOSGECICI\t4\tE_GRNO\tTEXT\t14\tno",
                                                "FIELD\tOSGECICI\t5\tE_GRNO1\tTEXT\t14\tno",
                                            }));
  // Each index bears the name of its letter field and puts S_No in front of it, so an index and a
  // field share a name here.
  EXPECT_EQ(TableLayout(sinav, "Sorular"), (std::vector<std::string>{
                                               "FIELD\tSorular\t0\tS_No\tTEXT\t4\tno",
                                               "FIELD\tSorular\t1\tA\tINTEGER\t-\t-",
                                               "FIELD\tSorular\t2\tB\tINTEGER\t-\t-",
                                               "FIELD\tSorular\t3\tC\tINTEGER\t-\t-",
                                               "FIELD\tSorular\t4\tD\tINTEGER\t-\t-",
                                               "FIELD\tSorular\t5\tE\tINTEGER\t-\t-",
                                               "INDEX\tSorular\t1\tA\tS_No,A",
                                               "INDEX\tSorular\t2\tB\tS_No,B",
                                               "INDEX\tSorular\t3\tC\tS_No,C",
                                               "INDEX\tSorular\t4\tD\tS_No,D",
                                               "INDEX\tSorular\t5\tE\tS_No,E",
                                           }));
  // The question point table belongs to dbs alone; sinav must not receive one.
  EXPECT_FALSE(sinav.HasTable("PuanTablo"));
  // The key fields s_no and A refuse empty strings, B to F and Puan accept them. Besides the index
  // on s_no alone, the letters A to F have one each, while Puan has none.
  EXPECT_EQ(TableLayout(dbs, "PuanTablo"), (std::vector<std::string>{
                                               "FIELD\tPuanTablo\t0\ts_no\tTEXT\t4\tno",
                                               "FIELD\tPuanTablo\t1\tA\tTEXT\t4\tno",
                                               "FIELD\tPuanTablo\t2\tB\tTEXT\t4\tyes",
                                               "FIELD\tPuanTablo\t3\tC\tTEXT\t4\tyes",
                                               "FIELD\tPuanTablo\t4\tD\tTEXT\t4\tyes",
                                               "FIELD\tPuanTablo\t5\tE\tTEXT\t4\tyes",
                                               "FIELD\tPuanTablo\t6\tF\tTEXT\t4\tyes",
                                               "FIELD\tPuanTablo\t7\tPuan\tTEXT\t4\tyes",
                                               "INDEX\tPuanTablo\t1\ts_no\ts_no",
                                               "INDEX\tPuanTablo\t2\tA\ts_no,A",
                                               "INDEX\tPuanTablo\t3\tB\ts_no,B",
                                               "INDEX\tPuanTablo\t4\tC\ts_no,C",
                                               "INDEX\tPuanTablo\t5\tD\ts_no,D",
                                               "INDEX\tPuanTablo\t6\tE\ts_no,E",
                                               "INDEX\tPuanTablo\t7\tF\ts_no,F",
                                           }));
  // Made by CreateStudentTable, which Start calls after the other steps. The index E_Grno covers
  // two fields, the group number and then E_DERNO.
  EXPECT_EQ(TableLayout(dbs, "Ogrenci"), (std::vector<std::string>{
                                             "FIELD\tOgrenci\t0\ts_no\tTEXT\t4\tno",
                                             "FIELD\tOgrenci\t1\tE_Adi\tTEXT\t20\tno",
                                             "FIELD\tOgrenci\t2\tE_Grno\tTEXT\t3\tno",
                                             "FIELD\tOgrenci\t3\tE_DERNO\tTEXT\t5\tno",
                                             "INDEX\tOgrenci\t1\tE_DERNO\tE_DERNO",
                                             "INDEX\tOgrenci\t2\tE_Adi\tE_Adi",
                                             "INDEX\tOgrenci\t3\tE_Grno\tE_Grno,E_DERNO",
                                         }));

  // Both tables have 61 fields, the key and two runs of thirty. The runs stand one after the other
  // and are not interleaved, unlike the Munit pairs of sabit.
  EXPECT_EQ(FieldNames(sinav, "sabit2"), Concat({{"s_no"}, Numbered("bar", 1, 30), Numbered("pra", 1, 30)}));
  EXPECT_EQ(FieldNames(sinav, "sabit3"), Concat({{"s_no"}, Numbered("or", 1, 30), Numbered("rez", 1, 30)}));
  EXPECT_EQ(IndexSummary(sinav, "sabit2"), std::vector<std::string>{"Bir(s_no)"});
  EXPECT_EQ(IndexSummary(sinav, "sabit3"), std::vector<std::string>{"Bir(s_no)"});
  const auto sabit3 = sinav.GetTableDef("sabit3");
  // The two runs of sabit3 differ in type: "or" holds single-precision numbers, "rez" holds text
  // of 30 characters.
  EXPECT_EQ(sabit3.FindField("or7")->type, data::FieldType::Single);
  EXPECT_EQ(sabit3.FindField("rez30")->size, 30);

  // sabit: the 68 later fields behind the base, in their order, and the description index.
  std::vector<std::string> later;
  for (int k = 13; k <= 30; ++k) {
    later.push_back("Munit" + std::to_string(k));
    later.push_back("Munit" + std::to_string(k) + "ss");
  }
  // The count is 36 names from the eighteen pairs Munit13 to Munit30, two for Aciklama and Ayri,
  // and thirty with the suffix "ks", together 68.
  later = Concat({later, {"Aciklama", "Ayri"}, Numbered("Munit", 1, 30, "ks")});
  ASSERT_EQ(later.size(), 68u);
  const auto sabitNames = FieldNames(sinav, "sabit");
  // Guards the iterator arithmetic below: end() - 68 is valid only if the table has at least 68
  // fields.
  ASSERT_GE(sabitNames.size(), 68u);
  EXPECT_EQ(std::vector<std::string>(sabitNames.end() - 68, sabitNames.end()), later);
  const auto sabit = sinav.GetTableDef("sabit");
  EXPECT_EQ(sabit.FindField("Munit30")->size, 30);
  EXPECT_EQ(sabit.FindField("Munit30ss")->type, data::FieldType::Integer);
  EXPECT_EQ(sabit.FindField("Aciklama")->size, 25);
  EXPECT_EQ(sabit.FindField("Ayri")->size, 1);
  EXPECT_EQ(sabit.FindField("Munit1ks")->type, data::FieldType::Single);
  // The two delivered indexes keep their places and the description index comes behind them.
  EXPECT_EQ(IndexSummary(sinav, "sabit"),
            (std::vector<std::string>{"S_NO(s_no)", "TARIH(tarih)", "Aciklama(Aciklama)"}));

  const auto frekansNames = FieldNames(sinav, "Frekans");
  // Compares just the tail of the field list, since these four are appended behind the fields of
  // the base.
  EXPECT_EQ(std::vector<std::string>(frekansNames.end() - 4, frekansNames.end()),
            (std::vector<std::string>{"Ayirici", "ZorUst", "AyiriciUstUst", "AyiriciUstAlt"}));
}

TEST_F(StartupSchema, SecondStartChangesNothing) {
  Start();
  // The dump covers the tables, fields and indexes of a database but not its rows, so this test
  // speaks for the layout alone.
  const std::string sinavLayout = data::DumpLayout(sinav);
  const std::string dbsLayout = data::DumpLayout(dbs);
  Start();
  EXPECT_EQ(data::DumpLayout(sinav), sinavLayout);
  EXPECT_EQ(data::DumpLayout(dbs), dbsLayout);
}

TEST_F(StartupSchema, RaisingStepsRaiseOnASecondStartAndChangeNothing) {
  Start();
  const std::string layout = data::DumpLayout(sinav);
  // These steps raise when their table or index is already there. RunStartupSchemaSteps must
  // absorb such errors itself, because Start has no handler around that call.
  EXPECT_THROW(data::CreateThresholdFlagTable(sinav), DbError);
  EXPECT_THROW(data::CreateThresholdRateTable(sinav), DbError);
  EXPECT_THROW(data::AddDescriptionIndex(sinav), DbError);
  EXPECT_THROW(data::CreateStudentTable(dbs), DbError);
  EXPECT_NO_THROW(data::UpgradeConstantsTables(sinav));
  // The loop can hold the steps in one list because they share a signature. In contrast to the
  // steps above, they accept a table that is already up to date without raising.
  for (auto step : {data::CreateRosterTable, data::CreateBookletOrderTable, data::WidenSheetNumber,
                    data::WidenRosterCode})
    EXPECT_NO_THROW(step(sinav));
  EXPECT_NO_THROW(data::CreateQuestionPointTable(dbs));
  // One comparison at the end covers both groups of steps: neither a raised error nor a quiet
  // return may have altered sinav.
  EXPECT_EQ(data::DumpLayout(sinav), layout);
}

TEST_F(StartupSchema, OlderDatabaseIsBroughtUpToDateWithEveryRowKept) {
  // An older sinav.mdb: a roster in the first layout with rows, sheets in the narrow number field,
  // constants rows of the base layout, an analysis table without its later fields.
  data::CreateRosterTable(sinav);
  {
    // The recordsets live in this block, so they are gone before Start alters the tables they were
    // opened on.
    auto roster = sinav.OpenTable("Isimler");
    // The first element names the type and the second is converted to it. std::pair deduces const
    // char* for both members, so texts of different lengths fit in one list.
    for (auto [no, name] : {std::pair{"2019001", "AYŞE ÇELİK"}, {"2019002", "İSMAİL ŞAHİN"}}) {
      roster.AddNew();
      roster.SetField("Sec_Kod", no);
      roster.SetField("Sec_Ad", name);
      roster.Update();
    }
    auto sheets = sinav.OpenTable("OSGECICI");
    // "12345678901" fills the old field to its 11 characters and "7" is far shorter; both must
    // arrive in the wider field unchanged.
    for (auto [name, no] : {std::pair{"ÖMER", "12345678901"}, {"ĞÜL", "7"}}) {
      sheets.AddNew();
      sheets.SetField("E_Adi", name);
      sheets.SetField("E_Grno", no);
      sheets.SetField("E_Kit", "B");
      sheets.Update();
    }
    sheets.AddNew();  // a sheet without a number keeps none
    sheets.SetField("E_Adi", "BOŞ");
    sheets.Update();
    auto sabit = sinav.OpenTable("sabit");
    sabit.AddNew();
    // The key is padded with blanks to the field's 4 characters, and the search after the start
    // uses the same padded text.
    sabit.SetField("s_no", "12  ");
    sabit.SetField("der_adi", "Meslek Yüksekokulu");
    sabit.SetField("Munit1", "Türkçe");
    sabit.SetField("Munit1ss", 40);
    sabit.Update();
    auto frekans = sinav.OpenTable("Frekans");
    frekans.AddNew();
    frekans.SetField("Kitap", "A");
    frekans.SetField("SoruNo", 3);
    frekans.Update();
  }

  Start();

  auto roster = sinav.OpenTable("Isimler");
  // Iki is built on the new field, so a hit proves that the numbers were copied into it as well as
  // indexed.
  roster.SetIndex("Iki");
  roster.Seek({Value("2019002")});
  ASSERT_FALSE(roster.NoMatch()) << "the numbers must be found through Iki after the widening";
  EXPECT_EQ(roster.Field("Sec_Ad").AsText(), "İSMAİL ŞAHİN");
  // The old field keeps its value beside the copy; widening does not move the number, it
  // duplicates it.
  EXPECT_EQ(roster.Field("Sec_KodESKI").AsText(), "2019002");
  EXPECT_EQ(roster.RecordCount(), 2);

  auto sheets = sinav.OpenTable("OSGECICI");
  ASSERT_EQ(sheets.RecordCount(), 3);
  // Lists the first two of the three rows. The third, without a number, is checked after the loop.
  const char* const expected[][3] = {{"ÖMER", "12345678901", "B"}, {"ĞÜL", "7", "B"}};
  sheets.MoveFirst();
  for (const auto& row : expected) {
    EXPECT_EQ(sheets.Field("E_Adi").AsText(), row[0]);
    // E_Grno now means the new wide field, since names ignore case and the old one was renamed to
    // E_GRNOESKI. Both must hold the same number.
    EXPECT_EQ(sheets.Field("E_Grno").AsText(), row[1]);
    EXPECT_EQ(sheets.Field("E_GRNOESKI").AsText(), row[1]);
    EXPECT_EQ(sheets.Field("E_Kit").AsText(), row[2]);
    // The identity field is added without a value, so rows from before the start have null in it.
    EXPECT_TRUE(sheets.Field("E_Grno1").IsNull());
    sheets.MoveNext();
  }
  // The last MoveNext left the cursor on the third row. Its missing number must be copied as null
  // and not turned into an empty string.
  EXPECT_TRUE(sheets.Field("E_Grno").IsNull());
  // The widened field takes the full 14 characters from now on.
  sheets.Edit();
  EXPECT_NO_THROW(sheets.SetField("E_Grno", "12345678901234"));
  sheets.Update();

  auto sabit = sinav.OpenTable("sabit");
  sabit.SetIndex("S_NO");
  sabit.Seek({Value("12  ")});
  ASSERT_FALSE(sabit.NoMatch());
  EXPECT_EQ(sabit.Field("der_adi").AsText(), "Meslek Yüksekokulu");
  EXPECT_EQ(sabit.Field("Munit1").AsText(), "Türkçe");
  EXPECT_EQ(sabit.Field("Munit1ss").AsInteger(), 40);
  // Fields appended to sabit are null in rows that were there before, while the values of the base
  // fields stay.
  EXPECT_TRUE(sabit.Field("Munit13").IsNull());
  EXPECT_TRUE(sabit.Field("Aciklama").IsNull());
  EXPECT_EQ(sinav.OpenTable("Frekans").RecordCount(), 1);
  // The later fields are added to the existing table without doubling or dropping its index.
  EXPECT_EQ(sinav.GetTableDef("Frekans").indexes.size(), 1u);
  EXPECT_NE(sinav.GetTableDef("Frekans").FindField("AyiriciUstAlt"), nullptr);
}

TEST_F(StartupSchema, SheetNumberAlreadyWideGetsOnlyTheIdentityField) {
  // The delivered table has the 11-character field, so it is replaced by one that is already 14
  // wide.
  sinav.DropTable("OSGECICI");
  sinav.CreateTable({"OSGECICI",
                     {data::TextField("E_Adi", 20), data::TextField("E_Grno", 14), data::TextField("E_Kit", 1),
                      data::TextField("E_CevSos", 250)},
                     {}});
  data::WidenSheetNumber(sinav);
  // The width decides whether the copy is made: at 14 characters nothing is renamed and no
  // E_GRNOESKI appears, but the missing E_GRNO1 is still appended.
  EXPECT_EQ(FieldNames(sinav, "OSGECICI"),
            (std::vector<std::string>{"E_Adi", "E_Grno", "E_Kit", "E_CevSos", "E_GRNO1"}));
}

TEST_F(StartupSchema, AWideningThatCannotFinishLeavesTheTableAsItWas) {
  // A field already called by the old field's new name: the renames cannot all be done.
  sinav.AppendField("OSGECICI", data::TextField("E_GRNOESKI", 5));
  {
    auto sheets = sinav.OpenTable("OSGECICI");
    sheets.AddNew();
    sheets.SetField("E_Grno", "0042");
    sheets.Update();
  }
  // The name clash raises nothing to the caller; what happened has to be read from the table
  // itself.
  data::WidenSheetNumber(sinav);
  // E_Grno is back under its own name and in its old place, with no half-finished wide field left
  // over. Adding E_GRNO1 does not depend on the widening, so it takes place all the same.
  EXPECT_EQ(FieldNames(sinav, "OSGECICI"),
            (std::vector<std::string>{"E_Adi", "E_Grno", "E_Kit", "E_CevSos", "E_GRNOESKI", "E_GRNO1"}));
  EXPECT_EQ(sinav.GetTableDef("OSGECICI").FindField("E_Grno")->size, 11);
  auto sheets = sinav.OpenTable("OSGECICI");
  sheets.MoveFirst();
  // The row is as important as the layout: the number must still be readable under the original
  // field name.
  EXPECT_EQ(sheets.Field("E_Grno").AsText(), "0042");
  EXPECT_TRUE(sheets.Field("E_GRNO1").IsNull());
}

TEST_F(StartupSchema, RosterMadeForAnImportKeepsItsLayoutAndNumbers) {
  // This roster starts out with a 14-character code and the index Iki, but without Sec_KodESKI and
  // Bir. The steps must accept it as it is.
  sinav.CreateTable({"Isimler",
                     {data::TextField("Sec_Kod", 14), data::TextField("Sec_Ad", 20), data::TextField("Rezerve1", 30),
                      data::TextField("Rezerve2", 30)},
                     {{"Iki", {"Sec_Kod"}}}});
  {
    auto roster = sinav.OpenTable("Isimler");
    roster.AddNew();
    // The number uses the full 14 characters, so any passage through a 10-character field would be
    // noticed.
    roster.SetField("Sec_Kod", "20230000000001");
    roster.SetField("Sec_Ad", "ZEYNEP");
    roster.Update();
  }
  const auto layout = TableLayout(sinav, "Isimler");
  // Repeated starts must not add up to a change, for example by renaming the code field again each
  // time.
  for (int start = 0; start < 3; ++start) Start();
  EXPECT_EQ(TableLayout(sinav, "Isimler"), layout);
  auto roster = sinav.OpenTable("Isimler");
  roster.MoveFirst();
  EXPECT_EQ(roster.Field("Sec_Kod").AsText(), "20230000000001");
}

TEST_F(StartupSchema, ConstantsUpgradeAddsOnlyWhatIsMissing) {
  // An older sabit2 (flags only), a sabit with some later fields already there, one of them of
  // another size, and no Frekans at all.
  data::TableDef sabit2{"sabit2", {data::TextField("s_no", 4)}, {}};
  // With s_no this makes 31 fields, and the upgrade has to supply the thirty "pra" fields that are
  // absent.
  for (int k = 1; k <= 30; ++k) sabit2.fields.push_back(data::SingleField("bar" + std::to_string(k)));
  sinav.CreateTable(sabit2);
  // Three different gaps are prepared: Munit13 lacks its partner, Munit14 has both fields, and
  // Munit20 is 12 wide instead of 30 and lacks its partner too.
  sinav.AppendField("sabit", data::TextField("Munit13", 30));
  sinav.AppendField("sabit", data::TextField("Munit14", 30));
  sinav.AppendField("sabit", data::IntegerField("Munit14ss"));
  sinav.AppendField("sabit", data::TextField("Munit20", 12));
  sinav.DropTable("Frekans");

  data::UpgradeConstantsTables(sinav);

  // sabit2 gains the practical maxima but nothing else, and no index: an existing table is not completed.
  EXPECT_EQ(FieldNames(sinav, "sabit2"), Concat({{"s_no"}, Numbered("bar", 1, 30), Numbered("pra", 1, 30)}));
  EXPECT_TRUE(IndexSummary(sinav, "sabit2").empty());
  // An existing table makes the step raise before it reaches the index, so sabit2 still has none
  // afterwards.
  EXPECT_THROW(data::CreateThresholdFlagTable(sinav), DbError);
  EXPECT_TRUE(IndexSummary(sinav, "sabit2").empty());

  const auto names = FieldNames(sinav, "sabit");
  // Gives the position of a name in the field order of the table, so that places can be compared.
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  // A field already present is skipped and not added a second time.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Munit13"), 1);
  EXPECT_GT(at("Munit13ss"), at("Munit20"));  // appended behind the fields already there
  // Where both fields of a pair were missing they are appended together, so they end up side by
  // side.
  EXPECT_EQ(at("Munit15") + 1, at("Munit15ss"));
  // The check goes by name alone: an existing field keeps its size of 12 even though a new one
  // would get 30.
  EXPECT_EQ(sinav.GetTableDef("sabit").FindField("Munit20")->size, 12);
  EXPECT_NE(sinav.GetTableDef("sabit").FindField("Munit30ks"), nullptr);
  // The upgrade extends Frekans when it is there but does not create it.
  EXPECT_FALSE(sinav.HasTable("Frekans"));
}

TEST_F(StartupSchema, WithoutSabitNoFieldLandsElsewhere) {
  sinav.DropTable("sabit");
  // A missing sabit is passed over quietly here, whereas building an index on it raises an error.
  EXPECT_NO_THROW(data::UpgradeConstantsTables(sinav));
  EXPECT_THROW(data::AddDescriptionIndex(sinav), DbError);
  // Searches the remaining tables for the first of the later fields, which would show that the
  // additions had gone to a wrong table.
  for (const auto& table : sinav.TableNames())
    EXPECT_EQ(sinav.GetTableDef(table).FindField("Munit13"), nullptr) << table;
  // The absence of sabit does not hold up the work on Frekans.
  EXPECT_NE(sinav.GetTableDef("Frekans").FindField("Ayirici"), nullptr);
}

TEST_F(StartupSchema, ExistingTablesAreNotRepaired) {
  // The table has two of its usual six fields and no index. Its mere existence makes the step
  // leave it alone, so B to E are not added and the row stays.
  sinav.CreateTable({"Sorular", {data::TextField("S_No", 4), data::IntegerField("A")}, {}});
  {
    auto rs = sinav.OpenTable("Sorular");
    rs.AddNew();
    rs.SetField("S_No", "1");
    rs.SetField("A", 1);
    rs.Update();
  }
  const auto layout = TableLayout(sinav, "Sorular");
  Start();
  EXPECT_EQ(TableLayout(sinav, "Sorular"), layout);
  EXPECT_EQ(sinav.OpenTable("Sorular").RecordCount(), 1);
}

TEST_F(StartupSchema, QuestionPointTableTakesEmptyPointsButNoEmptyKey) {
  Start();
  auto rs = dbs.OpenTable("PuanTablo");
  rs.AddNew();
  rs.SetField("s_no", "7");
  rs.SetField("A", "1");
  // The points may be left blank, so an empty string is a valid value in B and Puan.
  EXPECT_NO_THROW(rs.SetField("B", ""));
  EXPECT_NO_THROW(rs.SetField("Puan", ""));
  // The refusal comes from SetField at once, not later from Update. The pending record survives
  // it, and the Update below still stores one row.
  EXPECT_THROW(rs.SetField("A", ""), DbError);
  EXPECT_THROW(rs.SetField("s_no", ""), DbError);
  rs.Update();
  EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(StartupSchema, DescriptionOfTwentyFiveCharactersFitsOfTwentySixIsRefused) {
  Start();
  auto rs = sinav.OpenTable("sabit");
  rs.AddNew();
  rs.SetField("s_no", "1");
  // 25 characters is exactly the size of the field. One more is refused with an error and not cut
  // off.
  EXPECT_NO_THROW(rs.SetField("Aciklama", std::string(25, 'x')));
  EXPECT_THROW(rs.SetField("Aciklama", std::string(26, 'x')), DbError);
  // Munit20 is one of the fields added by the start and takes 30 characters, so 31 must fail in
  // the same way.
  EXPECT_THROW(rs.SetField("Munit20", std::string(31, 'x')), DbError);
}

TEST(StartupSchemaClosed, StepsOnClosedDatabasesRaiseNothingUnwanted) {
  Database sinav, dbs;  // neither open: every step fails, the start goes on
  // The failures are absorbed inside the call, so a start with unusable databases still gets
  // through its schema steps.
  EXPECT_NO_THROW(data::RunStartupSchemaSteps(sinav, dbs));
  EXPECT_NO_THROW(data::UpgradeConstantsTables(sinav));
  // Called directly, the single step passes its error on; it is the surrounding run that keeps it
  // from the caller.
  EXPECT_THROW(data::CreateThresholdFlagTable(sinav), DbError);
}

}  // namespace
