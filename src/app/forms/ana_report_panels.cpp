// Ana: the report panels Frame3 (faculty) and Frame9 (vocational) and their sort boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/forms/ana.h"
#include "app/forms/application_look.h"
#include "app/forms/form_units.h"
#include "app/forms/wrapping_button.h"
#include "app/sort_index.h"

using forms::PlaceTwips;
using forms::Px;

namespace {

// Builds the two report panels, one per mode, and connects their buttons. karneliste_Click locks
// the main menus and shows the panel of the current mode; the lock lasts until that panel's close
// button releases it. Report buttons on Frame3 find their work by object name in
// subsystems.reports, through RunReport. The sort boxes pass their chosen text on together with
// state.sortIndexName, which both panels share.
QLabel* PanelLabel(QWidget* panel, int left, int top) {
  auto* label = new QLabel(QStringLiteral("Sıralama Şeklini Seçin :"), panel);
  label->move(Px(left), Px(top));
  label->adjustSize();
  return label;
}

QComboBox* SortBox(QWidget* panel, const char* name, const QStringList& items) {
  auto* box = new QComboBox(panel);
  box->setObjectName(name);
  box->setEditable(false);
  box->addItems(items);
  // Must come after addItems, which selects the first item of an empty box. The box then stays
  // blank until an exam is accepted or the user chooses.
  box->setCurrentIndex(-1);
  return box;
}

QPushButton* Button(QWidget* panel, const char* name, const QString& caption) {
  auto* button = new forms::WrappingButton(caption, panel);
  button->setObjectName(name);
  return button;
}

}  // namespace

void Ana::BuildReportPanels() {
  // ---- Frame3, faculty
  Frame3 = new QFrame(central_);
  Frame3->setObjectName("Frame3");
  Frame3->setFrameShape(QFrame::Box);
  Frame3->resize(Px(7575), Px(6615));
  forms::SetBackground(Frame3, forms::FacultyColour());
  Frame3Label = PanelLabel(Frame3, 600, 240);
  // The item texts matter beyond display: Command44_Click selects one by its text, and
  // SortIndexFromCombo2 passes the chosen text on.
  Combo2 = SortBox(Frame3, "Combo2",
                   {QStringLiteral("Numara"), QStringLiteral("Adı Soyadı"), QStringLiteral("Toplam Puan")});
  PlaceTwips(Combo2, 2640, 240, 2655, 330);
  Check9 = new QCheckBox(QStringLiteral("Öğrenci Numaraları xxx***xx şeklinde olsun"), Frame3);
  Check9->setObjectName("Check9");
  PlaceTwips(Check9, 600, 720, 4455, 255);
  connect(Check9, &QCheckBox::toggled, this, [this] { Check9_Click(); });

  struct Report {
    const char* name;
    const char* caption;
    int left, top;
  };
  // Positions are in twips on a grid. Columns are 1440 apart for buttons 1335 wide, and rows 840
  // apart for a height of 735, so the gap is 105 both ways: 600 + 1335 = 1935, and the next column
  // starts at 2040.
  const Report reports[] = {
      {"Command12", "&Tüm Dersler (Excel)", 600, 1200},
      {"Command17", "Öğ&renci Cevap Ayrıntıları (Excel)", 2040, 1200},
      {"Command21", "Öğ&renci Ders Ayrıntıları (Excel)", 3480, 1200},
      {"Command30", "&Tüm Dersler (Excel Sadece Doğru)", 4920, 1200},
      {"Command25", "Puan Sonuç Listesi", 600, 2040},
      {"Command26", "Detaylı Sonuç Listesi", 2040, 2040},
      {"Command27", "Askı Listesi", 3480, 2040},
      {"Command29", "Madde K&orelasyon Analizi", 4920, 2040},
      {"Command31", "&Tüm Dersler (Excel Doğru-Pratik)", 600, 2880},
      {"Command33", "&Tüm Dersler (Doğru-Pratik Baraj)", 2040, 2880},
      {"Command39", "Öğrenci Not Listesi", 3480, 2880},
      {"Command41", "Öğrenci Not Listesi (TC)", 4920, 2880},
      {"Command42", "&Tüm Dersler (Excel TC)", 600, 3720},
      {"Command43", "KR20 Analizi (Excel)", 2040, 3720},
  };
  const auto makeReportButton = [this](const Report& r) {
    // A copy for the click handler, which outlives the local table. It is also the key RunReport
    // looks up, so the object name and the entry in subsystems.reports must agree.
    const QString name = QString::fromLatin1(r.name);
    QPushButton* button = Button(Frame3, r.name, QString::fromUtf8(r.caption));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, forms::ReportButtonColour());
    button->setPalette(palette);
    forms::MakeFlatColoured(button);
    PlaceTwips(button, r.left, r.top, 1335, 735);
    connect(button, &QPushButton::clicked, this, [this, name] { RunReport(name); });
    return button;
  };
  // Only the buttons of the table enter reportButtons. Command32 below is built by the same lambda
  // but left out of the list; it has the same place as Command33.
  for (const Report& r : reports) reportButtons.push_back(makeReportButton(r));
  // The formula layout's button: created hidden and never shown.
  makeReportButton({"Command32", "&Tüm Dersler (Doğru-Pratik Baraj)", 2040, 2880})->hide();
  Command5 = Button(Frame3, "Command5", QStringLiteral("&Kapat"));
  PlaceTwips(Command5, 6000, 5760, 1335, 735);
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  // Hidden explicitly, because a child widget would otherwise appear together with the main
  // window.
  Frame3->hide();

  // ---- Frame9, vocational
  Frame9 = new QFrame(central_);
  Frame9->setObjectName("Frame9");
  Frame9->setFrameShape(QFrame::Box);
  Frame9->resize(Px(6015), Px(2895));
  forms::SetBackground(Frame9, forms::VocationalColour());
  Frame9Label = PanelLabel(Frame9, 120, 360);
  Combo6 = SortBox(Frame9, "Combo6",
                   {QStringLiteral("Adı Soyadı"), QStringLiteral("Öğrenci No"), QStringLiteral("Puan")});
  PlaceTwips(Combo6, 2880, 360, 2655, 315);
  Command22 = Button(Frame9, "Command22", QStringLiteral("&Liste"));
  // The three buttons are 1455 wide with 465 twips between them: 240 + 1455 = 1695, and the next
  // starts at 2160.
  PlaceTwips(Command22, 240, 960, 1455, 615);
  Command37 = Button(Frame9, "Command37", QStringLiteral("Sadece &Numara Olan Liste"));
  PlaceTwips(Command37, 2160, 960, 1455, 615);
  Command20 = Button(Frame9, "Command20", QStringLiteral("&Kapat"));
  PlaceTwips(Command20, 4080, 960, 1455, 615);
  connect(Command22, &QPushButton::clicked, this, [this] { Command22_Click(); });
  connect(Command37, &QPushButton::clicked, this, [this] { Command37_Click(); });
  connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
  Frame9->hide();
}

