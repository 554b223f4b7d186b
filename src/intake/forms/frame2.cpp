// Frame2: construction, the boxes and what they show, opening and closing, Data1.
#include "intake/forms/frame2.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QValidator>

#include "app/forms/ana.h"
#include "app/forms/answer_rulers.h"
#include "app/forms/box_text.h"
#include "app/forms/form_units.h"
#include "intake/forms/sheet_image.h"
#include "intake/reader_file.h"
#include "text/cp1254.h"

namespace intake::forms {
namespace {

// Only characters the reader file can hold may be typed or pasted.
class Cp1254Validator : public QValidator {
 public:
  using QValidator::QValidator;
  // Invalid makes the line edit refuse the whole change, so one bad character in a pasted text
  // rejects the paste. Intermediate is not used: an empty or partly typed text is already
  // Acceptable.
  State validate(QString& input, int&) const override {
    // Going through UCS-4 joins surrogate pairs, so a character outside the basic plane is looked
    // up once as itself and not as two halves.
    for (const char32_t c : input.toUcs4())
      if (text::Cp1254CodeOf(c) < 0) return Invalid;
    return Acceptable;
  }
};

std::string Std(const QString& s) { return s.toStdString(); }
QString QText(const std::string& s) { return QString::fromStdString(s); }

// A window that hands the activation back to the main window without being "another window of
// the program" the operator worked in: the editor's own message boxes and dialogs.
bool IsPromptWindow(const QWidget* w) {
  // qobject_cast gives null for a window of another class and also accepts subclasses, so a class
  // derived from one of these three counts as a prompt too.
  return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QFileDialog*>(w) ||
         qobject_cast<const QInputDialog*>(w);
}

}  // namespace

Frame2::Frame2(Ana& ana) : QGroupBox(ana.centralWidget()), ana_(ana), editor_(kFacultyVisibility) {
  setObjectName(QStringLiteral("Frame2"));
  ::forms::SetBackground(this, ::forms::FacultyColour());
  resize(700, 458);
  ana.PlaceOnWindow(this, 10, 840);
  BuildBoxes();
  BuildImages();
  Command24 = new QPushButton(QStringLiteral("&Cevap Anahtarı Olarak Ata"), this);
  Command24->setObjectName(QStringLiteral("Command24"));
  Command24->setGeometry(480, 20, 205, 26);
  connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });
  Command40 = new QPushButton(QStringLiteral("Kaydetmeden Çık"), this);
  Command40->setObjectName(QStringLiteral("Command40"));
  Command40->setGeometry(560, 320, 125, 26);
  connect(Command40, &QPushButton::clicked, this, [this] { Command40_Click(); });
  hide();
  // Installed on the application and not on one widget, so eventFilter learns of the activation of
  // every window, including ones created later.
  qApp->installEventFilter(this);
}

// Taken off while the object is still a whole Frame2, so no event can reach eventFilter once its
// members are being destroyed.
Frame2::~Frame2() { qApp->removeEventFilter(this); }

void Frame2::BuildBoxes() {
  struct Box {
    int index, label, maxLength, y, width;
    const char* caption;
  };
  // The box index and the label index are separate numberings: "TC No" is txtFi[8] with
  // lblLabels[1], while "Fakülte No" is txtFi[1] with lblLabels[2]. Other methods use these
  // numbers directly, so a changed index must be changed there too.
  const Box boxes[] = {
      {0, 0, 20, 24, 170, "Soyadı Adı"},
      {1, 2, 14, 56, 130, "Fakülte No"},
      {8, 1, 14, 88, 130, "TC No"},
      {2, 3, 1, 120, 30, "Kitapçık"},
  };
  auto* validator = new Cp1254Validator(this);
  // Makes the box with what all boxes share and files it under its index. The four calls from the
  // table (0, 1, 8, 2) and the five from kAnswerBoxes (4, 5, 6, 7, 3) fill all nine places of
  // txtFi, which the rest of the class uses without a null check. The panel is the parent and so
  // owns the boxes.
  auto makeBox = [&](int index, int maxLength) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtFi_%1").arg(index));
    box->setMaxLength(maxLength);
    box->setValidator(validator);
    ana_.InstallKeyFilter(box);
    txtFi[static_cast<size_t>(index)] = box;
    return box;
  };
  for (const Box& b : boxes) {
    auto* label = new QLabel(QString::fromUtf8(b.caption), this);
    label->setObjectName(QStringLiteral("lblLabels_%1").arg(b.label));
    label->setGeometry(10, b.y + 2, 85, 18);
    lblLabels[static_cast<size_t>(b.label)] = label;
    makeBox(b.index, b.maxLength)->setGeometry(100, b.y, b.width, 21);
  }
  const QFont font = ::forms::AnswerFont(8.25);
  // Room for 50 digits in the answer font, the most a row accepts, plus 10 pixels. The ruler is
  // placed with the same font, so both must change together.
  const int width = QFontMetrics(font).horizontalAdvance(QString(50, QChar('0'))) + 10;
  // Rows stand 46 pixels apart, at y = 180, 226, 272, 318 and 364. The last one is txtFi[3], not
  // txtFi[8], because the index comes from kAnswerBoxes.
  for (int row = 0; row < 5; ++row) {
    QLineEdit* box = makeBox(kAnswerBoxes[static_cast<size_t>(row)], 50);
    box->setGeometry(10, 180 + row * 46, width, 21);
    ::forms::PlaceAnswerRuler(box, ::forms::FacultyTensRuler(row), font);
  }
}

