// Frame2: the handlers of its images and buttons.
#include <QApplication>
#include <QLineEdit>

#include "app/forms/ana.h"
#include "data/db_error.h"
#include "intake/forms/frame2.h"
#include "intake/forms/frm_grid.h"
#include "intake/forms/sheet_editor_steps.h"
#include "intake/forms/sheet_image.h"
#include "intake/reader_transfer.h"

namespace intake::forms {
namespace {

QString QText(const char* s) { return QString::fromUtf8(s); }
QString QText(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---------------------------------------------------------------- moves

TellStep Frame2::StepTeller() {
  // The returned function holds this panel's pointer, so it must not be kept longer than the
  // panel.
  return [this](const char* text, bool exclamation) { Say(QText(text), exclamation); };
}

void Frame2::Move(SheetMove move) {
  MoveOutcome outcome;
  try {
    // MoveSheet only moves the recordset. A thrown error is told here and leaves the boxes, the
    // editor state and the buttons unchanged.
    outcome = MoveSheet(data1_, move);
  } catch (const std::exception& error) {
    Say(QString::fromUtf8(error.what()));
    return;
  }
  // Moved follows after the sheet is shown, because ShowSheetRecord sets the editor state itself
  // through Shown. The buttons are then applied again for the final state.
  if (!AnswerMove(outcome, StepTeller(), [this] { ShowSheetRecord(); })) return;
  editor_.Moved();
  ApplyButtons();
}

void Frame2::Image2_Click() { Move(SheetMove::First); }
void Frame2::Image3_Click() { Move(SheetMove::Previous); }
void Frame2::Image4_Click() { Move(SheetMove::Next); }
void Frame2::Image5_Click() { Move(SheetMove::Last); }

// ---------------------------------------------------------------- searches

void Frame2::Search(const std::function<SearchOutcome()>& find) {
  SearchOutcome outcome;
  try {
    outcome = find();
  } catch (const std::exception& error) {
    Say(QString::fromUtf8(error.what()));
    return;
  }
  // The outcome decides between the callbacks handed over here, so both searches answer alike and
  // differ only in their find function.
  AnswerSearch(outcome, StepTeller(), [this] { ClearSheetFields(); }, [this] { ShowSheetRecord(); });
}

void Frame2::Image12_Click() {
  // The name search also gets the editor state; the search by number works from the recordset and
  // the typed text alone.
  Search([this] { return FindByName(data1_, editor_, txtFi[0]->text().toStdString()); });
}

void Frame2::Image6_Click() {
  Search([this] { return FindByNumber(data1_, txtFi[1]->text().toStdString()); });
}

// ---------------------------------------------------------------- editing

void Frame2::Image7_Click() {
  ClearSheetFields();
  // Comes after the clearing, which changes the editor state through Cleared. The buttons were
  // applied for that state, so they are applied once more.
  editor_.NewSheetStarted();
  ApplyButtons();
  txtFi[0]->setFocus();
}

void Frame2::Image8_Click() {
  // A working copy: SaveSheet may fill it in, and the boxes on screen change only when PutBoxes
  // writes it back.
  SheetBoxes boxes = BoxesOnScreen();
  SaveResult result;
  try {
    result = SaveSheet(data1_, boxes, Rules(), editor_.newSheetMode == 1);
  } catch (const std::exception& error) {
    // The database refused the row: nothing stored, the boxes as they were.
    Say(QString::fromUtf8(error.what()));
    return;
  }
  // Leaves before PutBoxes, so the boxes keep exactly what was typed.
  if (result.outcome == SaveOutcome::NoCurrentRow) {
    Say(QText(result.message), true);
    return;
  }
  PutBoxes(boxes);  // the fills, and after a store the rows filled to 50
  // A sheet that was not stored leaves the editor state alone: a new sheet stays a new sheet, and
  // the operator can correct it and save again.
  if (result.outcome != SaveOutcome::Stored) {
    Say(QText(result.message));
    return;
  }
  editor_.Saved();
  ApplyButtons();
}

void Frame2::Image9_Click() {
  // Reset before the clearing, since ClearSheetFields ends by applying the buttons from the editor
  // state.
  editor_.newSheetMode = 0;
  ClearSheetFields();
  txtFi[0]->setFocus();
}

void Frame2::Image10_Click() {
  // Carriage returns become line feeds for the message box, so "a\rb" is shown on two lines.
  const QString question = QText(ana_.state.deletePromptPrefix) + kDeleteQuestion;
  const ::forms::Answer answer = ana_.prompts.AskOkCancel(&ana_, question.split(QChar('\r')).join(QChar('\n')),
                                                           ::forms::kProgramTitle, ::forms::Icon::Exclamation);
  // The prefix serves one question only. It is emptied whatever the answer, so the next deletion
  // does not repeat it.
  ana_.state.deletePromptPrefix.clear();
  if (answer == ::forms::Answer::Ok) {
    try {
      // Only the outcomes that change what is current touch the panel: an emptied table clears the
      // boxes, a remaining sheet is shown.
      switch (DeleteCurrentSheet(data1_)) {
        case DeleteOutcome::NoCurrentRow: break;
        case DeleteOutcome::TableEmpty: ClearSheetFields(); break;
        case DeleteOutcome::ShowsSheet: ShowSheetRecord(); break;
      }
    } catch (const std::exception& error) {
      Say(QString::fromUtf8(error.what()));
    }
  }
  ana_.SetNormalPointer();
}

// ---------------------------------------------------------------- the picker

void Frame2::Image11_Click() {
  // Leaves the current row where SheetPanelActivated looks for it below, with -1 when Data1 is
  // closed.
  ana_.state.recordPosition = data1_.IsOpen() ? data1_.AbsolutePosition() : -1;
  if (showGridPicker) {
    showGridPicker();
  } else {
    FrmGrid grid(&ana_, ana_.state, ana_.prompts, FrmGrid::Faculty());
    // Modal: the lines below run only after the picker is closed.
    grid.exec();
  }
  // Offscreen and on some desktops the main window is not activated again: the step runs now.
  cameFromProgramWindow_ = false;
  // With the flag cleared first, a late activation of the main window does not load the sheet a
  // second time.
  SheetPanelActivated();
}

// ---------------------------------------------------------------- leaving

void Frame2::Command40_Click() {
  // The reader file is not written on this way out. Sheets saved or deleted earlier have already
  // changed the table.
  ClearSheetFields();
  Close(false);
}

void Frame2::Image1_Click() {
  // Override cursors are stacked, so each way out restores exactly once; the failing one does so
  // before its message, which would otherwise appear under the wait cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    const app::Settings& settings = ana_.state.settings;
    // The file is written from the table and not from the boxes, so text typed but not saved is
    // not in it. It runs before anything is cleared or closed.
    ExportReaderFile(ana_.state.readerFilePath,
                     ReaderLayout::Faculty(settings.studentNoLength, settings.useTcNumber != 0), ana_.state.sinavDb);
  } catch (const std::exception& error) {
    // The editor stays open on its sheet; the file keeps its old text.
    QApplication::restoreOverrideCursor();
    Say(QString::fromUtf8(error.what()));
    return;
  }
  ClearSheetFields();
  QApplication::restoreOverrideCursor();
  Close(true);
}

void Frame2::Command24_Click() {
  // An unset function means the step is not available; calling it unchecked would fail.
  if (!ana_.subsystems.takeSheetAsKey) {
    Say(kNotYetAvailableText);
    return;
  }
  AnaSubsystems::SheetOnScreen sheet;
  sheet.mode = app::Mode::Faculty;
  sheet.booklet = txtFi[2]->text().toStdString();
  for (int index : kAnswerBoxes) sheet.answerRows.push_back(txtFi[static_cast<size_t>(index)]->text().toStdString());
  // Deleting goes through the "Sil" handler, so the operator is asked there as well, with
  // deletePromptPrefix in front of the question if one is set.
  sheet.deleteSheet = [this] { Image10_Click(); };
  ana_.subsystems.takeSheetAsKey(sheet);
}

}  // namespace intake::forms
