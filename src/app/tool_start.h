#pragma once
// The start of a command-line tool: on a program folder as the program starts, with an exam made
// current through the exam chooser's own code, so that a tool sees what the window would.
#include <filesystem>
#include <optional>
#include <string>

#include "app/app_state.h"

namespace app {

// After the folder's name: it does not exist, it cannot be looked at (the system's reason follows),
// or it is not a folder.
inline constexpr const char* kToolFolderMissingReason = " klasörü bulunamadı";
inline constexpr const char* kToolFolderUnreadableReason = " klasörü açılamadı: ";
inline constexpr const char* kToolFolderNotAFolderReason = " bir klasör değil";

// Starts `state` on `folder` and makes the exam numbered `exam` (spaces around it do not count)
// the current exam of `mode`; the message to print when that fails, nothing when it is current.
// A folder that is not there is refused before anything opens, so that no tool works on the
// databases of the folder it was started in.
std::optional<std::string> StartWithCurrentExam(AppState& state, const std::filesystem::path& folder,
                                                const std::string& exam, Mode mode);

}  // namespace app
