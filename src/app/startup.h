#pragma once
#include <filesystem>

#include "app/app_state.h"

namespace app {

enum class StartUpResult {
  Ready,
  ImportantFileMissing,  // the form shows kImportantFileMissingMessage and ends the program
};

inline constexpr const char* kImportantFileMissingMessage = "Önemli Bir dosya silinmiş";

// The load of the main window without its window parts: the program folder made current,
// sinav.mdb and dbs.mdb opened (never created), the schema steps, the sixteen working recordsets
// (the first thirteen must open; a failure among the last three runs CreateStudentTable, its own
// failure ignored), the module-level values (dialogDefaultExt "dat", examListOrder 0,
// deletePromptPrefix "", ilkgecis true, programFolder, initialPassword), and LoadSettings.
StartUpResult StartUp(AppState& state, const std::filesystem::path& programFolder);

}  // namespace app
