#include "data/schema_steps.h"

#include <string>

#include "data/db_error.h"
#include "data/recordset.h"

namespace data {
namespace {

constexpr int kStudentNumberWidth = 14;

// Creates a table with its indexes unless one of that name exists; an existing table is left as
// it is, whatever its layout.
void CreateTableUnlessPresent(Database& db, const TableDef& def) {
  try {
    db.CreateTable(def);
  } catch (const DbError& e) {
    if (e.IsBusy()) throw;
  }
}

void TryAppendField(Database& db, const std::string& table, const FieldDef& field) {
  try {
    db.AppendField(table, field);
  } catch (const DbError& e) {
    if (e.IsBusy()) throw;
  }
}

void TryAppendIndex(Database& db, const std::string& table, const IndexDef& index) {
  try {
    db.AppendIndex(table, index);
  } catch (const DbError& e) {
    if (e.IsBusy()) throw;
  }
}

// Widens a student-number field narrower than 14 characters: a new Text 14 field takes the
// field's name and the old one keeps its values under `oldName`. The values are copied into the
// widened field as well, so a table that held rows keeps its numbers where every user reads
// them. All or nothing: a failure leaves the table as it was.
void WidenNumberField(Database& db, const std::string& table, const std::string& field,
                      const std::string& oldName) {
  const TableDef def = db.GetTableDef(table);
  const FieldDef* current = def.FindField(field);
  if (!current || current->type != FieldType::Text || current->size >= kStudentNumberWidth) return;
  const bool allowZeroLength = current->allowZeroLength;  // so every stored value fits again

  // The new field carries a name of its own only inside the transaction; one that no table of the
  // system uses, so a field that happens to exist (E_GRNO1 of an older sheet table) is never
  // taken for it.
  const std::string widened = field + "_GENIS";
  Transaction tx(db);
  db.AppendField(table, TextField(widened, kStudentNumberWidth, allowZeroLength));
  db.RenameField(table, current->name, oldName);
  db.RenameField(table, widened, field);
  Recordset rs = db.OpenTable(table);
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const Value old = rs.Field(oldName);
    if (old.IsNull()) continue;
    rs.Edit();
    rs.SetField(field, old);
    rs.Update();
  }
  rs.Close();
  tx.Commit();
}

void TryWidenNumberField(Database& db, const std::string& table, const std::string& field,
                         const std::string& oldName) {
  try {
    WidenNumberField(db, table, field, oldName);
  } catch (const DbError& e) {
    if (e.IsBusy()) throw;
  }
}

TableDef ThresholdFlagTableDef() {
  TableDef t{"sabit2", {TextField("s_no", 4)}, {{"Bir", {"s_no"}}}};
  for (int k = 1; k <= 30; ++k) t.fields.push_back(SingleField("bar" + std::to_string(k)));
  return t;
}

TableDef ThresholdRateTableDef() {
  TableDef t{"sabit3", {TextField("s_no", 4)}, {{"Bir", {"s_no"}}}};
  for (int k = 1; k <= 30; ++k) t.fields.push_back(SingleField("or" + std::to_string(k)));
  for (int k = 1; k <= 30; ++k) t.fields.push_back(TextField("rez" + std::to_string(k), 30));
  return t;
}

}  // namespace

void CreateRosterTable(Database& sinavDb) {
  CreateTableUnlessPresent(
      sinavDb, {"Isimler",
                {TextField("Sec_Kod", 10), TextField("Sec_Ad", 20), TextField("Rezerve1", 30),
                 TextField("Rezerve2", 30)},
                {{"Bir", {"Sec_Kod"}}}});
}

void CreateBookletOrderTable(Database& sinavDb) {
  CreateTableUnlessPresent(sinavDb, {"Sorular",
                                     {TextField("S_No", 4), IntegerField("A"), IntegerField("B"),
                                      IntegerField("C"), IntegerField("D"), IntegerField("E")},
                                     {{"A", {"S_No", "A"}},
                                      {"B", {"S_No", "B"}},
                                      {"C", {"S_No", "C"}},
                                      {"D", {"S_No", "D"}},
                                      {"E", {"S_No", "E"}}}});
}

