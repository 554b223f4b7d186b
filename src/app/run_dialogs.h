#pragma once
// What a long run (an evaluation, an import, a report) asks of the user and shows while it works,
// in plain strings. The forms implement it over the main window; tests and the command-line tools
// script it.
#include <functional>
#include <optional>
#include <string>

namespace app {

enum class RunAnswer { Yes, No, Cancel, Ok };

enum class RunIcon { None, Exclamation, Stop };

class RunDialogs {
 public:
  virtual ~RunDialogs() = default;
  // An OK-only message box; an empty title is the program's own.
  virtual void Message(const std::string& text, RunIcon icon = RunIcon::None,
                       const std::string& title = "") = 0;
  // Yes, No and Cancel; closing the box counts as Cancel.
  virtual RunAnswer AskYesNoCancel(const std::string& text) = 0;
  // OK and Cancel; closing the box counts as Cancel.
  virtual RunAnswer AskOkCancel(const std::string& text) = 0;
  // An input box with a proposed answer; nullopt when cancelled.
  virtual std::optional<std::string> Input(const std::string& prompt,
                                           const std::string& defaultText) = 0;
  // The file-open dialog; "" when cancelled.
  virtual std::string ChooseFile(const std::string& title, const std::string& folder,
                                 const std::string& filter, long flags) = 0;
  // The main window's status line, shown at once.
  virtual void SetStatus(const std::string& text) = 0;
  // The wait pointer on or off.
  virtual void SetWaitPointer(bool on) = 0;
  // Hands the run over to the constants editor of the current mode.
  virtual void OpenConstantsEditor() = 0;
};

// Progress of a run: done 0 starts a phase (the panel back to 00 and shown), then once per item.
using ProgressCallback = std::function<void(double done, double total)>;

}  // namespace app
