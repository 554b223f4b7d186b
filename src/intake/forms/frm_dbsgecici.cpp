/*
 * Runs the window in which the sheets of a vocational reader file are checked and corrected. The
 * first activation asks for a file name and imports that file into the sheet table; the picture
 * buttons then browse, search, save and delete rows through the one recordset sheets_, and closing
 * exports the table back to the same file. At closing, skipWriteBack_ suppresses the export when
 * nothing was loaded, and written_ suppresses a second one. The state in editor_ decides which
 * buttons are shown, and ApplyVisibility carries that over to the pictures.
 * InstallVocationalSheetEditor hooks the form into the main window and reuses an editor that is
 * still open.
 */
#include "intake/forms/frm_dbsgecici.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "app/forms/ana.h"
#include "app/forms/answer_rulers.h"
#include "app/forms/box_text.h"
#include "app/forms/form_units.h"
#include "app/forms/upper_case_typing.h"
#include "app/forms/window_activation.h"
#include "intake/forms/frm_grid.h"
#include "intake/forms/sheet_editor_steps.h"
#include "intake/forms/sheet_image.h"
#include "intake/reader_file.h"
#include "intake/reader_transfer.h"
#include "keys/sheet_as_key.h"
#include "text/regular_file.h"
#include "text/system_reason.h"

namespace {

using intake::forms::FrmGrid;
using intake::forms::SheetImage;
using intake::forms::SheetPicture;

// The QPointer turns null by itself when the form is deleted, so the deletion on closing leaves no
// dangling pointer here.
QPointer<frmDBSGECICI>& OpenEditor() {
  static QPointer<frmDBSGECICI> editor;
  return editor;
}

// The leading number ties a picture to its handler in BuildButtons and to its slot in
// ApplyVisibility, so all three must change together. Numbers 2 to 5 have to stay the four moves,
// because ApplyVisibility switches them as one range.
constexpr intake::forms::ImagePlace kImages[] = {
    {2, SheetPicture::First, "İlk Kayıt", 10, 280},   {3, SheetPicture::Previous, "Önceki", 140, 280},
    {4, SheetPicture::Next, "Sonraki", 270, 280},     {5, SheetPicture::Last, "Son Kayıt", 400, 280},
    {11, SheetPicture::Table, "Tablo", 530, 280},     {9, SheetPicture::Clear, "Temizle", 10, 316},
    {7, SheetPicture::New, "Yeni Kayıt", 140, 316},   {8, SheetPicture::Save, "Kaydet", 270, 316},
    {10, SheetPicture::Delete, "Sil", 400, 316},      {1, SheetPicture::Exit, "Çıkış", 530, 316},
    {12, SheetPicture::Search, "Ara", 360, 12},       {6, SheetPicture::Search, "Ara", 360, 44},
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// A closed form is deleted a little later than it unloads, so for a while the pointer is still
// set. Testing Unloaded() as well keeps such a form from being activated again.
frmDBSGECICI* OpenVocationalSheetEditor() {
  frmDBSGECICI* editor = OpenEditor().data();
  return editor && !editor->Unloaded() ? editor : nullptr;
}

// Form_Load has to come last: it clears the boxes and sets the visibility of the pictures, whose
// pointers are null until BuildBoxes and BuildButtons have run.
frmDBSGECICI::frmDBSGECICI(app::AppState& state, forms::Prompts& prompts, std::function<void()> closed)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      prompts_(prompts),
      closed_(std::move(closed)) {
  setObjectName("frmDBSGECICI");
  // The form has no parent to delete it, so it frees itself once a close is accepted. It must
  // therefore be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Okunan Kağıtların Kontrolü"));
  forms::SetFormFont(this);
  forms::SetBackground(this, forms::VocationalColour());
  BuildBoxes();
  BuildButtons();
  setFixedSize(forms::Px(10560), forms::Px(5400));
  activation_ = new WindowActivationWatch(this, [this] { Form_Activate(); });
  Form_Load();
}

// After a normal close this returns at once. It matters when the form is deleted without a close
// event, since closed_ must still run.
frmDBSGECICI::~frmDBSGECICI() { Form_Unload(); }

void frmDBSGECICI::BuildBoxes() {
  auto* typing = new UpperCaseTyping(this);
  // Positions and widths are in twips, lengths in characters. A null label leaves the caption out,
  // as for the second answer row. Index 2 is never built, so txtFields[2] stays null.
  const auto box = [&](int index, const char* label, int top, int width, int length) {
    if (label) forms::PlaceTwips(new QLabel(QString::fromUtf8(label), this), 240, top + 45, 1800, 255);
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("txtFields(%1)").arg(index));
    field->setMaxLength(length);
    typing->Watch(field);
    forms::PlaceTwips(field, 2160, top, width, 330);
    txtFields[static_cast<size_t>(index)] = field;
  };
  box(0, "Soyadı Adı", 180, 3000, 20);
  box(1, "Öğrenci No", 660, 1800, 11);
  box(3, "Kitapçık Türü", 1140, 360, 1);
  const QFont font = forms::AnswerFont(8.25);
  // Measures 50 zeros in the answer font and adds 10 pixels, so a full row of 50 answers fits.
  // This replaces the width of 7800 twips given when the box is placed.
  const int width = QFontMetrics(font).horizontalAdvance(QString(50, QChar('0'))) + 10;
  for (int row = 0; row < 2; ++row) {
    box(4 + row, row == 0 ? "Test" : nullptr, 2160 + row * 960, 7800, 50);
    QLineEdit* answers = txtFields[static_cast<size_t>(4 + row)];
    answers->resize(width, answers->height());
    forms::PlaceAnswerRuler(answers, forms::FacultyTensRuler(row), font);
  }
}

void frmDBSGECICI::BuildButtons() {
  // Indexed directly by the picture number: 8 runs Image8_Click. Slot 0 is null because the
  // numbers in kImages start at 1.
  const std::array<void (frmDBSGECICI::*)(), 13> handlers = {
      nullptr, &frmDBSGECICI::Image1_Click, &frmDBSGECICI::Image2_Click, &frmDBSGECICI::Image3_Click,
      &frmDBSGECICI::Image4_Click, &frmDBSGECICI::Image5_Click, &frmDBSGECICI::Image6_Click,
      &frmDBSGECICI::Image7_Click, &frmDBSGECICI::Image8_Click, &frmDBSGECICI::Image9_Click,
      &frmDBSGECICI::Image10_Click, &frmDBSGECICI::Image11_Click, &frmDBSGECICI::Image12_Click};
  intake::forms::AddSheetImages(
      this, kImages, [this, handlers](int index) { (this->*handlers[static_cast<size_t>(index)])(); }, Image);
  Command24 = new QPushButton(QStringLiteral("&Cevap Anahtarı Olarak Ata"), this);
  Command24->setObjectName("Command24");
  // A push button in a QDialog is otherwise an automatic default, and Enter in a box would press
  // it, storing a key and asking to delete the sheet.
  Command24->setAutoDefault(false);
  forms::PlaceTwips(Command24, 6600, 660, 3600, 495);
  connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });
}

