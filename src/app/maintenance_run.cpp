#include "app/maintenance_run.h"

#include "app/app_error.h"
#include "app/working_recordsets.h"
#include "text/system_reason.h"

namespace app {
namespace {

bool HeldElsewhere(const data::Database& own, const std::filesystem::path& file) {
  return data::Database::OpenHandleCount(file) > (own.IsOpen() ? 1 : 0);
}

// Opens the file into `db`; the message of the failure, or "" when it opened.
std::string Reopen(data::Database& db, const std::filesystem::path& file) {
  try {
    db = data::Database::Open(file);
    return "";
  } catch (const data::DbError& e) {
    return e.what();
  }
}

}  // namespace

void RunMaintenance(AppState& state, const std::filesystem::path& folder, const data::MaintenanceFileOps& ops) {
  const std::filesystem::path sinavFile = folder / "sinav.mdb";
  const std::filesystem::path dbsFile = folder / "dbs.mdb";
  // Exchanging the files under an open editor or report would lose its work.
  if (HeldElsewhere(state.sinavDb, sinavFile) || HeldElsewhere(state.dbsDb, dbsFile))
    throw AppError(
        "Dosya Düzenleme yapılamadı: veritabanı dosyaları başka bir pencerede açık. "
        "Açık pencereleri kapatıp tekrar deneyiniz.");

  CloseWorkingRecordsets(state);
  state.sinavDb.Close();
  state.dbsDb.Close();

  std::string compactionError;
  try {
    data::CompactDatabasesWithBackups(folder, ops);
  } catch (const std::exception& e) {
    compactionError = text::ExceptionReason(e);
  }

  // Whatever became of the compaction, the program goes on with both files open.
  std::string reopenError = Reopen(state.sinavDb, sinavFile);
  if (std::string dbsError = Reopen(state.dbsDb, dbsFile); !dbsError.empty())
    reopenError += (reopenError.empty() ? "" : " ") + dbsError;
  bool recordsetsOpened = OpenRecordsets(state, ReopenedRecordsetOrder());

  if (!compactionError.empty()) {
    // The maintenance's own message already says that it could not be done, and why.
    std::string message = compactionError;
    if (!reopenError.empty() || !recordsetsOpened) message += " Veritabanları yeniden açılamadı.";
    throw AppError(message);
  }
  if (!reopenError.empty() || !recordsetsOpened)
    throw AppError("Dosya Düzenleme sonrası veritabanları yeniden açılamadı. " + reopenError);
}

}  // namespace app
