#pragma once
// The run dialogs over the main window: its message boxes, questions, file dialog (Ana::fileDialog
// keeps the last path) and status line, the wait pointer (Ana::EndRun puts the normal one back),
// the hand-over to the constants editor through Ana::sabit_Click, and the progress panel.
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
  // Ana::sabit_Click: with a current exam the editor opens and keeps the menus locked until it
  // closes; without one nothing opens.
  void OpenConstantsEditor() override;

  // done 0 starts a phase: the panel hidden, progressTotal := total, progressDone := 0, the panel
  // shown at 00; otherwise progressDone := done and the percentage shown. Each call lets pending
  // events through once.
  app::ProgressCallback Progress();
  // The same without letting events through, for work that runs with the menus unlocked (a
  // report): instead the panel is repainted at once when a phase starts or its figure changes.
  app::ProgressCallback ProgressWithoutEvents();

 private:
  app::ProgressCallback ProgressPassing(bool events);

  Ana& ana_;
  bool waitPointer_ = false;
};