void CreateQuestionPointTable(Database& dbsDb) {
  TableDef t{"PuanTablo", {TextField("s_no", 4), TextField("A", 4)}, {{"s_no", {"s_no"}}}};
  for (const char* f : {"B", "C", "D", "E", "F", "Puan"}) t.fields.push_back(TextField(f, 4, true));
  for (const char* f : {"A", "B", "C", "D", "E", "F"}) t.indexes.push_back({f, {"s_no", f}});
  CreateTableUnlessPresent(dbsDb, t);
}

void WidenSheetNumber(Database& sinavDb) {
  TryWidenNumberField(sinavDb, "OSGECICI", "E_GRNO", "E_GRNOESKI");
  // The identity-number field of the sheet import and the sheet editor.
  TryAppendField(sinavDb, "OSGECICI", TextField("E_GRNO1", kStudentNumberWidth));
}

void WidenRosterCode(Database& sinavDb) {
  TryWidenNumberField(sinavDb, "Isimler", "Sec_Kod", "Sec_KodESKI");
  TryAppendIndex(sinavDb, "Isimler", {"Iki", {"Sec_Kod"}});
}

void CreateThresholdFlagTable(Database& sinavDb) { sinavDb.CreateTable(ThresholdFlagTableDef()); }

void CreateThresholdRateTable(Database& sinavDb) { sinavDb.CreateTable(ThresholdRateTableDef()); }

void UpgradeConstantsTables(Database& sinavDb) {
  // Each append is its own attempt: a field already there (whatever its type or size) or a
  // missing table skips that field alone.
  for (int k = 13; k <= 30; ++k) {
    TryAppendField(sinavDb, "sabit", TextField("Munit" + std::to_string(k), 30));
    TryAppendField(sinavDb, "sabit", IntegerField("Munit" + std::to_string(k) + "ss"));
  }
  TryAppendField(sinavDb, "sabit", TextField("Aciklama", 25));
  TryAppendField(sinavDb, "sabit", TextField("Ayri", 1));
  for (int k = 1; k <= 30; ++k) TryAppendField(sinavDb, "sabit", SingleField("Munit" + std::to_string(k) + "ks"));
  for (int k = 1; k <= 30; ++k) TryAppendField(sinavDb, "sabit2", SingleField("pra" + std::to_string(k)));
  for (const char* f : {"Ayirici", "ZorUst", "AyiriciUstUst", "AyiriciUstAlt"})
    TryAppendField(sinavDb, "Frekans", SingleField(f));
}

void AddDescriptionIndex(Database& sinavDb) { sinavDb.AppendIndex("sabit", {"Aciklama", {"Aciklama"}}); }

void CreateStudentTable(Database& dbsDb) {
  dbsDb.CreateTable({"Ogrenci",
                     {TextField("s_no", 4), TextField("E_Adi", 20), TextField("E_Grno", 3), TextField("E_DERNO", 5)},
                     {{"E_DERNO", {"E_DERNO"}}, {"E_Adi", {"E_Adi"}}, {"E_Grno", {"E_Grno", "E_DERNO"}}}});
}

void RunStartupSchemaSteps(Database& sinavDb, Database& dbsDb) {
  struct Step {
    void (*run)(Database&);
    Database& db;
  };
  const Step steps[] = {{CreateRosterTable, sinavDb},        {CreateBookletOrderTable, sinavDb},
                        {CreateQuestionPointTable, dbsDb},   {WidenSheetNumber, sinavDb},
                        {WidenRosterCode, sinavDb},          {CreateThresholdFlagTable, sinavDb},
                        {CreateThresholdRateTable, sinavDb}, {UpgradeConstantsTables, sinavDb},
                        {AddDescriptionIndex, sinavDb}};
  // The start goes on past every step's failure: a table, field or index that exists already is
  // the normal case from the second start on.
  for (const Step& step : steps) {
    try {
      step.run(step.db);
    } catch (const DbError& e) {
      // A file held by another program would make every following step wait in vain.
      if (e.IsBusy())
        throw DbError::Busy(step.db.Path().filename().string() + " başka bir program tarafından kullanılıyor.");
    }
  }
}

}  // namespace data
