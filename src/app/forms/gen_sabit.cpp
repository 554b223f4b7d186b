/*
 * Builds a window of settings controls and moves their values between the settings file, the boxes
 * and the shared program state. The constructor creates the controls and then loads them. Loading
 * reads a SettingsFormState, shows it, and applies what the boxes then hold to state_.settings, so
 * the program works with what the user sees. The button saves that same box state and closes the
 * window only when saving did not throw.
 */
#include "app/forms/gen_sabit.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/forms/box_text.h"
#include "app/forms/form_units.h"
#include "text/system_reason.h"

using forms::PlaceTwips;
using forms::Px;

namespace {

// Twips inside Frame4: row n starts at 840 + n * 480, so row 6 starts at 3720 and row 9, the last
// one used, at 5160.
constexpr int kRowTop = 840;
constexpr int kRowStep = 480;
constexpr int kInstitutionMaxLength = 50;

}  // namespace

// Both references are kept, not copied, so state and prompts must outlive this window, which has
// no parent to delete it.
GenSabit::GenSabit(app::AppState& state, forms::Prompts& prompts)
    : QWidget(nullptr, Qt::Window), state_(state), prompts_(prompts) {
  setObjectName("GenSabit");
  forms::SetFormFont(this);
  setWindowTitle(QStringLiteral("Genel Sabitler"));
  setFixedSize(Px(7110), Px(7980));

  Frame4 = new QGroupBox(QStringLiteral("Bilgiler"), this);
  Frame4->setObjectName("Frame4");
  PlaceTwips(Frame4, 120, 120, 6870, 6600);
  auto* institutionLabel = new QLabel(QStringLiteral("Kurum Adı"), Frame4);
  PlaceTwips(institutionLabel, 240, 360, 1200, 315);
  txtFields18 = new QLineEdit(Frame4);
  txtFields18->setObjectName("txtFields(18)");
  txtFields18->setMaxLength(kInstitutionMaxLength);
  PlaceTwips(txtFields18, 1440, 330, 5160, 345);

  const char* const captions[10] = {
      "Listelerde Logo olsun",
      "İsimler Excel'den/Veritabanından alınsın",
      "Puan 100 üzerinden hesaplansın",
      "Eksi (-) netler toplama dahil edilsin",
      "Baraj puanı buçuklu olsun",
      "Yanlış Doğruyu götürdüğünde eksi (-) olsun",
      "Soru analizinde kitapçıklar ayrı ayrı olsun",
      "Pratik puanlar barajı etkilesin",
      "Öğrenci Numaraları xxx***xx şeklinde olsun",
      "TC Kimlik numarası da kullanılsın.",
  };
  // Rows in the order of the file's lines; the length row sits where line 8 is, Check8 has none.
  int row = 0;
  // row counts apart from i because one line is added and one left out: Check1 to Check6 take rows
  // 0 to 5, the length row takes 6, Check7 takes 7. The continue for Check8 skips ++row, so Check9
  // and Check10 follow without a gap on rows 8 and 9.
  for (int i = 0; i < 10; ++i) {
    if (i == 6) {
      const int top = kRowTop + row * kRowStep;
      auto* before = new QLabel(QStringLiteral("Öğrenci No "), Frame4);
      PlaceTwips(before, 240, top, 1200, 315);
      txtFields0 = new QLineEdit(QStringLiteral("10"), Frame4);
      txtFields0->setObjectName("txtFields(0)");
      txtFields0->setMaxLength(50);
      PlaceTwips(txtFields0, 1440, top - 30, 600, 345);
      auto* after = new QLabel(QStringLiteral("karakter uzunluğunda."), Frame4);
      PlaceTwips(after, 2160, top, 2400, 315);
      ++row;
    }
    Check[i] = new QCheckBox(QString::fromUtf8(captions[i]), Frame4);
    Check[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
    if (i == 7) {
      // Its value only passes from the file through the form back to the file.
      Check[i]->hide();
      continue;
    }
    PlaceTwips(Check[i], 240, kRowTop + row * kRowStep, 6400, 255);
    ++row;
  }
  Command1 = new QPushButton(QStringLiteral("&Tamam"), this);
  Command1->setObjectName("Command1");
  PlaceTwips(Command1, 2820, 7080, 1455, 495);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // Must come last: ShowBoxes writes through txtFields18, txtFields0 and the Check pointers, which
  // hold no widgets before this point.
  Form_Load();
}

// Runs at later showings too, so a window that was moved and closed comes back centred.
void GenSabit::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  forms::CentreOnScreen(this);
}

void GenSabit::ShowBoxes(const app::SettingsFormState& form) {
  // The limit is for typing: a longer name from the file is shown whole, or "&Tamam" would save it cut.
  forms::WriteBoxText(txtFields18, QString::fromStdString(form.institutionText), kInstitutionMaxLength);
  for (size_t i = 0; i < Check.size(); ++i) {
    const int value = form.checks[i];
    // A value other than 1 or 2 shows as unchecked, so a 7 comes back from BoxesState as 0.
    // Setting the partial state also makes a QCheckBox tristate, so the user can reach it again by
    // clicking.
    Check[i]->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  forms::WriteBoxText(txtFields0, QString::fromStdString(form.lengthText));
}

app::SettingsFormState GenSabit::BoxesState() const {
  app::SettingsFormState form;
  form.institutionText = txtFields18->text().toStdString();
  for (size_t i = 0; i < Check.size(); ++i) {
    const Qt::CheckState s = Check[i]->checkState();
    form.checks[i] = s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0;
  }
  form.lengthText = txtFields0->text().toStdString();
  return form;
}

void GenSabit::Form_Load() {
  // The working directory belongs to the whole process: relative paths used anywhere in the
  // program resolve against programFolder after this.
  QDir::setCurrent(QString::fromStdString(state_.programFolder.string()));
  ShowBoxes(app::ReadSettingsFormState(state_.programFolder));
  app::ApplySettingsFormState(BoxesState(), state_.settings);
}

void GenSabit::Command1_Click() {
  try {
    app::SaveSettings(state_.programFolder, BoxesState(), state_.settings);
  } catch (const std::exception& error) {
    // Nothing was saved: the form stays open with the user's edits.
    prompts_.Message(this, QString::fromStdString(text::ExceptionReason(error)));
    return;
  }
  close();
}