void Ana::karneliste_Click() {
  SetStatus(QString());
  // Stays in force after this method returns. The lock does not cover Frame3 and Frame9, so their
  // own buttons still work while menus, toolbar and chooser are disabled.
  LockMainMenus();
  if (CurrentMode() == app::Mode::Faculty) {
    PlaceOnWindow(Frame3, 60, 840);
    // If this changes the box, toggled fires and Check9_Click writes the setting back. A stored 1
    // with the box unchecked thus becomes -1; the meaning stays the same, as any value but 0
    // counts as on.
    Check9->setChecked(state.settings.maskStudentNumbers != 0);
    Frame3->show();
    Frame3->raise();
  } else {
    PlaceOnWindow(Frame9, 60, 840);
    Frame9->show();
    Frame9->raise();
  }
}

// Releases the lock from karneliste_Click. Hiding the panel any other way would leave the menus
// disabled.
void Ana::Command5_Click() {
  UnlockMainMenus();
  Frame3->hide();
}

void Ana::Command20_Click() {
  UnlockMainMenus();
  Frame9->hide();
}

void Ana::Check9_Click() { state.settings.maskStudentNumbers = Check9->isChecked() ? -1 : 0; }

void Ana::Command22_Click() { SortFieldFromCombo6(); }

void Ana::Command37_Click() { SortFieldFromCombo6(); }

// Passes the visible text, not the row number, so the items can be reordered without changing the
// result. With nothing selected the text is empty.
void Ana::SortIndexFromCombo2() {
  app::SortIndexFromCombo2(Combo2->currentText().toStdString(), state.sortIndexName);
}

// Combo6 words its items differently from Combo2 ("Puan", not "Toplam Puan"), so it goes through
// its own conversion.
void Ana::SortFieldFromCombo6() {
  app::SortFieldFromCombo6(Combo6->currentText().toStdString(), state.sortIndexName);
}

void Ana::RunReport(const QString& buttonName) {
  const auto found = subsystems.reports.find(buttonName);
  // A missing entry and an entry with an empty function are treated alike, since calling an empty
  // std::function throws. The panel stays open and the menus stay locked.
  if (found == subsystems.reports.end() || !found->second) {
    NotYetAvailable();
    return;
  }
  // Takes no lock of its own, because the one from karneliste_Click still holds while the panel is
  // open.
  found->second();
}
