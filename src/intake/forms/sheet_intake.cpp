/*
 * Installs the main window's hooks for the sheet panel and runs the faculty path: choose a file,
 * import it into the sheet table, open the panel on it. The main menus are locked on entry; a
 * successful load hands over to the panel, and the other ways out unlock them here.
 * constantsMissing is 0 during the attempt and goes back to 1 when no file was loaded.
 */
#include "intake/forms/sheet_intake.h"

#include <QApplication>
#include <filesystem>

#include "app/forms/ana.h"
#include "intake/forms/frame2.h"
#include "intake/reader_transfer.h"
#include "text/system_reason.h"

namespace intake::forms {
namespace {

// A hook that keeps what was installed before it.
void Chain(std::function<void()>& hook, std::function<void()> added) {
  // The earlier hook is moved into the new closure before the assignment replaces it, so it is
  // kept and runs first.
  hook = [before = std::move(hook), added = std::move(added)] {
    if (before) before();
    added();
  };
}

// A bare or relative name is taken in the program folder.
std::filesystem::path InProgramFolder(const Ana& ana, const QString& chosen) {
  const std::filesystem::path path = chosen.toStdString();
  return path.is_absolute() ? path : ana.state.programFolder / path;
}

}  // namespace

void OpenFacultySheetEditor(Ana& ana, Frame2& panel) {
  app::AppState& state = ana.state;
  panel.EditorState().newSheetMode = 0;
  panel.ClearSheetFields();
  state.constantsMissing = 0;
  const QString chosen = ana.prompts.ShowOpen(ana.fileDialog, &ana, QStringLiteral("Dosya Aç"), QString(),
                                              kReaderFileFilter, clsDialog::kPathMustExist);
  state.readerFilePath = chosen.toStdString();
  bool loaded = false;
  if (!chosen.isEmpty()) {
    const std::filesystem::path path = InProgramFolder(ana, chosen);
    // With an error code, exists() returns false instead of throwing, so a path that cannot be
    // examined is reported as not found.
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
      ana.ShowMessage(chosen + kFileNotFoundText);
    } else {
      panel.setTitle(chosen);
      // Each outcome of the import pops this cursor exactly once, before any message box opens.
      QApplication::setOverrideCursor(Qt::WaitCursor);
      int sheets = 0;
      try {
        const app::Settings& settings = state.settings;
        sheets = ImportReaderFile(path, ReaderLayout::Faculty(settings.studentNoLength, settings.useTcNumber != 0),
                                  kFacultyIntake, state.sinavDb);
        loaded = true;
      } catch (const std::exception& error) {
        // Read before the table is touched: a file that cannot be read changes nothing.
        QApplication::restoreOverrideCursor();
        ana.ShowMessage(QString::fromStdString(text::ExceptionReason(error)));
      }
      // Tells a file without sheets from a failed import. With 0 sheets the import has gone
      // through and the table is now empty, so constantsMissing stays 0 and the panel is not
      // hidden here.
      if (loaded) {
        QApplication::restoreOverrideCursor();
        if (sheets > 0) {
          panel.OpenOnLoadedFile();
          return;
        }
        ana.ShowMessage(kNoSheetsInFileMessage);
        ana.UpdateWindowCaption();
        ana.UnlockMainMenus();
        return;
      }
    }
  }
  // Reached when the dialog was cancelled, the file was not found or the import failed.
  state.constantsMissing = 1;
  panel.hide();
  ana.UnlockMainMenus();
  ana.UpdateWindowCaption();
}

// The hooks keep the raw panel pointer, so the panel must live as long as they can be called.
Frame2* InstallSheetIntake(Ana& ana) {
  auto* panel = new Frame2(ana);
  AnaSubsystems& hooks = ana.subsystems;
  hooks.openSheetEditor = [&ana, panel](app::Mode mode) {
    if (mode == app::Mode::Faculty) {
      OpenFacultySheetEditor(ana, *panel);
      return;
    }
    ana.NotYetAvailable();
    ana.UnlockMainMenus();
    ana.UpdateWindowCaption();
  };
  hooks.sheetPanelActivated = [panel] { panel->MainWindowActivated(); };
  // These two hooks are chained because others may already have work in them; the two above are
  // simply replaced.
  Chain(hooks.releaseDataControls, [panel] { panel->ReleaseData1(); });
  Chain(hooks.reattachDataControls, [panel] { panel->ReattachData1(); });
  return panel;
}

}  // namespace intake::forms