// ---------------------------------------------------------------- life

void frmDBSGECICI::Form_Load() {
  QDir::setCurrent(Q(state_.programFolder.string()));
  try {
    // If this throws, sheets_ stays closed, which is why the handlers test IsOpen() before they
    // use it.
    sheets_ = state_.dbsDb.OpenTable(intake::kSheetTable);
  } catch (const data::DbError&) {
    // The load then fails in its turn and says why.
  }
  editor_.newSheetMode = 0;
  ClearSheetFields();
  firstActivation_ = true;
}

void frmDBSGECICI::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can get further show events, for example when it is restored. Without this test each
  // would centre it again and queue another activation.
  if (shownOnce_) return;
  shownOnce_ = true;
  forms::CentreOnScreen(this);
  activation_->ShowingActivated();
  // The input box and a close at once come after the showing, not inside it.
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

// Reached from the first showing, from the activation watch and from Image11_Click. The first run
// loads the file; later runs go to the row in state_.recordPosition, which the grid picker may
// have changed.
void frmDBSGECICI::Form_Activate() {
  if (unloaded_) return;
  // Starts afresh on each activation. FirstActivation raises it again when there is nothing to
  // write back, and the last line then closes the form.
  skipWriteBack_ = false;
  if (firstActivation_) {
    firstActivation_ = false;
    FirstActivation();
  } else {
    if (sheets_.IsOpen() && sheets_.RecordCount() > 0) {
      try {
        // An unset position is passed as -1. If the recordset rejects the position with a DbError,
        // the last sheet is shown instead.
        sheets_.SetAbsolutePosition(state_.recordPosition.value_or(-1));
      } catch (const data::DbError&) {
        sheets_.MoveLast();
      }
    }
    // With no sheet the boxes keep what they show, and every button is shown again.
    ShowSheetRecord();
  }
  // The close passes through closeEvent, where the raised flag makes WriteBack return true without
  // touching the file.
  if (skipWriteBack_) close();
}

