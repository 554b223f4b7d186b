#include "app/startup.h"

#include <system_error>

#include "app/password_file.h"
#include "app/settings_file.h"
#include "app/working_recordsets.h"
#include "data/schema_steps.h"

namespace app {
namespace {

constexpr std::size_t kRequiredRecordsets = 13;

data::Database OpenOrClosed(const std::filesystem::path& file) {
  // A database that cannot be opened is never created here; the required recordsets then fail.
  try {
    return data::Database::Open(file);
  } catch (const data::DbError&) {
    return data::Database();
  }
}

void RunSchemaSteps(AppState& state) {
  if (!state.sinavDb.IsOpen() || !state.dbsDb.IsOpen()) return;
  data::RunStartupSchemaSteps(state.sinavDb, state.dbsDb);
}

}  // namespace

StartUpResult StartUp(AppState& state, const std::filesystem::path& programFolder) {
  // Every bare file name of the system is found in the program folder; when it cannot be made
  // current, the start goes on in the current folder.
  std::error_code error;
  std::filesystem::current_path(programFolder, error);
  state.programFolder = std::filesystem::current_path(error);
  if (error) state.programFolder = programFolder;

  state.dialogDefaultExt = "dat";
  state.deletePromptPrefix = "";
  state.examListOrder = 0;

  state.sinavDb = OpenOrClosed(state.programFolder / "sinav.mdb");
  state.dbsDb = OpenOrClosed(state.programFolder / "dbs.mdb");
  RunSchemaSteps(state);

  const auto& order = WorkingRecordsetOrder();
  std::span<const RecordsetSlot> all(order);
  if (!OpenRecordsets(state, all.first(kRequiredRecordsets))) return StartUpResult::ImportantFileMissing;
  if (!OpenRecordsets(state, all.subspan(kRequiredRecordsets))) {
    try {
      data::CreateStudentTable(state.dbsDb);
    } catch (const data::DbError&) {
      // Ogrenci exists already at every start but the first: nothing to report.
    }
  }

  state.ilkgecis = true;
  state.initialPassword = ReadInitialPassword(state.programFolder);
  LoadSettings(state.programFolder, state.settings);
  state.context.institutionName = state.settings.institutionName;
  return StartUpResult::Ready;
}

}  // namespace app
