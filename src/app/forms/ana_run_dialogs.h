#pragma once
// The run dialogs over the main window: its message boxes, questions, file dialog and status line.
#include "app/forms/ana.h"
#include "app/run_dialogs.h"

class AnaRunDialogs : public app::RunDialogs {
 public:
  explicit AnaRunDialogs(Ana& ana) : ana_(ana) {}
  ~AnaRunDialogs() override;
  void Message(const std::string& text, app::RunIcon icon, const std::string& title) override;
  app::RunAnswer AskYesNoCancel(const std::string& text) override;
  app::RunAnswer AskOkCancel(const std::string& text) override;
  std::optional<std::string> Input(const std::string& prompt, const std::string& defaultText) override;
  std::string ChooseFile(const std::string& title, const std::string& folder, const std::string& filter,
                         long flags) override;
  void SetStatus(const std::string& text) override;
  void SetWaitPointer(bool on) override;
  void OpenConstantsEditor() override;

 private:
  Ana& ana_;
  bool waitPointer_ = false;
};
