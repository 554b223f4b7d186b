/*
 * Creates the two databases of a program folder with their full table layout and opens them in an
 * AppState for tests. CreateFullLayoutDatabases must come first, because OpenState opens the files
 * by name and then the working recordsets on top of them. The exam helpers then write through the
 * databases held in that state, while AddRow and RowsOf take whichever database they are given.
 * Each of these helpers opens a recordset of its own and leaves the working ones alone.
 */
#include "program_folder.h"

#include "app/working_recordsets.h"

namespace apptest {
namespace {

using namespace data;

// size is the width of each answer field: 250 in sinav.mdb, 100 in dbs.mdb. The exam number comes
// first as the key.
std::vector<FieldDef> KeyFields(int size) {
  std::vector<FieldDef> fields = {TextField("s_no", 4)};
  for (const char* k : {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e"}) fields.push_back(TextField(k, size));
  return fields;
}

// The same answer fields without s_no, for the gecicicevap table, which gets a single row and no
// index.
std::vector<FieldDef> FirstRowFields(int size) {
  std::vector<FieldDef> fields;
  for (const char* k : {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e"}) fields.push_back(TextField(k, size));
  return fields;
}

// Gives a table one dummy text column and no index, for places where the layout needs the table's
// name but no real columns.
TableDef Plain(std::string name) { return {std::move(name), {TextField("x", 10)}, {}}; }

// No field is set between AddNew and Update, so the row keeps whatever a new row starts with.
void AddOneEmptyRow(Database& db, const std::string& table) {
  Recordset rs = db.OpenTable(table);
  rs.AddNew();
  rs.Update();
}

void CreateSinav(const std::filesystem::path& file) {
  Database db = Database::Create(file);
  TableDef sabit{"sabit", {TextField("s_no", 4), DateField("tarih"), TextField("der_adi", 50), IntegerField("dy"),
                           IntegerField("b"), TextField("aoobp", 10)}, {}};
  // Each pass adds a pair, Munit1 and Munit1ss up to Munit30 and Munit30ss. The matching ks fields
  // are not part of the pair; they follow after Aciklama and Ayri, so the column order is 6
  // fields, 60 paired ones, those two, then 30 more.
  for (int k = 1; k <= 30; ++k) {
    sabit.fields.push_back(TextField("Munit" + std::to_string(k), 30));
    sabit.fields.push_back(IntegerField("Munit" + std::to_string(k) + "ss"));
  }
  sabit.fields.push_back(TextField("Aciklama", 25));
  sabit.fields.push_back(TextField("Ayri", 1));
  for (int k = 1; k <= 30; ++k) sabit.fields.push_back(SingleField("Munit" + std::to_string(k) + "ks"));
  // Aciklama is indexed here but not in the sabit table of dbs.mdb, which has the field without an
  // index.
  sabit.indexes = {{"S_NO", {"s_no"}}, {"TARIH", {"tarih"}}, {"Aciklama", {"Aciklama"}}};
  db.CreateTable(sabit);

  // sabit2 and sabit3 carry further values per exam, 60 fields each beside the number, and both
  // are found through an index called Bir on s_no.
  TableDef sabit2{"sabit2", {TextField("s_no", 4)}, {{"Bir", {"s_no"}}}};
  for (int k = 1; k <= 30; ++k) sabit2.fields.push_back(SingleField("bar" + std::to_string(k)));
  for (int k = 1; k <= 30; ++k) sabit2.fields.push_back(SingleField("pra" + std::to_string(k)));
  db.CreateTable(sabit2);
  TableDef sabit3{"sabit3", {TextField("s_no", 4)}, {{"Bir", {"s_no"}}}};
  // or1 to or30 are the columns that the threshold rate tests fill, and LoadThresholdRates is
  // expected to deliver them as rates.
  for (int k = 1; k <= 30; ++k) sabit3.fields.push_back(SingleField("or" + std::to_string(k)));
  for (int k = 1; k <= 30; ++k) sabit3.fields.push_back(TextField("rez" + std::to_string(k), 30));
  db.CreateTable(sabit3);

  db.CreateTable({"Cevap", KeyFields(250), {{"S_No", {"s_no"}}}});
  db.CreateTable({"gecicicevap", FirstRowFields(250), {}});
  AddOneEmptyRow(db, "gecicicevap");
  db.CreateTable({"Gruplar", {TextField("E_Grno", 3), TextField("E_GrAd", 50)}, {{"E_Grno", {"E_Grno"}}}});
  db.CreateTable({"Frekans", {TextField("Kitap", 1), TextField("SozelSayisal", 15), IntegerField("SoruNo")}, {}});
  db.CreateTable(Plain("Frekans1"));
  db.CreateTable(Plain("ossgenel"));
  db.CreateTable({"OSGECICI", {TextField("E_Adi", 20), TextField("E_GRNO", 14)}, {}});
  db.CreateTable({"Sorular", {TextField("s_no", 4), TextField("A", 3)}, {{"s_no", {"s_no"}}}});
  db.CreateTable({"Isimler", {TextField("Sec_Kod", 14), TextField("Sec_Ad", 20)}, {{"Iki", {"Sec_Kod"}}}});
  db.Close();
}

void CreateDbs(const std::filesystem::path& file) {
  Database db = Database::Create(file);
  db.CreateTable({"sabit",
                  {TextField("s_no", 4), DateField("tarih"), TextField("der_adi", 50), IntegerField("dy"),
                   IntegerField("sosss"), SingleField("SOZ_SAP"), TextField("Ders1", 10), TextField("Aciklama", 25)},
                  {{"S_NO", {"s_no"}}, {"TARIH", {"tarih"}}}});
  db.CreateTable({"Cevap", KeyFields(100), {{"S_No", {"s_no"}}}});
  db.CreateTable({"gecicicevap", FirstRowFields(100), {}});
  AddOneEmptyRow(db, "gecicicevap");
  // Narrower than its namesake in sinav.mdb: E_Grno takes 11 characters here and 14 there.
  db.CreateTable({"OSGECICI", {TextField("E_Adi", 20), TextField("E_Grno", 11)}, {}});
  db.CreateTable(Plain("Frekans"));
  db.CreateTable(Plain("Frekans1"));
  db.CreateTable(Plain("ossgenel"));
  db.CreateTable({"PuanTablo", {TextField("s_no", 4), TextField("A", 3), SingleField("Puan")}, {{"s_no", {"s_no"}}}});
  db.CreateTable({"Isimler", {TextField("x", 10)}, {}});
  db.Close();
}

// Sets the fields that both sabit tables share and leaves the new row pending, so the caller can
// add more fields and must call Update itself. A null description or a date serial of 0 leaves
// that field unset, which means 0 cannot be stored as a date through here.
void AddExam(Recordset& rs, const std::string& number, const Value& description, double dateSerial) {
  rs.AddNew();
  rs.SetField("s_no", Value(number));
  if (!description.IsNull()) rs.SetField("Aciklama", description);
  if (dateSerial != 0) rs.SetField("tarih", Value(DateValue{dateSerial}));
}

}  // namespace

void CreateFullLayoutDatabases(const std::filesystem::path& folder) {
  CreateSinav(folder / "sinav.mdb");
  CreateDbs(folder / "dbs.mdb");
}

// The order matters: the recordsets are opened from the two databases, so both must be open in the
// state before OpenRecordsets runs.
void OpenState(app::AppState& state, const std::filesystem::path& folder) {
  state.programFolder = folder;
  state.sinavDb = Database::Open(folder / "sinav.mdb");
  state.dbsDb = Database::Open(folder / "dbs.mdb");
  app::OpenRecordsets(state, app::WorkingRecordsetOrder());
}

void AddFacultyExam(app::AppState& state, const std::string& number, const Value& description, double dateSerial,
                    const Value& institution) {
  Recordset rs = state.sinavDb.OpenTable("sabit");
  AddExam(rs, number, description, dateSerial);
  // Must stand between AddExam, which starts the row, and Update, which stores it. The institution
  // exists only in the faculty table, so AddExam does not handle it.
  if (!institution.IsNull()) rs.SetField("der_adi", institution);
  rs.Update();
}

void AddVocationalExam(app::AppState& state, const std::string& number, const Value& description, double dateSerial) {
  Recordset rs = state.dbsDb.OpenTable("sabit");
  AddExam(rs, number, description, dateSerial);
  rs.Update();
}

// Works for a table that has an s_no field; the other fields stay unset.
void AddRow(Database& db, const std::string& table, const std::string& number) {
  Recordset rs = db.OpenTable(table);
  rs.AddNew();
  rs.SetField("s_no", Value(number));
  rs.Update();
}

// Counts through a fresh query filtered on s_no, so the result does not depend on where a working
// recordset stands.
long RowsOf(Database& db, const std::string& table, const std::string& number) {
  Recordset rs = db.OpenQuery({table, {{"s_no", Criterion::Op::Equals, Value(number)}}, {}});
  return rs.RecordCount();
}

}  // namespace apptest
