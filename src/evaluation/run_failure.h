#pragma once
// What both evaluation runs do when a step failed: the message names the work and the reason, and
// the kept recordsets stand again on the tables as the undone transaction left them.
#include <string>

#include "data/database.h"

namespace evaluation {

// The work named in the message of a failed run ("… yapılamadı; kayıtlı bilgiler değiştirilmedi").
inline constexpr const char* kEvaluationWork = "Değerlendirme";

// Closes `rs` and opens it again on `table` when the table exists; closed when it cannot be.
void ReopenRecordset(data::Database& db, data::Recordset& rs, const std::string& table) noexcept;

// resultsRs again on the exam's results table, or closed when the undone run had made it.
void ReopenResultsAfterUndo(data::Database& db, data::Recordset& resultsRs, const std::string& examNo) noexcept;

}  // namespace evaluation
