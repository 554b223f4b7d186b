// The controls of frmSABITLER and their places, in twips. The grid's two halves stand close and
// the import frame fills the header's right side, so that the form fits a 1280 px wide screen.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/forms/box_text.h"
#include "app/forms/form_units.h"
#include "constants/forms/frm_sabitler.h"

using constants::BoxArray;
using forms::PlaceTwips;

namespace {

// A box is 300 twips high in rows of 360, which leaves 60 twips between rows. With 15 rows to a
// half, the last one starts at 2280 + 14 * 360 = 7320 and ends at 7620, above the bottom bar's
// buttons at 7860.
constexpr int kBoxHeight = 300;
constexpr int kGridTop = 2280;    // row 1
constexpr int kRowStep = 360;
// The last column of a half ends at 8460 + 660 = 9120, so 120 twips stay free before the right
// half. A wider column has to be checked against this value.
constexpr int kHalfWidth = 9240;  // the right half starts here
constexpr int kHeadingTop = 1800;

// Columns of a grid half, from its left edge.
constexpr int kLabelLeft = 60, kNameLeft = 780, kCountLeft = 2760, kFlagLeft = 3300, kRatioLeft = 3660,
              kThresholdLeft = 4260, kRangeLeft = 4860, kBookletLeft = 6000, kBookletStep = 330,
              kCoefficientLeft = 7740, kPracticalLeft = 8460;

// Gives the prefix of a box's object name. The return after the switch serves only a value outside
// the enumeration.
const char* ArrayName(BoxArray array) {
  switch (array) {
    case BoxArray::TxtFields: return "txtFields";
    case BoxArray::TxtFields1: return "txtFields1";
    case BoxArray::Text1: return "Text1";
    case BoxArray::Text2: return "Text2";
    case BoxArray::Text3: return "Text3";
    case BoxArray::Text4: return "Text4";
    case BoxArray::Text5: return "Text5";
  }
  return "";
}

// The parent owns the label, so callers may drop the pointer, as the grid headings do.
QLabel* MakeLabel(const QString& caption, QWidget* parent, int left, int top, int width) {
  auto* label = new QLabel(caption, parent);
  PlaceTwips(label, left, top, width, 255);
  return label;
}

// A column heading in two lines above a narrow column.
QLabel* MakeTwoLineHeading(const QString& caption, QWidget* parent, int left, int top, int width) {
  // A heading starts 180 twips above kHeadingTop, at 1620. With 480 twips for its two lines it
  // ends at 2100, above row 1 at 2280.
  auto* label = new QLabel(caption, parent);
  label->setWordWrap(true);
  PlaceTwips(label, left, top, width, 480);
  return label;
}

// Creates and places the button but connects nothing; each Build method connects its own clicks.
QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent, int left, int top,
                        int width, int height = 375) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(true);  // Enter on a focused button presses it; elsewhere Command1
  PlaceTwips(button, left, top, width, height);
  return button;
}

}  // namespace

// Creates one box already showing the model's text, so boxes_ must exist before any Build method
// runs. The caller has to store the result in the matching array.
QLineEdit* frmSABITLER::MakeBox(BoxArray array, int index, QWidget* parent, int left, int top, int width) {
  auto* box = new QLineEdit(parent);
  // The name joins array and index, so index 7 of Text3 becomes "Text3(7)".
  box->setObjectName(QStringLiteral("%1(%2)").arg(ArrayName(array)).arg(index));
  PlaceTwips(box, left, top, width, kBoxHeight);
  forms::WriteBoxText(box, QString::fromStdString(boxes_->Text(array, index)), TypingLimit(array, index));
  // textEdited is emitted for the operator's typing but not when the program sets the text.
  // Showing a model value therefore does not come back as an edit. The lambda keeps array and
  // index by value for the life of the box.
  connect(box, &QLineEdit::textEdited, this,
          [this, array, index](const QString& text) { OperatorEdited(array, index, text); });
  // Only the count and threshold boxes of the grid pass their events through the form's
  // eventFilter.
  if (array == BoxArray::TxtFields) box->installEventFilter(this);
  return box;
}