void Frame2::BuildImages() {
  const ImagePlace places[] = {
      {12, SheetPicture::Search, "Ara", 280, 20},   {6, SheetPicture::Search, "Ara", 280, 52},
      {2, SheetPicture::First, "İlk Kayıt", 10, 392}, {3, SheetPicture::Previous, "Önceki", 140, 392},
      {4, SheetPicture::Next, "Sonraki", 270, 392},  {5, SheetPicture::Last, "Son Kayıt", 400, 392},
      {11, SheetPicture::Table, "Tablo", 530, 392},  {9, SheetPicture::Clear, "Temizle", 10, 424},
      {7, SheetPicture::New, "Yeni Kayıt", 140, 424}, {8, SheetPicture::Save, "Kaydet", 270, 424},
      {10, SheetPicture::Delete, "Sil", 400, 424},   {1, SheetPicture::Exit, "Çıkış", 530, 424},
  };
  using Handler = void (Frame2::*)();
  // The position in this array is the image index, so entry n must stay Image n's handler. Entry 0
  // is null because images[0] is unused. The order of the places above is free, as each carries
  // its own index.
  const Handler handlers[13] = {nullptr,
                                &Frame2::Image1_Click,
                                &Frame2::Image2_Click,
                                &Frame2::Image3_Click,
                                &Frame2::Image4_Click,
                                &Frame2::Image5_Click,
                                &Frame2::Image6_Click,
                                &Frame2::Image7_Click,
                                &Frame2::Image8_Click,
                                &Frame2::Image9_Click,
                                &Frame2::Image10_Click,
                                &Frame2::Image11_Click,
                                &Frame2::Image12_Click};
  // The array is captured by value, because the clicks come long after this function has returned.
  AddSheetImages(this, places, [this, handlers](int index) { (this->*handlers[index])(); }, images);
}

// ---------------------------------------------------------------- what the panel shows

SheetRules Frame2::Rules() const {
  // Built anew from the settings at each call, so a changed number length or TC setting counts
  // from the next read or save.
  return FacultySheetRules(ana_.state.settings.studentNoLength, ana_.state.settings.useTcNumber != 0);
}

SheetBoxes Frame2::BoxesOnScreen() const {
  SheetBoxes boxes;
  boxes.name = Std(txtFi[0]->text());
  boxes.number = Std(txtFi[1]->text());
  boxes.identity = Std(txtFi[8]->text());
  boxes.booklet = Std(txtFi[2]->text());
  // Rows are collected in question order, so txtFi[3] comes last. PutBoxes must walk the same
  // list, or a read and write back would swap rows.
  for (int index : kAnswerBoxes) boxes.answerRows.push_back(Std(txtFi[static_cast<size_t>(index)]->text()));
  return boxes;
}

void Frame2::PutBoxes(const SheetBoxes& boxes) {
  ::forms::WriteBoxText(txtFi[0], QText(boxes.name));
  ::forms::WriteBoxText(txtFi[1], QText(boxes.number));
  ::forms::WriteBoxText(txtFi[8], QText(boxes.identity));
  ::forms::WriteBoxText(txtFi[2], QText(boxes.booklet));
  // A sheet with fewer than five rows empties the remaining boxes: with three rows, txtFi[4], [5]
  // and [6] are filled and txtFi[7] and [3] cleared, so nothing of the previous sheet stays.
  for (size_t row = 0; row < kAnswerBoxes.size(); ++row)
    ::forms::WriteBoxText(txtFi[static_cast<size_t>(kAnswerBoxes[row])],
                          row < boxes.answerRows.size() ? QText(boxes.answerRows[row]) : QString());
}

