// Ana: the exam chooser Frame13, the choice of an exam and the deletion of one.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolBar>

#include "app/exam_context.h"
#include "app/exam_deletion.h"
#include "app/exam_list.h"
#include "app/forms/ana.h"
#include "app/forms/form_units.h"

using forms::PlaceTwips;
using forms::Px;

namespace {

// Lets the user pick the current exam from the panel Frame13, or delete an exam by typing its
// number. The panel is built once and hidden; FillExamList refills and shows it for the current
// mode, after a menu click, a change of order or a deletion. Command44_Click then passes the
// chosen row to AcceptExamChoice, which works on the shared state. The list order also lives in
// that state, so it survives closing the panel.
QPushButton* ChooserButton(QWidget* panel, const char* name, const QString& caption, int left,
                           int top, int width) {
  auto* button = new QPushButton(caption, panel);
  button->setObjectName(name);
  PlaceTwips(button, left, top, width, 495);
  return button;
}

}  // namespace

void Ana::BuildExamChooser() {
  Frame13 = new QGroupBox(QStringLiteral("Sınav Numarası"), central_);
  Frame13->setObjectName("Frame13");
  Frame13->resize(Px(5295), Px(2655));
  forms::SetBackground(Frame13, forms::FacultyColour());
  Command34 = ChooserButton(Frame13, "Command34", QStringLiteral("Açıklamaya Göre"), 840, 480, 2055);
  Command38 = ChooserButton(Frame13, "Command38", QStringLiteral("Tarihe Göre"), 3000, 480, 2055);
  Combo12 = new QComboBox(Frame13);
  Combo12->setObjectName("Combo12");
  // Not editable, so a choice is always a row of the list and its index can stand for it.
  Combo12->setEditable(false);
  PlaceTwips(Combo12, 840, 1320, 4215, 345);
  QFont font(QStringLiteral("Courier New"));
  font.setPointSize(9);
  // The hint asks for another fixed-width font where Courier New is missing, so characters still
  // line up from row to row.
  font.setStyleHint(QFont::Monospace);
  Combo12->setFont(font);
  Command45 = ChooserButton(Frame13, "Command45", QStringLiteral("İptal"), 840, 1960, 1095);
  Command44 = ChooserButton(Frame13, "Command44", QStringLiteral("Tamam"), 3960, 1960, 1095);
  Command44->setDefault(true);
  connect(Command34, &QPushButton::clicked, this, [this] { Command34_Click(); });
  connect(Command38, &QPushButton::clicked, this, [this] { Command38_Click(); });
  connect(Command45, &QPushButton::clicked, this, [this] { Command45_Click(); });
  connect(Command44, &QPushButton::clicked, this, [this] { Command44_Click(); });
  Frame13->hide();
}

void Ana::FillExamList() {
  Toolbar1->repaint();
  Combo12->clear();
  // Row 0 is the new-exam entry, so the listed exams start at row 1. With three exams the rows run
  // from 0 to 3, and choosing the last one passes 3 to AcceptExamChoice.
  Combo12->addItem(QString::fromUtf8(app::kNewExamItem));
  const app::Mode mode = CurrentMode();
  if (mode == app::Mode::Faculty) {
    // The button of the order in use is disabled and the other one enabled: -1 enables Command38,
    // 0 enables Command34. Vocational mode leaves both as they were.
    const bool byDescription = state.examListOrder != 0;
    Command38->setEnabled(byDescription);
    Command34->setEnabled(!byDescription);
  }
  for (const std::string& item : app::ExamListItems(state, mode))
    Combo12->addItem(QString::fromStdString(item));
  forms::SetBackground(Frame13, ModeColour(mode));
  PlaceOnWindow(Frame13, 60, 840);
  // Adding items to an empty box selects the first one; -1 undoes that, so confirming without a
  // choice is not taken for a new exam.
  Combo12->setCurrentIndex(-1);
  Frame13->show();
  Frame13->raise();
  Combo12->setFocus();
}

void Ana::sinavdegis_Click() { FillExamList(); }

void Ana::Command34_Click() {
  state.examListOrder = -1;
  FillExamList();
}

void Ana::Command38_Click() {
  state.examListOrder = 0;
  FillExamList();
}

void Ana::Command45_Click() { Frame13->hide(); }

void Ana::Command44_Click() {
  Frame13->hide();
  const int index = Combo12->currentIndex();
  // An index of -1 means that nothing is selected and is passed on as no value.
  const app::ChoiceResult result = app::AcceptExamChoice(
      state, CurrentMode(), index < 0 ? std::nullopt : std::optional<int>(index));
  if (result.outcome == app::ChoiceOutcome::Refused) {
    ShowMessage(QString::fromStdString(result.message));
    return;
  }
  // Outcomes other than Refused and Accepted end silently, with caption and sort boxes untouched.
  if (result.outcome != app::ChoiceOutcome::Accepted) return;
  UpdateWindowCaption();
  // These texts must match items in BuildReportPanels exactly, because a box that is not editable
  // ignores an unknown text. Both boxes are set whatever the mode.
  Combo2->setCurrentText(QStringLiteral("Toplam Puan"));
  Combo6->setCurrentText(QStringLiteral("Adı Soyadı"));
}

void Ana::sinavsil_Click() {
  LockMainMenus();
  const std::optional<QString> typed =
      prompts.Input(this, QStringLiteral("Silinecek sınav numarasını giriniz"));
  // Cancelling the prompt and confirming an empty one are treated alike: nothing is deleted.
  if (!typed || typed->isEmpty()) {
    UnlockMainMenus();
    return;
  }
  const app::DeletionResult result = app::DeleteExam(state, CurrentMode(), typed->toStdString());
  switch (result.outcome) {
    case app::DeletionOutcome::RefusedCurrent:
    case app::DeletionOutcome::InvalidNumber:
    case app::DeletionOutcome::Failed:
      ShowMessage(QString::fromStdString(result.message));
      break;
    case app::DeletionOutcome::Deleted:
      // A shown list must not offer the exam that is gone.
      if (!Frame13->isHidden()) FillExamList();
      break;
    case app::DeletionOutcome::Empty:
    case app::DeletionOutcome::NothingFound:
      break;
  }
  UnlockMainMenus();
}
