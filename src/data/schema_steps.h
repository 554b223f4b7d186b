#pragma once
// The schema steps of every start, in the order the start-up calls them. Each brings its tables to
// the current layout and changes nothing where the layout is already there; none writes a row.
// Failure rules: the steps marked "raises" stop at their first failure and throw DbError (the
// start-up ignores it); the others skip a failed step silently and never throw.
#include "data/database.h"

namespace data {

void CreateRosterTable(Database& sinavDb);          // Isimler; never raises
void CreateBookletOrderTable(Database& sinavDb);    // Sorular; never raises
void CreateQuestionPointTable(Database& dbsDb);     // PuanTablo of dbs.mdb; never raises
void WidenSheetNumber(Database& sinavDb);           // OSGECICI.E_GRNO to Text 14, adds E_GRNO1; never raises
void WidenRosterCode(Database& sinavDb);            // Isimler.Sec_Kod to Text 14, index Iki; never raises
void CreateThresholdFlagTable(Database& sinavDb);   // sabit2; raises
void CreateThresholdRateTable(Database& sinavDb);   // sabit3; raises
void UpgradeConstantsTables(Database& sinavDb);     // later fields of sabit, sabit2, Frekans; never raises
void AddDescriptionIndex(Database& sinavDb);        // index Aciklama of sabit; raises
void CreateStudentTable(Database& dbsDb);           // Ogrenci of dbs.mdb; raises

// The nine steps of every start in their binding order (every table exists before fields or
// indexes are added to it), each tried once; a step's failure is ignored here on purpose and the
// next step runs. CreateStudentTable is not among them: the start-up calls it later. A file held
// by another program stops the steps at the first wait that runs out: DbError::Busy, whose
// message names the file ("sinav.mdb başka bir program tarafından kullanılıyor.").
void RunStartupSchemaSteps(Database& sinavDb, Database& dbsDb);

}  // namespace data