void frmDBSGECICI::FirstActivation() {
  const std::optional<QString> typed =
      prompts_.Input(this, QString::fromUtf8(kFileNamePrompt), forms::kProgramTitle, QString::fromUtf8(kProposedFileName));
  // A cancelled prompt and an empty name are treated alike: the editor closes without a message.
  if (!typed || typed->isEmpty()) {
    skipWriteBack_ = true;
    return;
  }
  readerFileName_ = typed->toStdString() + kReaderFileSuffix;
  // Typing DBS gives DBS.dat in the program folder, while a name with a folder part is kept as
  // typed. WriteBack repeats this rule, and the two must agree or the export would go to a
  // different file.
  std::filesystem::path path(readerFileName_);
  if (!path.has_parent_path()) path = state_.programFolder / path;
  std::error_code error;
  // With an error_code, exists() returns false instead of throwing, so a path that cannot be
  // examined is also reported as not found.
  if (!std::filesystem::exists(path, error)) {
    skipWriteBack_ = true;
    Tell(readerFileName_ + kFileNotFoundText);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    intake::ImportReaderFile(path, intake::ReaderLayout::Vocational(), intake::kVocationalEditor, state_.dbsDb);
  } catch (const intake::ReaderFileError& error) {
    // The wait cursor goes before Tell, here and in the other branches, so that the message is not
    // shown under it.
    QApplication::restoreOverrideCursor();
    skipWriteBack_ = true;  // nothing is written over a file that could not be read
    Tell(text::FileReadMessage(readerFileName_, error.reason()));
    return;
  } catch (const std::exception& failure) {
    QApplication::restoreOverrideCursor();
    skipWriteBack_ = true;
    Tell(text::ExceptionReason(failure));
    return;
  }
  QApplication::restoreOverrideCursor();
  // The recordset was opened before the import, so it is moved to the first row explicitly. With
  // an empty table the boxes stay cleared.
  if (sheets_.IsOpen() && sheets_.RecordCount() > 0) {
    sheets_.MoveFirst();
    ShowSheetRecord();
  }
}

// True means that closing may go on, not that a file was written: it is also returned after a
// failed load, after an earlier export and when no file name was ever given.
bool frmDBSGECICI::WriteBack() {
  if (skipWriteBack_ || written_ || readerFileName_.empty()) return true;
  std::filesystem::path path(readerFileName_);
  if (!path.has_parent_path()) path = state_.programFolder / path;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    intake::ExportReaderFile(path, intake::ReaderLayout::Vocational(), state_.dbsDb);
  } catch (const intake::ReaderFileError& error) {
    QApplication::restoreOverrideCursor();
    Tell(intake::ReaderFileWriteMessage(readerFileName_, error.reason()));
    return false;
  }
  QApplication::restoreOverrideCursor();
  // Image1_Click exports and then calls close(), whose closeEvent asks for the export again. This
  // flag turns the second request into a no-op.
  written_ = true;
  return true;
}

// The export reads the table, not the boxes, so text that was not stored with Image8_Click does
// not reach the file.
void frmDBSGECICI::Image1_Click() {
  ClearSheetFields();
  if (!WriteBack()) return;
  close();
}

// Replaces QDialog's own handling so that Esc goes through closeEvent, and with it through the
// write-back.
void frmDBSGECICI::reject() {
  ClearSheetFields();
  close();
}

void frmDBSGECICI::closeEvent(QCloseEvent* event) {
  // A file that cannot be written keeps the editor open, so the corrections are not lost.
  if (!WriteBack()) {
    event->ignore();
    return;
  }
  // Must come before the base call, because it hides the form. QDialog::closeEvent calls reject()
  // on a dialog that is still visible, and reject() here would call close() again.
  Form_Unload();
  QDialog::closeEvent(event);
}

void frmDBSGECICI::Form_Unload() {
  if (unloaded_) return;
  // Set before anything else, so that the destructor or a nested call cannot run closed_ twice and
  // OpenVocationalSheetEditor stops returning this form.
  unloaded_ = true;
  hide();
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (closed_) closed_();
}

// ---------------------------------------------------------------- the record

void frmDBSGECICI::Tell(const std::string& text, forms::Icon icon) {
  prompts_.Message(this, Q(text), forms::kProgramTitle, icon);
}