// The labelled boxes come from a table; the check boxes and bulk buttons are placed one by one
// around them. All of them are children of the form itself.
void frmSABITLER::BuildHeader() {
  using namespace constants;
  // left is the label's edge, and the box follows directly after labelWidth. For the exam number
  // the label runs from 120 to 1020 and the box from 1020 to 1720.
  struct HeaderBox {
    int index;
    const char* caption;
    int left, top, labelWidth, width;
  };
  const HeaderBox header[] = {
      {kExamNumberBox, "Sınav No", 120, 120, 900, 700},
      {kDateBox, "Tarih", 2040, 120, 600, 1300},
      {kInstitutionBox, "Kurum Adı", 4200, 120, 1000, 4200},
      {kPenaltyBox, "Kaç Yanlış 1 Doğruyu Götürsün?", 120, 560, 2700, 400},
      {kDescriptionBox, "Sınav Açıklaması", 120, 1000, 1500, 4500},
      {kBulkCoefficientBox, "Tüm katsayılar", 6600, 1000, 1300, 800},
      {kBulkRatioBox, "Baraj Oranları %", 6600, 1400, 1300, 800},
  };
  for (const HeaderBox& h : header) {
    // The label sits 30 twips lower than its box so that the two texts line up.
    MakeLabel(QString::fromUtf8(h.caption), this, h.left, h.top + 30, h.labelWidth);
    txtFields1[h.index] = MakeBox(BoxArray::TxtFields1, h.index, this, h.left + h.labelWidth, h.top, h.width);
  }
  // The operator cannot change the exam number here; the save reads this box for the S_No of the
  // booklet rows.
  txtFields1[kExamNumberBox]->setEnabled(false);

  // The check box has no caption of its own: lblLabels17 beside it carries the text, so a click on
  // the words does not tick the box.
  Check1 = new QCheckBox(this);
  Check1->setObjectName("Check1");
  PlaceTwips(Check1, 3600, 560, 255, 255);
  lblLabels17 = MakeLabel(QStringLiteral("Baraj Olsun"), this, 3900, 590, 1200);
  lblLabels17->setObjectName("lblLabels(17)");
  // clicked follows the operator's action and not setChecked, so a state set by the program does
  // not run the handler.
  connect(Check1, &QCheckBox::clicked, this, [this] { OperatorClickedCheck(Check1); });

  Check2 = new QCheckBox(QStringLiteral("Puanlama Ayrı Ayrı Yapılsın"), this);
  Check2->setObjectName("Check2");
  PlaceTwips(Check2, 5400, 560, 2800, 255);
  connect(Check2, &QCheckBox::clicked, this, [this] { OperatorClickedCheck(Check2); });

  Command9 = MakeButton("Command9", QStringLiteral("Tablo"), this, 8400, 500, 900);
  // Each "olsun" button stands beside the bulk box of its line: the box ends at 6600 + 1300 + 800
  // = 8700 and the button starts at 8760.
  Command7 = MakeButton("Command7", QStringLiteral("olsun"), this, 8760, 990, 700, 330);
  Command4 = MakeButton("Command4", QStringLiteral("olsun"), this, 8760, 1390, 700, 330);
  // Left of the bulk ratio label, which it would otherwise cover.
  Command8 = MakeButton("Command8", QStringLiteral("Hepsi Aynı"), this, 5400, 1390, 1100, 330);
  connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  // These three buttons go straight to the model, while "Tablo" needs a method of the form.
  connect(Command7, &QPushButton::clicked, this, [this] { boxes_->Command7_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { boxes_->Command4_Click(); });
  connect(Command8, &QPushButton::clicked, this, [this] { boxes_->Command8_Click(); });
}

// Builds the headings of both halves first, then one row of controls per course slot. Headings and
// rows use the same column offsets, so moving a column constant moves both.
void frmSABITLER::BuildGrid() {
  using namespace constants;
  for (int half = 0; half < 2; ++half) {
    const int x = half * kHalfWidth;
    MakeLabel(QStringLiteral("Ders Adı"), this, x + kNameLeft, kHeadingTop + 180, 1800);
    MakeTwoLineHeading(QStringLiteral("Soru Sayısı"), this, x + kCountLeft - 60, kHeadingTop - 180, 600);
    MakeTwoLineHeading(QStringLiteral("Baraj Olsun"), this, x + kFlagLeft - 90, kHeadingTop - 180, 450);
    MakeTwoLineHeading(QStringLiteral("Baraj Oran %"), this, x + kRatioLeft, kHeadingTop - 180, 600);
    MakeLabel(QStringLiteral("Baraj"), this, x + kThresholdLeft, kHeadingTop + 180, 600);
    MakeLabel(QStringLiteral("Soru Noları"), this, x + kRangeLeft, kHeadingTop + 180, 1100);
    MakeLabel(QStringLiteral("Kitapçık Yerleşimi"), this, x + kBookletLeft, kHeadingTop, 1650);
    // The letters count up from A, one above each booklet column.
    for (int j = 0; j < kBookletCount; ++j)
      MakeLabel(QString(QChar('A' + j)), this, x + kBookletLeft + j * kBookletStep + 90, kHeadingTop + 210, 200);
    MakeLabel(QStringLiteral("Katsayı"), this, x + kCoefficientLeft, kHeadingTop + 180, 700);
    MakeLabel(QStringLiteral("Pratik"), this, x + kPracticalLeft, kHeadingTop + 180, 700);
  }
  // Qt's default tab order follows creation, so building each row from left to right also makes
  // the Tab key go through it that way. Reordering these calls changes the keyboard path.
  for (int k = 1; k <= kCourseSlots; ++k) {
    // Slots 1 to 15 fill the left half and later ones the right. Slot 17 gets x = 9240 and top =
    // 2280 + (16 % 15) * 360 = 2640, the second row on the right.
    const int x = k <= 15 ? 0 : kHalfWidth;
    const int top = kGridTop + ((k - 1) % 15) * kRowStep;
    MakeLabel(QString::fromStdString(RowLabel(k)), this, x + kLabelLeft, top + 30, 700);
    // Slots count from 1 but the arrays from 0, hence k - 1. Arrays that hold more than one box
    // per slot get their index from helpers such as CountBox(k), which take k itself.
    Text1[k - 1] = MakeBox(BoxArray::Text1, k - 1, this, x + kNameLeft, top, 1920);
    txtFields[CountBox(k)] = MakeBox(BoxArray::TxtFields, CountBox(k), this, x + kCountLeft, top, 480);
    Check3[k - 1] = new QCheckBox(this);
    Check3[k - 1]->setObjectName(QStringLiteral("Check3(%1)").arg(k - 1));
    PlaceTwips(Check3[k - 1], x + kFlagLeft, top + 20, 255, 255);
    // The lambda copies this pointer, so every row's handler keeps its own check box.
    QCheckBox* flag = Check3[k - 1];
    connect(flag, &QCheckBox::clicked, this, [this, flag] { OperatorClickedCheck(flag); });
    Text5[k - 1] = MakeBox(BoxArray::Text5, k - 1, this, x + kRatioLeft, top, 540);
    txtFields[ThresholdBox(k)] = MakeBox(BoxArray::TxtFields, ThresholdBox(k), this, x + kThresholdLeft, top, 540);
    Text2[k - 1] = MakeBox(BoxArray::Text2, k - 1, this, x + kRangeLeft, top, 1080);
    // The question range is shown but cannot be typed.
    Text2[k - 1]->setEnabled(false);
    Text2[k - 1]->setAlignment(Qt::AlignCenter);
    // A booklet column takes 330 twips and the coefficient column starts 1740 twips after the
    // first, so at most five booklets fit.
    for (int j = 0; j < kBookletCount; ++j) {
      const int index = BookletBox(k, j);
      Text3[index] = MakeBox(BoxArray::Text3, index, this, x + kBookletLeft + j * kBookletStep, top, 310);
    }
    // The place in booklet A is display only; the operator types those of the other booklets.
    Text3[BookletBox(k, 0)]->setEnabled(false);
    // Coefficients and practical values share Text4, which is why it has two entries per slot.
    Text4[CoefficientBox(k)] = MakeBox(BoxArray::Text4, CoefficientBox(k), this, x + kCoefficientLeft, top, 660);
    Text4[PracticalBox(k)] = MakeBox(BoxArray::Text4, PracticalBox(k), this, x + kPracticalLeft, top, 660);
  }
}

// The frame covers 60 to 1560 twips from the top and so ends just above the grid headings at 1620.
// Its children are placed relative to the frame, not to the form.
void frmSABITLER::BuildPracticalFrame() {
  Frame1 = new QGroupBox(QStringLiteral("Pratik Puanlar"), this);
  Frame1->setObjectName("Frame1");
  forms::SetBackground(Frame1, forms::FacultyColour());
  PlaceTwips(Frame1, 9600, 60, 8700, 1500);
  // combo points to the form's member, so the loop below can fill Combo1, Combo2 and Combo3 in
  // turn.
  struct List {
    QComboBox** combo;
    const char* name;
    const char* caption;
    int left;
  };
  const List lists[] = {{&Combo1, "Combo1", "Ders Adı", 120},
                        {&Combo2, "Combo2", "Öğrenci No", 2460},
                        {&Combo3, "Combo3", "Pratik Puan", 4800}};
  for (int n = 0; n < 3; ++n) {
    MakeLabel(QString::fromUtf8(lists[n].caption), Frame1, lists[n].left, 300, 2160);
    auto* combo = new QComboBox(Frame1);
    combo->setObjectName(lists[n].name);
    combo->setEditable(false);
    PlaceTwips(combo, lists[n].left, 600, 2220, 315);
    *lists[n].combo = combo;
    // activated comes only from the operator's choice, so filling a list from the program does not
    // reach the model this way. The model numbers the combos from 1, hence n + 1, and a negative
    // position is passed on as no choice.
    connect(combo, &QComboBox::activated, this, [this, n](int position) {
      boxes_->SetComboCurrent(n + 1, position < 0 ? std::nullopt : std::optional<int>(position));
    });
  }
  Command5 = MakeButton("Command5", QStringLiteral("E&xcel'den Aç"), Frame1, 7140, 300, 1440);
  // An access key no other control of the form has.
  Command6 = MakeButton("Command6", QStringLiteral("&Aktar"), Frame1, 7140, 1020, 1440);
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

// The buttons stand 2040 twips apart, and the last ends at 16560 + 1800 = 18360, level with the
// grid's right edge.
void frmSABITLER::BuildBottomBar() {
  lblLabels42 = new QLabel(QString::fromUtf8(constants::kTotalDesignCaption), this);
  lblLabels42->setObjectName("lblLabels(42)");
  QFont totalFont(QStringLiteral("Arial"), 12);
  totalFont.setBold(true);
  lblLabels42->setFont(totalFont);
  PlaceTwips(lblLabels42, 240, 7920, 4000, 375);
  Command1 = MakeButton("Command1", QStringLiteral("Kay&det"), this, 12480, 7860, 1800, 495);
  Command3 = MakeButton("Command3", QStringLiteral("&Varsayılan"), this, 14520, 7860, 1800, 495);
  Command2 = MakeButton("Command2", QStringLiteral("Çı&kış"), this, 16560, 7860, 1800, 495);
  // Enter pressed in an edit box therefore saves; a focused button takes Enter for itself.
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}
