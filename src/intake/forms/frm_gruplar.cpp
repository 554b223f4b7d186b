/*
 * Runs a modal dialog for editing the rows of the group table. A click on a picture goes through a
 * table of member pointers to its ImageN_Click handler, which takes a step on groups_ and turns
 * the outcome into a message, filled boxes or emptied ones. editor_ holds the new-record mode and
 * which pictures are shown; after a change to it, ApplyVisibility carries the result to the
 * widgets. groups_ stays closed when the table cannot be opened, so the handlers that use it test
 * IsOpen first.
 */
#include "intake/forms/frm_gruplar.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "app/forms/ana.h"
#include "app/forms/box_text.h"
#include "app/forms/form_units.h"
#include "intake/forms/sheet_editor_steps.h"
#include "intake/forms/sheet_image.h"
#include "intake/sheet_record.h"

namespace {

using intake::forms::SheetImage;
using intake::forms::SheetPicture;

// The leading number is the slot in Image and in the constructor's handler table, so it must match
// its handler; the order of the rows is free. At 15 twips to the pixel the number box ends at
// (1560 + 900) / 15 = 164, which puts the search picture at x 170 just right of it.
constexpr intake::forms::ImagePlace kImages[] = {
    {2, SheetPicture::First, "İlk Kayıt", 10, 100},  {3, SheetPicture::Previous, "Önceki", 140, 100},
    {4, SheetPicture::Next, "Sonraki", 270, 100},    {5, SheetPicture::Last, "Son Kayıt", 400, 100},
    {9, SheetPicture::Clear, "Temizle", 530, 100},   {7, SheetPicture::New, "Yeni Kayıt", 10, 136},
    {8, SheetPicture::Save, "Kaydet", 140, 136},     {10, SheetPicture::Delete, "Sil", 270, 136},
    {1, SheetPicture::Exit, "Çıkış", 400, 136},      {6, SheetPicture::Search, "Ara", 170, 14},
};

// A widget's palette is read-only in place, so a copy is changed and set back.
void Yellow(QLabel* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
  label->setPalette(palette);
}

}  // namespace

frmGruplar::frmGruplar(app::AppState& state, forms::Prompts& prompts, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      prompts_(prompts) {
  setObjectName("frmGruplar");
  setModal(true);
  setWindowTitle(QStringLiteral("Kod Girişi"));
  forms::SetFormFont(this);
  forms::SetBackground(this, QColor(128, 128, 128));
  const auto label = [this](const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, this);
    Yellow(l);
    forms::PlaceTwips(l, left, top, width, 255);
    return l;
  };
  label(QStringLiteral("Grup No"), 240, 285, 1200);
  txtFields[1] = new QLineEdit(this);
  txtFields[1]->setObjectName("txtFields(1)");
  txtFields[1]->setMaxLength(3);
  forms::PlaceTwips(txtFields[1], 1560, 240, 900, 330);
  label(QStringLiteral("Grup Adı"), 240, 765, 1200);
  txtFields[0] = new QLineEdit(this);
  txtFields[0]->setObjectName("txtFields(0)");
  txtFields[0]->setMaxLength(50);
  forms::PlaceTwips(txtFields[0], 1560, 720, 6600, 330);

  // Slot 0 is null because the pictures count from 1: a click on picture 6 runs Image6_Click. The
  // callback captures the array by value, since it outlives this constructor.
  const std::array<void (frmGruplar::*)(), 11> handlers = {
      nullptr, &frmGruplar::Image1_Click, &frmGruplar::Image2_Click, &frmGruplar::Image3_Click,
      &frmGruplar::Image4_Click, &frmGruplar::Image5_Click, &frmGruplar::Image6_Click, &frmGruplar::Image7_Click,
      &frmGruplar::Image8_Click, &frmGruplar::Image9_Click, &frmGruplar::Image10_Click};
  intake::forms::AddSheetImages(
      this, kImages, [this, handlers](int index) { (this->*handlers[static_cast<size_t>(index)])(); }, Image);
  // No place has index 0, so that slot of Image stays null and must be passed over.
  for (SheetImage* image : Image)
    if (image) Yellow(image->caption());
  setFixedSize(640, 176);
  // Needs the boxes and all ten pictures in place, because it empties the boxes and sets the
  // pictures' visibility.
  Form_Load();
  forms::CentreOnScreen(this);
}

void frmGruplar::Form_Load() {
  // This changes the directory of the whole process, so relative paths used elsewhere are affected
  // too.
  QDir::setCurrent(QString::fromStdString(state_.programFolder.string()));
  try {
    groups_ = state_.sinavDb.OpenTable(intake::kGroupTable);
  } catch (const data::DbError& error) {
    // The form opens all the same; every step on the table then says why it cannot.
    prompts_.Message(this, QString::fromUtf8(error.what()));
  }
  // Set before the clear, which ends by showing the buttons for the state as it then stands.
  editor_.newSheetMode = 0;
  ClearGroupFields();
}

void frmGruplar::Tell(const char* text, forms::Icon icon) {
  prompts_.Message(this, QString::fromUtf8(text), forms::kProgramTitle, icon);
}

// Turns the shared steps' warning flag into an icon for Tell. The returned function holds `this`,
// so it must not outlive the form.
intake::forms::TellStep frmGruplar::StepTeller() {
  return [this](const char* text, bool exclamation) {
    Tell(text, exclamation ? forms::Icon::Exclamation : forms::Icon::None);
  };
}