// Pictures 1, 9 and 11 (exit, clear and table) are not touched here and so stay available in every
// state.
void frmDBSGECICI::ApplyVisibility() {
  const intake::SheetButtons& shown = editor_.Buttons();
  // A picture and its caption are shown and hidden together.
  const auto set = [this](int index, bool visible) { Image[static_cast<size_t>(index)]->setVisible(visible); };
  set(10, shown.deleteShown);
  set(8, shown.saveShown);
  set(12, shown.nameSearchShown);
  set(6, shown.numberSearchShown);
  set(7, shown.newSheetShown);
  for (int i = 2; i <= 5; ++i) set(i, shown.movesShown);
}

void frmDBSGECICI::ClearSheetFields() {
  // The null test is needed for the unused slot 2.
  for (QLineEdit* box : txtFields)
    if (box) box->clear();
  editor_.Cleared();
  ApplyVisibility();
}

// Without a current row the boxes are left alone, but the editor state and the buttons are still
// brought up to date.
void frmDBSGECICI::ShowSheetRecord() {
  if (sheets_.IsOpen() && sheets_.AbsolutePosition() >= 0) {
    const intake::SheetBoxes boxes = intake::ReadSheetBoxes(sheets_, intake::VocationalSheetRules());
    forms::WriteBoxText(txtFields[0], Q(boxes.name));
    forms::WriteBoxText(txtFields[1], Q(boxes.number));
    forms::WriteBoxText(txtFields[3], Q(boxes.booklet));
    forms::WriteBoxText(txtFields[4], Q(boxes.answerRows[0]));
    forms::WriteBoxText(txtFields[5], Q(boxes.answerRows[1]));
  }
  editor_.Shown();
  ApplyVisibility();
}

intake::forms::TellStep frmDBSGECICI::StepTeller() {
  return [this](const char* text, bool exclamation) {
    Tell(text, exclamation ? forms::Icon::Exclamation : forms::Icon::None);
  };
}

void frmDBSGECICI::Answer(intake::SearchOutcome outcome) {
  intake::forms::AnswerSearch(outcome, StepTeller(), [this] { ClearSheetFields(); }, [this] { ShowSheetRecord(); });
}

void frmDBSGECICI::Move(intake::SheetMove move) {
  if (!sheets_.IsOpen()) return;
  // A false answer ends the move before the state changes. Showing the new row runs
  // editor_.Shown(), so Moved() comes after it and has the last word on the buttons.
  if (!intake::forms::AnswerMove(intake::MoveSheet(sheets_, move), StepTeller(), [this] { ShowSheetRecord(); })) return;
  editor_.Moved();
  ApplyVisibility();
}

void frmDBSGECICI::Image2_Click() { Move(intake::SheetMove::First); }
void frmDBSGECICI::Image3_Click() { Move(intake::SheetMove::Previous); }
void frmDBSGECICI::Image4_Click() { Move(intake::SheetMove::Next); }
void frmDBSGECICI::Image5_Click() { Move(intake::SheetMove::Last); }

void frmDBSGECICI::Image12_Click() {
  if (!sheets_.IsOpen()) return;
  Answer(intake::FindByName(sheets_, editor_, txtFields[0]->text().toStdString()));
}

void frmDBSGECICI::Image6_Click() {
  if (!sheets_.IsOpen()) return;
  Answer(intake::FindByNumber(sheets_, txtFields[1]->text().toStdString(), intake::NumberMatch::AsTheLayerCompares));
}

void frmDBSGECICI::Image7_Click() {
  ClearSheetFields();
  // Comes after the clearing, which itself changes the state through editor_.Cleared(). The
  // visibility then has to be applied a second time.
  editor_.NewSheetStarted();
  ApplyVisibility();
  txtFields[0]->setFocus();
}

void frmDBSGECICI::Image8_Click() {
  if (!sheets_.IsOpen()) return;
  intake::SheetBoxes boxes;
  boxes.name = txtFields[0]->text().toStdString();
  boxes.number = txtFields[1]->text().toStdString();
  boxes.booklet = txtFields[3]->text().toStdString();
  boxes.answerRows = {txtFields[4]->text().toStdString(), txtFields[5]->text().toStdString()};
  intake::SaveResult result;
  try {
    // SaveSheet may change boxes, which is why both answer rows are written back to the form
    // below. A DbError leaves the typed text in place for another try.
    result = intake::SaveSheet(sheets_, boxes, intake::VocationalSheetRules(), editor_.newSheetMode == 1);
  } catch (const data::DbError& error) {
    Tell(error.what());
    return;
  }
  // The fills the save made (50 blanks in an empty row) show in the boxes either way.
  forms::WriteBoxText(txtFields[4], Q(boxes.answerRows[0]));
  forms::WriteBoxText(txtFields[5], Q(boxes.answerRows[1]));
  switch (result.outcome) {
    case intake::SaveOutcome::Stored:
      // Only a stored sheet changes the editor state. After any other outcome the new-sheet mode
      // remains, so the save can be repeated.
      editor_.Saved();
      ApplyVisibility();
      return;
    case intake::SaveOutcome::NoCurrentRow: Tell(result.message, forms::Icon::Exclamation); return;
    default: Tell(result.message); return;
  }
}