void Frame2::ApplyButtons() {
  // Must run after each change of editor_, as nothing else here carries its state to the images.
  // Images 1, 9 and 11 ("Çıkış", "Temizle", "Tablo") are not touched and stay shown in every
  // state.
  const SheetButtons& b = editor_.Buttons();
  images[10]->setVisible(b.deleteShown);
  images[8]->setVisible(b.saveShown);
  images[12]->setVisible(b.nameSearchShown);
  images[6]->setVisible(b.numberSearchShown);
  images[7]->setVisible(b.newSheetShown);
  for (int i : {2, 3, 4, 5}) images[static_cast<size_t>(i)]->setVisible(b.movesShown);
}

void Frame2::ClearSheetFields() {
  // Changes only the editor state and the boxes. The current row of Data1 and its stored content
  // stay as they are.
  editor_.Cleared();
  for (QLineEdit* box : txtFi) box->clear();
  ApplyButtons();
}

void Frame2::ShowSheetRecord() {
  try {
    // The row is read completely before the first box is written, so a failing read cannot leave
    // the boxes half changed.
    PutBoxes(ReadSheetBoxes(data1_, Rules()));
  } catch (const std::exception&) {
    // No current row: the boxes keep what they show.
  }
  editor_.Shown();
  ApplyButtons();
}

void Frame2::EnableIdentityBox() {
  // This only blocks typing: BoxesOnScreen reads the box even when it is disabled.
  const bool on = ana_.state.settings.useTcNumber != 0;
  txtFi[8]->setEnabled(on);
  lblLabels[1]->setEnabled(on);
}

void Frame2::Say(const QString& text, bool exclamation) {
  ana_.prompts.Message(&ana_, text, ::forms::kProgramTitle,
                       exclamation ? ::forms::Icon::Exclamation : ::forms::Icon::None);
}

// ---------------------------------------------------------------- opening and closing

void Frame2::OpenOnLoadedFile() {
  // Opened before the panel is shown, so a table that cannot be opened leaves the panel hidden.
  data1_ = ana_.state.sinavDb.OpenTable(kSheetTable);
  // Drops an earlier release, so a later ReattachData1 does not reopen the table over this one.
  released_ = false;
  cameFromProgramWindow_ = false;
  ana_.PlaceOnWindow(this, 10, 840);
  EnableIdentityBox();
  show();
  raise();
  data1_.MoveFirst();
  ShowSheetRecord();
}

// isHidden asks about the panel itself. isVisible would also be false while the main window is not
// on screen.
bool Frame2::IsOpen() const { return !isHidden(); }

void Frame2::Close(bool) {
  ana_.SetNormalPointer();
  ana_.UnlockMainMenus();
  // Hidden before Data1 is closed: from here SheetPanelActivated returns at once and does not seek
  // in a closed recordset.
  hide();
  ana_.UpdateWindowCaption();
  data1_.Close();
}

void Frame2::ReleaseData1() {
  // With Data1 closed, released_ stays as it is, so the matching ReattachData1 does not open the
  // table for a closed panel.
  if (!data1_.IsOpen()) return;
  releasedPosition_ = data1_.AbsolutePosition();
  data1_.Close();
  released_ = true;
}

void Frame2::ReattachData1() {
  if (!released_) return;
  // Cleared before the attempt, so a failed reopening is told once and not tried again by the next
  // call.
  released_ = false;
  try {
    data1_ = ana_.state.sinavDb.OpenTable(kSheetTable);
    // Positions count from 0: with 4 rows left, 3 is restored, while 4 is passed over and the
    // recordset stays where opening put it.
    if (releasedPosition_ >= 0 && releasedPosition_ < data1_.RecordCount())
      data1_.SetAbsolutePosition(releasedPosition_);
  } catch (const std::exception& error) {
    Say(QString::fromUtf8(error.what()));
  }
}

void Frame2::SheetPanelActivated() {
  if (isHidden()) return;
  try {
    // An unset recordPosition counts as 0.
    const long position = ana_.state.recordPosition.value_or(0);
    data1_.SetAbsolutePosition(position);
  } catch (const std::exception&) {
    // The current row stays.
  }
  EnableIdentityBox();
  ShowSheetRecord();
}

void Frame2::MainWindowActivated() {
  // The flag is used up here, so one visit to another window leads to one reload, and returning
  // from a message box to none.
  if (!cameFromProgramWindow_) return;
  cameFromProgramWindow_ = false;
  SheetPanelActivated();
}

bool Frame2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    // Only top-level windows count, since Qt passes the activation on to child widgets as well.
    // The filter just notes the fact and consumes nothing; MainWindowActivated acts on it later.
    if (window->isWindow() && window != &ana_ && !IsPromptWindow(window)) cameFromProgramWindow_ = true;
  }
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace intake::forms
