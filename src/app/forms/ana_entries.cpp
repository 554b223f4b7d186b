// Ana: the menu entries that start work (editors, runs, maintenance, the reader program, the
// settings and tips windows) and the progress panel the runs drive.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QProcess>

#include "app/app_error.h"
#include "app/forms/ana.h"
#include "app/forms/form_units.h"
#include "app/forms/frm_ipucu.h"
#include "app/forms/gen_sabit.h"
#include "app/forms/progress_panel.h"
#include "app/item_analysis_texts.h"
#include "app/maintenance_run.h"
#include "app/progress.h"
#include "text/system_reason.h"

namespace {

// Handles the menu entries that start work, mostly by calling functions held in subsystems; where
// one is unset the user gets NotYetAvailable instead. Handlers that open an editor lock the main
// menus first and return with the lock still held, to be released when the editor closes. Runs
// lock, work and then clean up themselves, through EndRun or RunItemAnalysis. The progress panel
// Frame5 is shared by these handlers, and analysisDone carries the outcome of an analysis from one
// step to the next.
QString FolderText(const std::filesystem::path& folder) { return QString::fromStdString(folder.string()); }

}  // namespace

// ---------------------------------------------------------------- editors and forms

void Ana::cevap_Click() {
  SetStatus(QString());
  const app::Mode mode = CurrentMode();
  // Leaves before the lock is taken, so there is nothing to undo when the mode has no current
  // exam.
  if (!HasCurrentExam(mode)) return;
  LockMainMenus();
  if (subsystems.openAnswerKeys) {
    subsystems.openAnswerKeys(mode);
    return;
  }
  NotYetAvailable();
  UnlockMainMenus();
}

void Ana::sabit_Click() {
  SetStatus(QString());
  const app::Mode mode = CurrentMode();
  if (!HasCurrentExam(mode)) return;
  LockMainMenus();
  if (subsystems.openConstantsEditor) {
    // The editor releases the lock when it closes, also when a run opened it.
    editorHoldsLock_ = true;
    // The flag is set before this call so that an editor which closes before returning clears it
    // through EditorClosed. Set afterwards, it would stay true and EndRun would leave the menus
    // locked.
    subsystems.openConstantsEditor(mode);
    return;
  }
  NotYetAvailable();
  UnlockMainMenus();
}

void Ana::kontrol_Click() {
  // Changes the working directory of the whole process, so relative paths used later resolve
  // against the program folder as well.
  QDir::setCurrent(FolderText(state.programFolder));
  LockMainMenus();
  SetStatus(QString());
  if (subsystems.openSheetEditor) {
    subsystems.openSheetEditor(CurrentMode());
    return;
  }
  NotYetAvailable();
  UnlockMainMenus();
  UpdateWindowCaption();
}

void Ana::grupgir_Click() {
  if (subsystems.openGroupEditor) {
    subsystems.openGroupEditor();
    return;
  }
  NotYetAvailable();
}

void Ana::optik_Click() {
  SetStatus(QString());
  const QString reader = QDir(FolderText(state.programFolder)).filePath(QStringLiteral("vornik.exe"));
  // The reader runs as a separate process that outlives this one, so no lock is taken; false only
  // means that it could not be started.
  if (!QProcess::startDetached(reader, {}, FolderText(state.programFolder)))
    ShowMessage(QStringLiteral("Optik Okuyucu Programı bulunamadı."));
}

void Ana::gensab_Click() {
  // One window at a time: a second click brings the open one forward. This needs genSabit_ to read
  // as null once the window has deleted itself on close.
  if (genSabit_) {
    genSabit_->raise();
    genSabit_->activateWindow();
    return;
  }
  // Modeless and without owner: it may outlive the main window.
  genSabit_ = new GenSabit(state, prompts);
  genSabit_->setAttribute(Qt::WA_DeleteOnClose);
  genSabit_->show();
}

void Ana::ipucu_Click() {
  frmIpucu tips(this);
  tips.exec();
}

// ---------------------------------------------------------------- runs

