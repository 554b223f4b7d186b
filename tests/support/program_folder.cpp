/*
 * Builds the two exam databases on disk and fills them with the few rows a test needs.
 * CreateFullLayoutDatabases has to run before OpenState, which opens the files it leaves behind.
 * The row helpers each open their own recordset on an already open database, so what they add goes
 * straight to the tables and not through the working recordsets in the state.
 */
#include "support/program_folder.h"

#include "app/working_recordsets.h"
#include "data/delivered_schema.h"
#include "data/exam_tables.h"
#include "data/schema_steps.h"

namespace apptest {
namespace {

using namespace data;

// Leaves the new row pending: the caller may set more fields and must then call Update. A null
// description or a date serial of 0 leaves that field unset.
void AddExam(Recordset& rs, const std::string& number, const Value& description, double dateSerial) {
  rs.AddNew();
  rs.SetField("s_no", Value(number));
  if (!description.IsNull()) rs.SetField("Aciklama", description);
  if (dateSerial != 0) rs.SetField("tarih", Value(DateValue{dateSerial}));
}

}  // namespace

void CreateFullLayoutDatabases(const std::filesystem::path& folder) {
  CreateDeliveredSinavDb(folder / "sinav.mdb");
  CreateDeliveredDbsDb(folder / "dbs.mdb");
  Database sinavDb = Database::Open(folder / "sinav.mdb");
  Database dbsDb = Database::Open(folder / "dbs.mdb");
  RunStartupSchemaSteps(sinavDb, dbsDb);
  // Both files are closed here, so OpenState starts from its own connections.
  sinavDb.Close();
  dbsDb.Close();
}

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
  if (!institution.IsNull()) rs.SetField("der_adi", institution);
  rs.Update();
}

void AddVocationalExam(app::AppState& state, const std::string& number, const Value& description, double dateSerial) {
  Recordset rs = state.dbsDb.OpenTable("sabit");
  AddExam(rs, number, description, dateSerial);
  rs.Update();
}

void AddRow(Database& db, const std::string& table, const std::string& number) {
  Recordset rs = db.OpenTable(table);
  rs.AddNew();
  rs.SetField("s_no", Value(number));
  rs.Update();
}

long RowsOf(Database& db, const std::string& table, const std::string& number) {
  Recordset rs = db.OpenQuery({table, {{"s_no", Criterion::Op::Equals, Value(number)}}, {}});
  return rs.RecordCount();
}

void CreateResultsWithout(Database& db, const std::string& examNo, const std::string& field) {
  const std::string table = ResultTableName(examNo);
  // A table left by an earlier call for the same exam is dropped first, so the call can be
  // repeated.
  if (db.HasTable(table)) db.DropTable(table);
  CreateExamResultTable(db, table);
  TableDef def = db.GetTableDef(table);
  db.DropTable(table);
  // The definition comes from the regular results table, so the rebuilt one differs only in the
  // missing field. A name that matches no field removes nothing.
  std::erase_if(def.fields, [&](const FieldDef& f) { return f.name == field; });
  db.CreateTable(def);
  AddNumberIndex(db, table);
  Recordset rs = db.OpenTable(table);
  rs.AddNew();
  rs.SetField("E_Grno", Value("20240017"));
  rs.SetField("E_KT", Value("A"));
  rs.Update();
}

}  // namespace apptest