void frmDBSGECICI::Image9_Click() {
  // Leaves the new-sheet mode, so the next save is not passed on as a new sheet. The recordset
  // keeps its position; only the boxes are emptied.
  editor_.newSheetMode = 0;
  ClearSheetFields();
  txtFields[0]->setFocus();
}

void frmDBSGECICI::Image10_Click() {
  const std::string question = state_.deletePromptPrefix + kDeleteSheetQuestion;
  // Cleared before the question is asked, so a prefix left by Command24_Click appears once, even
  // if the user cancels.
  state_.deletePromptPrefix.clear();
  const forms::Answer answer =
      prompts_.AskOkCancel(this, Q(question).replace(QChar('\r'), QChar('\n')), forms::kProgramTitle,
                           forms::Icon::Exclamation);
  if (answer == forms::Answer::Ok && sheets_.IsOpen()) {
    try {
      // With no current row the form stays as it is, an emptied table clears the boxes, and
      // otherwise the sheet the recordset now stands on is shown.
      switch (intake::DeleteCurrentSheet(sheets_)) {
        case intake::DeleteOutcome::NoCurrentRow: break;
        case intake::DeleteOutcome::TableEmpty: ClearSheetFields(); break;
        case intake::DeleteOutcome::ShowsSheet: ShowSheetRecord(); break;
      }
    } catch (const data::DbError& error) {
      Tell(error.what());
    }
  }
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void frmDBSGECICI::Image11_Click() {
  // The picker starts on this row and overwrites the value when it closes. The row number is the
  // only link between the two, so both must read the table in the same order.
  state_.recordPosition = sheets_.IsOpen() ? sheets_.AbsolutePosition() : -1;
  FrmGrid picker(this, state_, prompts_, FrmGrid::Vocational());
  picker.exec();
  // The picker is this form's own window: coming back from it is the activation that shows the
  // picked sheet.
  Form_Activate();
}

void frmDBSGECICI::Command24_Click() {
  const keys::SheetKeyResult result =
      keys::StoreSheetAsKey(state_, app::Mode::Vocational, txtFields[3]->text().toStdString(),
                            {txtFields[4]->text().toStdString(), txtFields[5]->text().toStdString()});
  switch (result.outcome) {
    case keys::SheetKeyOutcome::NotABooklet: return;
    case keys::SheetKeyOutcome::NoExam: Tell(keys::kNoExamChosenMessage); return;
    case keys::SheetKeyOutcome::Failed: Tell(result.message); return;
    case keys::SheetKeyOutcome::Stored:
      // The key is already stored here. The prefix has to be set before Image10_Click, which uses
      // it up; cancelling there keeps both the key and the sheet.
      state_.deletePromptPrefix = keys::SheetKeyPromptPrefix();
      Image10_Click();
      return;
  }
}

// ---------------------------------------------------------------- the hook

void InstallVocationalSheetEditor(Ana& ana) {
  Ana* window = &ana;
  // The capture copies the earlier hook before the assignment replaces it, so other modes still
  // reach it and the hook does not call itself.
  ana.subsystems.openSheetEditor = [window, other = ana.subsystems.openSheetEditor](app::Mode mode) {
    if (mode != app::Mode::Vocational) {
      if (other) {
        other(mode);
      } else {
        window->NotYetAvailable();
        // No form opens on this path, so no closing form would unlock the menus later.
        window->UnlockMainMenus();
      }
      return;
    }
    if (frmDBSGECICI* open = OpenVocationalSheetEditor()) {
      open->activateWindow();
      return;
    }
    // The callback keeps a plain pointer to the main window. If that window goes first,
    // ForgetMainWindow() has to be called before the editor unloads.
    auto* editor = new frmDBSGECICI(window->state, window->prompts, [window] { window->UnlockMainMenus(); });
    OpenEditor() = editor;
    editor->show();
  };
}