// Must follow each change of editor_, or the pictures keep showing the earlier state. Pictures 1
// and 9 (leave and clear) are not set here, so they stay visible in every mode.
void frmGruplar::ApplyVisibility() {
  const intake::SheetButtons& shown = editor_.Buttons();
  // A picture and its caption are shown and hidden together.
  const auto set = [this](int index, bool visible) { Image[static_cast<size_t>(index)]->setVisible(visible); };
  set(10, shown.deleteShown);
  set(8, shown.saveShown);
  set(6, shown.numberSearchShown);
  set(7, shown.newSheetShown);
  for (int i = 2; i <= 5; ++i) set(i, shown.movesShown);
}

// Empties only the boxes and updates editor_; the current row of groups_ is neither moved nor
// changed.
void frmGruplar::ClearGroupFields() {
  txtFields[0]->clear();
  txtFields[1]->clear();
  editor_.Cleared();
  ApplyVisibility();
}

// Expects groups_ to stand on a row. Both fields are read before either box is written.
void frmGruplar::ShowGroupRecord() {
  const intake::GroupBoxes boxes = intake::ReadGroupBoxes(groups_);
  forms::WriteBoxText(txtFields[0], QString::fromStdString(boxes.name));
  forms::WriteBoxText(txtFields[1], QString::fromStdString(boxes.number));
  editor_.Shown();
  ApplyVisibility();
}

void frmGruplar::Move(intake::SheetMove move) {
  if (!groups_.IsOpen()) return;
  // False means an empty table, and editor_ is then left alone. At the first or last record the
  // answer is true, so Moved still runs although no record was shown again. After a real move,
  // ShowGroupRecord has already called Shown, and Moved comes on top of it.
  if (!intake::forms::AnswerMove(intake::MoveSheet(groups_, move), StepTeller(), [this] { ShowGroupRecord(); })) return;
  editor_.Moved();
  ApplyVisibility();
}

void frmGruplar::Image2_Click() { Move(intake::SheetMove::First); }
void frmGruplar::Image3_Click() { Move(intake::SheetMove::Previous); }
void frmGruplar::Image4_Click() { Move(intake::SheetMove::Next); }
void frmGruplar::Image5_Click() { Move(intake::SheetMove::Last); }

void frmGruplar::Image6_Click() {
  if (!groups_.IsOpen()) return;
  // Searches by the number box alone; the name box plays no part. The callbacks run inside this
  // call, so capturing `this` is enough.
  intake::forms::AnswerSearch(
      intake::FindByNumber(groups_, txtFields[1]->text().toStdString()), StepTeller(), [this] { ClearGroupFields(); },
      [this] { ShowGroupRecord(); });
}

void frmGruplar::Image7_Click() {
  // The clear comes first because it reports Cleared to editor_; NewSheetStarted must have the
  // last word. The table gets no row until the save.
  ClearGroupFields();
  editor_.NewSheetStarted();
  ApplyVisibility();
  txtFields[0]->setFocus();
}

void frmGruplar::Image8_Click() {
  if (!groups_.IsOpen()) return;
  const intake::GroupBoxes boxes{txtFields[0]->text().toStdString(), txtFields[1]->text().toStdString()};
  // The mode decides between adding a row (1) and rewriting the current one.
  const intake::GroupSaveResult result = intake::SaveGroup(groups_, boxes, editor_.newSheetMode == 1);
  // Only a stored row advances editor_. After the other outcomes the boxes and the mode stay as
  // they were, so the user can correct the entry and save again.
  switch (result.outcome) {
    case intake::GroupSaveOutcome::Stored:
      editor_.Saved();
      ApplyVisibility();
      return;
    case intake::GroupSaveOutcome::NoCurrentRow:
      Tell(result.message.c_str(), forms::Icon::Exclamation);
      return;
    case intake::GroupSaveOutcome::MissingInfo:
    case intake::GroupSaveOutcome::Refused:
      Tell(result.message.c_str());
      return;
  }
}

void frmGruplar::Image9_Click() {
  // SaveGroup adds a row only while this is 1, so a started new record is given up here.
  editor_.newSheetMode = 0;
  ClearGroupFields();
}

void frmGruplar::Image10_Click() {
  if (!groups_.IsOpen()) return;
  if (prompts_.AskOkCancel(this, QString::fromUtf8(intake::kDeleteGroupQuestion), forms::kProgramTitle,
                           forms::Icon::Exclamation) == forms::Answer::Ok) {
    try {
      // The outcome says what the boxes must show next: nothing once the last row is gone, or the
      // row that is now current. With no current row the boxes stay untouched and no message
      // appears.
      switch (intake::DeleteCurrentSheet(groups_)) {
        case intake::DeleteOutcome::NoCurrentRow: break;
        case intake::DeleteOutcome::TableEmpty: ClearGroupFields(); break;
        case intake::DeleteOutcome::ShowsSheet: ShowGroupRecord(); break;
      }
    } catch (const data::DbError& error) {
      Tell(error.what());
    }
  }
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void frmGruplar::Image1_Click() { reject(); }

// Override cursors form a stack, so the loop pops until none is left.
void frmGruplar::reject() {
  ClearGroupFields();
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  QDialog::reject();
}

void InstallGroupEditor(Ana& ana) {
  // The hook holds a reference to the main window, which must outlive it. The form lives on the
  // stack, so each opening starts with a fresh editor state and opens the table again.
  ana.subsystems.openGroupEditor = [&ana] {
    frmGruplar form(ana.state, ana.prompts, &ana);
    form.exec();
  };
}
