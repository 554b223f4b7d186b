#include "evaluation/run_failure.h"

#include "data/exam_tables.h"

namespace evaluation {

void ReopenRecordset(data::Database& db, data::Recordset& rs, const std::string& table) noexcept {
  rs.Close();
  try {
    if (db.IsOpen() && db.HasTable(table)) rs = db.OpenTable(table);
  } catch (const std::exception&) {
    // Left closed: the next run opens it again.
  }
}

void ReopenResultsAfterUndo(data::Database& db, data::Recordset& resultsRs, const std::string& examNo) noexcept {
  try {
    ReopenRecordset(db, resultsRs, data::ResultTableName(examNo));
  } catch (const std::exception&) {
    resultsRs.Close();  // an exam number that names no table
  }
}

}  // namespace evaluation