void Ana::SetNormalPointer() {
  // Whatever hourglasses the work put up.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void Ana::EndRun() {
  SetNormalPointer();
  // A run that opened an editor leaves the lock to that editor.
  if (!editorHoldsLock_) UnlockMainMenus();
  HideProgressPanel();
}

void Ana::degerlendirme_Click() {
  LockMainMenus();
  ShowProgressPanel();
  // The mode is read once, here, and decides which evaluation runs.
  const auto& run = CurrentMode() == app::Mode::Vocational ? subsystems.evaluateVocationalExam
                                                           : subsystems.evaluateFacultyExam;
  if (run)
    run();
  else
    NotYetAvailable();
  EndRun();
}

void Ana::fre1_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const forms::Answer answer = prompts.AskYesNoCancel(this, QString::fromUtf8(app::kItemAnalysisQuestion));
  const bool faculty = CurrentMode() == app::Mode::Faculty;
  const auto writeWorkbook = [this] {
    if (subsystems.writeItemAnalysisWorkbook)
      subsystems.writeItemAnalysisWorkbook();
    else
      NotYetAvailable();
  };
  // Yes computes first and writes the workbook only if that succeeded; No writes it without
  // computing again. Cancel, or any answer in vocational mode, falls through to the cleanup.
  if (faculty && answer == forms::Answer::Yes) {
    RunItemAnalysis(subsystems.computeItemAnalysis);
    if (analysisDone) writeWorkbook();
  } else if (faculty && answer == forms::Answer::No) {
    SetNormalPointer();
    writeWorkbook();
  }
  SetNormalPointer();
  HideProgressPanel();
}

// The hidden, disabled "Soru &Analizi (Alt alta)": the analysis of the mode, no workbook.
void Ana::fre2_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const forms::Answer answer = prompts.AskYesNoCancel(this, QString::fromUtf8(app::kItemAnalysisQuestion));
  if (answer == forms::Answer::Yes)
    RunItemAnalysis(CurrentMode() == app::Mode::Faculty ? subsystems.computeItemAnalysis
                                                        : subsystems.computeVocationalItemAnalysis);
  SetNormalPointer();
  HideProgressPanel();
}

void Ana::RunItemAnalysis(const std::function<bool()>& run) {
  SetStatus(QString::fromUtf8(app::kItemAnalysisRunningStatus));
  LockMainMenus();
  if (run) {
    // The result stays in the member because fre1_Click reads it afterwards to decide about the
    // workbook.
    analysisDone = run();
  } else {
    analysisDone = false;
    NotYetAvailable();
  }
  SetNormalPointer();
  UnlockMainMenus();
  // The running text is cleared first, so an analysis that did not succeed leaves an empty status.
  SetStatus(QString());
  if (analysisDone) SetStatus(QString::fromUtf8(app::kItemAnalysisDoneStatus));
}

// ---------------------------------------------------------------- maintenance

void Ana::dosduz_Click() {
  LockMainMenus();
  if (subsystems.releaseDataControls) subsystems.releaseDataControls();
  SetStatus(QStringLiteral("Dosya Düzenleme işlemi yapılıyor..."));
  QString failure;
  try {
    app::RunMaintenance(state, state.programFolder);
  } catch (const std::exception& error) {
    // The reason is only stored here, so that the data controls are reattached on both paths
    // before a message box can hold things up.
    failure = QString::fromStdString(text::ExceptionReason(error));
  }
  if (subsystems.reattachDataControls) subsystems.reattachDataControls();
  if (failure.isEmpty()) {
    SetStatus(QStringLiteral("Dosya Düzenleme işlemi tamamlandı."));
  } else {
    SetStatus(QString());
    ShowMessage(failure);
  }
  UnlockMainMenus();
}

// ---------------------------------------------------------------- progress panel

void Ana::ShowProgressPanel() {
  Frame5->Reset();
  forms::SetBackground(Frame5, ModeColour(CurrentMode()));
  Frame5->show();
  Frame5->raise();
}

void Ana::ShowProgressPercent() {
  // Without a value the panel keeps what it last showed.
  if (const std::optional<int> percent = app::ProgressPercent(progressDone, progressTotal))
    Frame5->ShowPercent(*percent);
}

void Ana::HideProgressPanel() { Frame5->hide(); }
