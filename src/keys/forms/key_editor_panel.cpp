/*
 * Lays out a panel that edits one booklet's key at a time and moves text between the row boxes and
 * the stored key. Open makes sure the exam's row exists, then chooses the first booklet and loads
 * it. Choosing a booklet overwrites the boxes without storing what they held, so a save has to
 * come before the change. Opening, loading and saving each catch data::DbError and show its
 * message on the main window.
 */
#include "keys/forms/key_editor_panel.h"

#include <QGridLayout>

#include "app/forms/ana.h"
#include "app/forms/box_text.h"
#include "app/forms/form_units.h"
#include "keys/answer_key_string.h"
#include "keys/forms/key_rows.h"
#include "keys/key_row.h"

namespace keysforms {
namespace {

constexpr int kPanelWidthTwips = 11205;
constexpr int kPanelHeightTwips = 6600;
constexpr int kRowsLeft = 12;
constexpr int kRowsTop = 40;

}  // namespace

KeyEditorPanel::KeyEditorPanel(Ana& ana, app::Mode mode, const KeyPanelNames& names)
    : QFrame(ana.centralWidget()), ana_(ana), mode_(mode) {
  setObjectName(names.panel);
  setFrameShape(QFrame::Box);
  forms::SetBackground(this, mode == app::Mode::Faculty ? forms::FacultyColour() : forms::VocationalColour());
  resize(forms::Px(kPanelWidthTwips), forms::Px(kPanelHeightTwips));

  auto* chooserLabel = new QLabel(QStringLiteral("Kitapçık Türü"), this);
  chooserLabel->move(kRowsLeft, 12);
  chooser = new QComboBox(this);
  chooser->setObjectName(names.chooser);
  for (const char* letter : keys::kBookletLetters) chooser->addItem(QString::fromUtf8(letter));
  chooser->setGeometry(kRowsLeft + 90, 8, 50, 24);
  // Choosing the booklet shown again reloads it too.
  connect(chooser, &QComboBox::activated, this, [this] { LoadChosenBooklet(); });

  int top = kRowsTop;
  // The box is named by rowIndexes[k] but kept at position k, so rows stays in question order:
  // with {0, 2, 1, 3, 4}, rows[1] is "txtFields(2)" and holds questions 51 to 100.
  for (std::size_t k = 0; k < names.rowIndexes.size(); ++k) {
    rows.push_back(AddKeyRow(ana, this, QStringLiteral("txtFields(%1)").arg(names.rowIndexes[k]),
                             KeyTensLine(mode == app::Mode::Faculty, static_cast<int>(k)), kRowsLeft, top));
    top += KeyRowHeight();
  }

  saveButton = new QPushButton(QStringLiteral("Kay&det"), this);
  saveButton->setObjectName(names.saveButton);
  saveButton->setGeometry(kRowsLeft, top + 8, 100, 30);
  connect(saveButton, &QPushButton::clicked, this, [this] { SaveChosenBooklet(); });
  exitButton = new QPushButton(QStringLiteral("Çı&kış"), this);
  exitButton->setObjectName(names.exitButton);
  exitButton->setGeometry(kRowsLeft + 110, top + 8, 100, 30);
  connect(exitButton, &QPushButton::clicked, this, [this] { Exit(); });

  warning = new QLabel(QString::fromUtf8(kBookletWarning), this);
  QFont bold = warning->font();
  bold.setBold(true);
  bold.setPointSize(12);
  warning->setFont(bold);
  warning->setAlignment(Qt::AlignCenter);
  // height() and width() are those set by resize() above, so the resize has to come first.
  warning->setGeometry(0, height() - 40, width(), 30);

  // Needs at least one row, so names.rowIndexes must not be empty.
  AddLegend(rows.front()->geometry().right() + 24, kRowsTop);
  // Without an explicit hide the panel would appear together with the main window; Open shows it.
  hide();
}

void KeyEditorPanel::AddLegend(int left, int top) {
  auto* legend = new QWidget(this);
  legend->setObjectName("legend");
  auto* grid = new QGridLayout(legend);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(1);
  auto* heading = new QLabel(QString::fromUtf8(keys::kKeyLegendHeading), legend);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  // The heading spans both columns of grid row 0, so the entries start at row 1.
  grid->addWidget(heading, 0, 0, 1, 2);
  int line = 1;
  for (const keys::KeyLegendLine& entry : keys::kKeyLegend) {
    grid->addWidget(new QLabel(QString::fromUtf8(entry.character), legend), line, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(entry.meaning), legend), line, 1);
    ++line;
  }
  legend->move(left, top);
  // The panel has no layout that would size the legend, so it takes its size from its own grid.
  legend->adjustSize();
}

// One text per box in the order of rows, empty boxes included, so a text's position tells which
// questions it covers.
std::vector<std::string> KeyEditorPanel::RowTexts() const {
  std::vector<std::string> texts;
  for (const QLineEdit* row : rows) texts.push_back(row->text().toStdString());
  return texts;
}

// The combo index is 0-based and -1 when nothing is chosen: index 2 gives booklet 3.
int KeyEditorPanel::ChosenBooklet() const { return chooser->currentIndex() < 0 ? 1 : chooser->currentIndex() + 1; }

void KeyEditorPanel::Open() {
  // Places on the main window count from the top of its client area, the toolbar included.
  move(0, forms::Px(840) - forms::Px(660));
  show();
  raise();
  // A failure is told but does not end the opening: the panel stays up and the load below is still
  // tried.
  try {
    keys::EnsureKeyRow(ana_.state, mode_);
  } catch (const data::DbError& error) {
    ana_.ShowMessage(QString::fromUtf8(error.what()));
  }
  // Setting the index from code does not emit activated, so the load has to be called explicitly.
  chooser->setCurrentIndex(0);
  LoadChosenBooklet();
}

void KeyEditorPanel::LoadChosenBooklet() {
  try {
    std::optional<std::vector<std::string>> stored = keys::LoadBookletKeyRows(ana_.state, mode_, ChosenBooklet());
    if (!stored) return;
    // Reads one stored text per box, so the engine must return at least as many rows as the panel
    // has.
    for (std::size_t k = 0; k < rows.size(); ++k) forms::WriteBoxText(rows[k], QString::fromStdString((*stored)[k]));
  } catch (const data::DbError& error) {
    ana_.ShowMessage(QString::fromUtf8(error.what()));
  }
}

// The booklet is the one the chooser shows now, whichever key was loaded into the boxes before.
void KeyEditorPanel::SaveChosenBooklet() {
  try {
    keys::StoreBookletKey(ana_.state, mode_, ChosenBooklet(), RowTexts());
  } catch (const data::DbError& error) {
    ana_.ShowMessage(QString::fromUtf8(error.what()));
  }
}

// The menus are locked while the panel is open; hiding it without the unlock would leave them
// locked.
void KeyEditorPanel::Exit() {
  hide();
  ana_.UnlockMainMenus();
}

}  // namespace keysforms
