#include "intake/forms/frm_gruplar.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "app/forms/ana.h"
#include "app/forms/form_units.h"
#include "intake/sheet_record.h"

namespace {

struct ButtonSpec {
  int index;
  const char* caption;
  QStyle::StandardPixmap picture;
};

// Left to right, as the operator reads them.
constexpr ButtonSpec kButtons[] = {
    {2, "İlk Kayıt", QStyle::SP_MediaSkipBackward}, {3, "Önceki", QStyle::SP_MediaSeekBackward},
    {4, "Sonraki", QStyle::SP_MediaSeekForward},    {5, "Son Kayıt", QStyle::SP_MediaSkipForward},
    {7, "Yeni Kayıt", QStyle::SP_FileIcon},         {8, "Kaydet", QStyle::SP_DialogSaveButton},
    {9, "Temizle", QStyle::SP_DialogResetButton},   {10, "Sil", QStyle::SP_TrashIcon},
    {1, "Çıkış", QStyle::SP_DialogCloseButton},
};

constexpr int kButtonWidth = 900, kButtonTop = 1560, kCaptionTop = 2160;

void SetShown(QWidget* w, bool shown) { w->setVisible(shown); }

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
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    l->setPalette(palette);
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

  const auto makeButton = [&](const ButtonSpec& spec, int left, int top) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("Image%1").arg(spec.index));
    button->setIcon(style()->standardIcon(spec.picture));
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setToolTip(QString::fromUtf8(spec.caption));
    forms::PlaceTwips(button, left, top, kButtonWidth, 540);
    Image[static_cast<size_t>(spec.index)] = button;
    ImageCaption[static_cast<size_t>(spec.index)] = label(QString::fromUtf8(spec.caption), left - 60, top + 600, kButtonWidth + 120);
    ImageCaption[static_cast<size_t>(spec.index)]->setAlignment(Qt::AlignHCenter);
  };
  int left = 240;
  for (const ButtonSpec& spec : kButtons) {
    makeButton(spec, left, kButtonTop);
    left += kButtonWidth + 60;
  }
  makeButton({6, "Ara", QStyle::SP_FileDialogContentsView}, 2520, 150);
  connect(Image[1], &QPushButton::clicked, this, [this] { Image1_Click(); });
  connect(Image[2], &QPushButton::clicked, this, [this] { Image2_Click(); });
  connect(Image[3], &QPushButton::clicked, this, [this] { Image3_Click(); });
  connect(Image[4], &QPushButton::clicked, this, [this] { Image4_Click(); });
  connect(Image[5], &QPushButton::clicked, this, [this] { Image5_Click(); });
  connect(Image[6], &QPushButton::clicked, this, [this] { Image6_Click(); });
  connect(Image[7], &QPushButton::clicked, this, [this] { Image7_Click(); });
  connect(Image[8], &QPushButton::clicked, this, [this] { Image8_Click(); });
  connect(Image[9], &QPushButton::clicked, this, [this] { Image9_Click(); });
  connect(Image[10], &QPushButton::clicked, this, [this] { Image10_Click(); });
  setFixedSize(forms::Px(left + 180), forms::Px(kCaptionTop + 600));
  Form_Load();
  forms::CentreOnScreen(this);
}

void frmGruplar::Form_Load() {
  QDir::setCurrent(QString::fromStdString(state_.programFolder.string()));
  try {
    groups_ = state_.sinavDb.OpenTable(intake::kGroupTable);
  } catch (const data::DbError& error) {
    // The form opens all the same; every step on the table then says why it cannot.
    prompts_.Message(this, QString::fromUtf8(error.what()));
  }
  editor_.newSheetMode = 0;
  ClearGroupFields();
}

void frmGruplar::Tell(const char* text, forms::Icon icon) {
  prompts_.Message(this, QString::fromUtf8(text), forms::kProgramTitle, icon);
}

void frmGruplar::ApplyVisibility() {
  const intake::SheetButtons& shown = editor_.Buttons();
  const auto set = [this](int index, bool visible) {
    SetShown(Image[static_cast<size_t>(index)], visible);
    SetShown(ImageCaption[static_cast<size_t>(index)], visible);
  };
  set(10, shown.deleteShown);
  set(8, shown.saveShown);
  set(6, shown.numberSearchShown);
  set(7, shown.newSheetShown);
  for (int i = 2; i <= 5; ++i) set(i, shown.movesShown);
}

void frmGruplar::ClearGroupFields() {
  txtFields[0]->clear();
  txtFields[1]->clear();
  editor_.Cleared();
  ApplyVisibility();
}

void frmGruplar::ShowGroupRecord() {
  const intake::GroupBoxes boxes = intake::ReadGroupBoxes(groups_);
  txtFields[0]->setText(QString::fromStdString(boxes.name));
  txtFields[1]->setText(QString::fromStdString(boxes.number));
  editor_.Shown();
  ApplyVisibility();
}

void frmGruplar::Move(intake::SheetMove move) {
  if (!groups_.IsOpen()) return;
  switch (intake::MoveSheet(groups_, move)) {
    case intake::MoveOutcome::NoSheets: Tell(intake::kNoSheetsMessage, forms::Icon::Exclamation); return;
    case intake::MoveOutcome::AtFirst: Tell(intake::kFirstSheetMessage); break;
    case intake::MoveOutcome::AtLast: Tell(intake::kLastSheetMessage); break;
    case intake::MoveOutcome::Moved: ShowGroupRecord(); break;
  }
  editor_.Moved();
  ApplyVisibility();
}

void frmGruplar::Image2_Click() { Move(intake::SheetMove::First); }
void frmGruplar::Image3_Click() { Move(intake::SheetMove::Previous); }
void frmGruplar::Image4_Click() { Move(intake::SheetMove::Next); }
void frmGruplar::Image5_Click() { Move(intake::SheetMove::Last); }

void frmGruplar::Image6_Click() {
  if (!groups_.IsOpen()) return;
  switch (intake::FindByNumber(groups_, txtFields[1]->text().toStdString())) {
    case intake::SearchOutcome::EmptyText: return;
    case intake::SearchOutcome::NoSheets:
      Tell(intake::kSearchNoSheetsMessage);
      ClearGroupFields();
      return;
    case intake::SearchOutcome::Found: ShowGroupRecord(); return;
    case intake::SearchOutcome::NotFound: Tell(intake::kNotFoundMessage); return;
  }
}

void frmGruplar::Image7_Click() {
  ClearGroupFields();
  editor_.NewSheetStarted();
  ApplyVisibility();
  txtFields[0]->setFocus();
}

void frmGruplar::Image8_Click() {
  if (!groups_.IsOpen()) return;
  const intake::GroupBoxes boxes{txtFields[0]->text().toStdString(), txtFields[1]->text().toStdString()};
  const intake::GroupSaveResult result = intake::SaveGroup(groups_, boxes, editor_.newSheetMode == 1);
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
  editor_.newSheetMode = 0;
  ClearGroupFields();
}

void frmGruplar::Image10_Click() {
  if (!groups_.IsOpen()) return;
  if (prompts_.AskOkCancel(this, QString::fromUtf8(intake::kDeleteGroupQuestion), forms::kProgramTitle,
                           forms::Icon::Exclamation) == forms::Answer::Ok) {
    try {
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

void frmGruplar::reject() {
  ClearGroupFields();
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  QDialog::reject();
}

void InstallGroupEditor(Ana& ana) {
  ana.subsystems.openGroupEditor = [&ana] {
    frmGruplar form(ana.state, ana.prompts, &ana);
    form.exec();
  };
}
