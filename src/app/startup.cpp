#include "app/startup.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <system_error>

#include "app/password_file.h"
#include "app/settings_file.h"
#include "app/working_recordsets.h"
#include "data/maintenance_files.h"
#include "data/schema_steps.h"
#include "text/system_reason.h"

namespace app {
namespace {

constexpr std::size_t kRequiredRecordsets = 13;

// Why the start stopped: the line under kImportantFileMissingMessage, or the whole message for a
// file held by another program.
struct Failure {
  std::string detail;
  bool busy = false;
};

std::string DatabaseInUse(const std::filesystem::path& file) {
  return file.filename().string() + kDatabaseInUseReason;
}

// The layer's reason without the file's name in front, which the line gives itself.
std::string LayerReason(const std::filesystem::path& file, std::string message) {
  const std::string shown = "'" + file.filename().string() + "' ";
  if (message.rfind(shown, 0) == 0) message.erase(0, shown.size());
  if (message.rfind("açılamadı: ", 0) == 0) message.erase(0, std::string("açılamadı: ").size());
  if (!message.empty() && std::isupper(static_cast<unsigned char>(message[0])))
    message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
  return message;
}

data::Database OpenOrClosed(const std::filesystem::path& file, Failure& failure) {
  // A database that cannot be opened is never created here; the required recordsets then fail.
  try {
    return data::Database::Open(file);
  } catch (const data::DbError& e) {
    if (failure.detail.empty()) {
      struct stat info {};
      if (::lstat(file.c_str(), &info) != 0) {
        failure.detail = file.filename().string() + " açılamadı: " + text::SystemReason(errno) + ".";
      } else if (e.IsBusy()) {
        failure = {DatabaseInUse(file), true};
      } else {
        failure.detail = file.filename().string() + " açılamadı: " + LayerReason(file, e.what()) + ".";
      }
    }
    return data::Database();
  }
}

// The first of the required tables that does not open, named for the message.
std::string FirstMissingRequiredTable(AppState& state) {
  const auto& order = WorkingRecordsetOrder();
  for (std::size_t i = 0; i < kRequiredRecordsets; ++i) {
    const RecordsetSlot& slot = order[i];
    data::Database& db = slot.inDbsDb ? state.dbsDb : state.sinavDb;
    if (db.IsOpen() && !(state.recordsets.*slot.member).IsOpen())
      return std::string(slot.inDbsDb ? "dbs.mdb" : "sinav.mdb") + " içinde " + slot.table + " tablosu açılamadı.";
  }
  return "";
}

StartUpResult Fail(const Failure& failure, StartUpReport* report) {
  if (report) {
    report->failureMessage =
        failure.busy ? failure.detail
                     : std::string(kImportantFileMissingMessage) + (failure.detail.empty() ? "" : "\n" + failure.detail);
  }
  return StartUpResult::ImportantFileMissing;
}

}  // namespace

StartUpResult StartUp(AppState& state, const std::filesystem::path& programFolder, StartUpReport* report) {
  // Every bare file name of the system is found in the program folder; when it cannot be made
  // current, the start goes on in the current folder.
  std::error_code error;
  std::filesystem::current_path(programFolder, error);
  state.programFolder = std::filesystem::current_path(error);
  if (error) state.programFolder = programFolder;

  state.dialogDefaultExt = "dat";
  state.deletePromptPrefix = "";
  state.examListOrder = 0;

  // A crash during "Dosya Düzenleme" may have left a database only under its backup's name.
  data::FinishInterruptedExchange(state.programFolder);

  Failure failure;
  state.sinavDb = OpenOrClosed(state.programFolder / "sinav.mdb", failure);
  if (failure.busy) return Fail(failure, report);
  state.dbsDb = OpenOrClosed(state.programFolder / "dbs.mdb", failure);
  if (failure.busy) return Fail(failure, report);
  if (state.sinavDb.IsOpen() && state.dbsDb.IsOpen()) {
    try {
      data::RunStartupSchemaSteps(state.sinavDb, state.dbsDb);
    } catch (const data::DbError& e) {
      // Only a file held by another program gets here: every further step would wait in vain.
      return Fail({e.what(), true}, report);
    }
  }

  const auto& order = WorkingRecordsetOrder();
  std::span<const RecordsetSlot> all(order);
  if (!OpenRecordsets(state, all.first(kRequiredRecordsets))) {
    if (failure.detail.empty()) failure.detail = FirstMissingRequiredTable(state);
    return Fail(failure, report);
  }
  if (!OpenRecordsets(state, all.subspan(kRequiredRecordsets))) {
    try {
      data::CreateStudentTable(state.dbsDb);
    } catch (const data::DbError&) {
      // Ogrenci exists already at every start but the first: nothing to report.
    }
  }

  state.ilkgecis = true;
  state.initialPassword = ReadInitialPassword(state.programFolder);
  std::string settingsNotice = LoadSettings(state.programFolder, state.settings);
  if (report && !settingsNotice.empty()) report->notices.push_back(settingsNotice);
  state.context.institutionName = state.settings.institutionName;
  return StartUpResult::Ready;
}

}  // namespace app
