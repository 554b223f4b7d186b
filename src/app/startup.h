#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"

namespace app {

enum class StartUpResult {
  Ready,
  ImportantFileMissing,  // the form shows the failure message and ends the program
};

inline constexpr const char* kImportantFileMissingMessage = "Önemli Bir dosya silinmiş";
// Put after a database's name when another program holds it.
inline constexpr const char* kDatabaseInUseReason = " başka bir program tarafından kullanılıyor.";

// The load of the main window without its window parts: the program folder made current, an
// interrupted "Dosya Düzenleme" exchange finished, sinav.mdb and dbs.mdb opened (never created),
// the schema steps, the sixteen working recordsets (the first thirteen must open; a failure
// among the last three runs CreateStudentTable, its own failure ignored), the module-level values
// (dialogDefaultExt "dat", examListOrder 0, deletePromptPrefix "", ilkgecis true, programFolder,
// initialPassword), and LoadSettings.
struct StartUpReport {
  // On ImportantFileMissing, what the form shows before the program ends:
  // kImportantFileMissingMessage, then on a line of its own the file and the reason
  // ("sinav.mdb açılamadı: bu programın bir veritabanı dosyası değil."); or, for a database
  // that another program holds, "sinav.mdb" + kDatabaseInUseReason alone.
  std::string failureMessage;
  // On Ready, what the form says once before the login (a settings file that cannot be read).
  std::vector<std::string> notices;
};

StartUpResult StartUp(AppState& state, const std::filesystem::path& programFolder,
                      StartUpReport* report = nullptr);

}  // namespace app
