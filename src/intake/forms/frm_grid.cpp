/*
 * Lets the user pick one sheet from a modal grid that fills the screen. The constructor builds the
 * widgets and Form_Load copies the table into a model as text; from then on only row numbers
 * matter. Form_Activate selects the row the caller passed in state_.recordPosition, and done()
 * stores the final row there before the dialog ends. The navigation buttons go through GoTo, while
 * clicks in the grid arrive by the selection signal; both end in datPrimaryRS_Reposition, which
 * updates the caption and removes the wait cursor.
 */
#include "intake/forms/frm_grid.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "app/forms/form_units.h"
#include "data/database.h"
#include "data/names.h"
#include "intake/reader_file.h"

namespace intake::forms {
namespace {

// Both heights are in pixels, and Form_Resize subtracts them from the window height. The buttons
// inside are sized from them: 32 - 8 and 26 - 2 both give 24.
constexpr int kButtonStripHeight = 32;
constexpr int kNavigationHeight = 26;

}  // namespace

// Each column is looked up on its own in Form_Load, so a field may appear twice, as E_DERNO does
// here.
FrmGrid::Config FrmGrid::Faculty() {
  return {QStringLiteral("FrmGrid"),
          "sinav.mdb",
          QColor(128, 128, 128),
          {{QStringLiteral("Dersane No"), QStringLiteral("E_DERNO")},
           {QStringLiteral("Ad Soyad"), QStringLiteral("E_Adi")},
           {QStringLiteral("Grup"), QStringLiteral("E_Grno")},
           {QStringLiteral("No"), QStringLiteral("E_DERNO")},
           {QStringLiteral("Kitap"), QStringLiteral("E_KT")},
           {QStringLiteral("Sözel"), QStringLiteral("E_CEVSOS")},
           {QStringLiteral("Sayisal"), QStringLiteral("E_CEVFEN")}}};
}

// The last column has neither caption nor field. Form_Load finds no position for it and fills it
// with empty cells.
FrmGrid::Config FrmGrid::Vocational() {
  return {QStringLiteral("FrmGridD"),
          "dbs.mdb",
          QColor(0, 192, 192),
          {{QStringLiteral("Ad Soyad"), QStringLiteral("E_ADI")},
           {QStringLiteral("Grup"), QStringLiteral("E_GRNO")},
           {QStringLiteral("No"), QStringLiteral("E_DERNO")},
           {QStringLiteral("Kit"), QStringLiteral("E_KT")},
           {QStringLiteral("Test"), QStringLiteral("E_CEVSOS")},
           {QString(), QString()}}};
}

FrmGrid::FrmGrid(QWidget* owner, app::AppState& state, ::forms::Prompts& prompts, Config config)
    : QDialog(owner), state_(state), prompts_(prompts), config_(std::move(config)) {
  setObjectName(config_.objectName);
  setWindowTitle(QStringLiteral("Son Kontrol"));
  setModal(true);
  ::forms::SetFormFont(this);
  ::forms::SetBackground(this, config_.colour);

  model = new QStandardItemModel(this);
  grdDataGrid = new QTableView(this);
  grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
  grdDataGrid->setModel(model);
  grdDataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdDataGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  grdDataGrid->horizontalHeader()->setVisible(true);
  grdDataGrid->verticalHeader()->setVisible(true);  // the row selector
  grdDataGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grdDataGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grdDataGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(grdDataGrid, &QTableView::doubleClicked, this, [this] { grdDataGrid_DblClick(); });

  picButtons = new QWidget(this);
  picButtons->setObjectName(QStringLiteral("picButtons"));
  ::forms::SetBackground(picButtons, config_.colour);
  cmdClose = new QPushButton(QStringLiteral("&Seç"), picButtons);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(8.25);
  cmdClose->setFont(arial);
  cmdClose->setGeometry(4, 4, 90, kButtonStripHeight - 8);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

  datPrimaryRS = new QWidget(this);
  datPrimaryRS->setObjectName(QStringLiteral("datPrimaryRS"));
  // The buttons differ only in caption, position and the move they call, which is passed as a
  // member pointer. An x of 0 for the next and last buttons is provisional; Form_Resize moves
  // them.
  auto makeButton = [this](const char* name, const char* text, void (FrmGrid::*move)(), int x) {
    auto* button = new QToolButton(datPrimaryRS);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(text));
    button->setGeometry(x, 1, 28, kNavigationHeight - 2);
    connect(button, &QToolButton::clicked, this, [this, move] { (this->*move)(); });
    return button;
  };
  firstButton = makeButton("firstButton", "|◀", &FrmGrid::MoveFirst, 0);
  previousButton = makeButton("previousButton", "◀", &FrmGrid::MovePrevious, 28);
  datPrimaryRSCaption = new QLabel(QStringLiteral(" "), datPrimaryRS);
  datPrimaryRSCaption->setObjectName(QStringLiteral("datPrimaryRSCaption"));
  nextButton = makeButton("nextButton", "▶", &FrmGrid::MoveNext, 0);
  lastButton = makeButton("lastButton", "▶|", &FrmGrid::MoveLast, 0);
  Form_Load();
  // Connected after setModel, which gives the view a new selection model, and after Form_Load, so
  // that filling the grid does not trigger the caption update.
  connect(grdDataGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { datPrimaryRS_Reposition(); });
}

void FrmGrid::Form_Load() {
  QDir::setCurrent(QString::fromStdString(state_.programFolder.string()));
  // Also sized to the screen: without a window manager the maximised state alone does nothing.
  if (const QScreen* shown = screen()) setGeometry(shown->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
  QStringList captions;
  for (const Column& column : config_.columns) captions << column.caption;
  model->setColumnCount(static_cast<int>(config_.columns.size()));
  model->setHorizontalHeaderLabels(captions);
  try {
    // The database and the recordset are local to this block; the grid works only on the copied
    // text afterwards and does not follow later changes to the table.
    data::Database db = data::Database::Open(state_.programFolder / config_.database);
    data::Recordset rows = db.OpenTable(kSheetTable);
    std::vector<int> positions;
    for (const Column& column : config_.columns) {
      // Stays -1 when the column has no field or the table lacks it. The column then shows blanks
      // instead of failing the whole load.
      int position = -1;
      for (int i = 0; !column.field.isEmpty() && i < rows.FieldCount(); ++i)
        if (data::NamesEqual(rows.FieldName(i), column.field.toStdString())) position = i;
      positions.push_back(position);
    }
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
      QList<QStandardItem*> items;
      for (int position : positions)
        items << new QStandardItem(position < 0 ? QString() : QString::fromStdString(rows.Field(position).AsText()));
      model->appendRow(items);
    }
  } catch (const std::exception& error) {
    // Rows appended before the failure stay in the grid. The message appears while the dialog is
    // still being constructed, and the dialog opens afterwards all the same.
    datPrimaryRS_Error(QString::fromUtf8(error.what()));
  }
}

void FrmGrid::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first showing selects the caller's row; a later show event must not throw away the
  // user's choice.
  if (!activated_) {
    activated_ = true;
    Form_Activate();
  }
}

void FrmGrid::Form_Activate() {
  const long wanted = state_.recordPosition.value_or(0);
  if (model->rowCount() == 0) return;
  // With 5 rows, a wanted row of 3 is selected as it is, while 7 or -1 falls back to row 0. An
  // empty grid never gets here and keeps no current row.
  GoTo(wanted >= 0 && wanted < model->rowCount() ? static_cast<int>(wanted) : 0);
}

int FrmGrid::CurrentRow() const {
  const QModelIndex current = grdDataGrid->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void FrmGrid::GoTo(int row) {
  if (row < 0 || row >= model->rowCount()) return;
  // Sets the wait cursor, so it must follow the range check: a rejected row would otherwise leave
  // that cursor on.
  datPrimaryRS_Validate();
  // Keeps the current column. Without a current cell the column is -1, which becomes 0.
  const int column = std::max(0, grdDataGrid->currentIndex().column());
  grdDataGrid->setCurrentIndex(model->index(row, column));
  grdDataGrid->scrollTo(model->index(row, column));
  // Needed although the selection signal calls it too: when the row is already current no signal
  // is sent, and the wait cursor would stay.
  datPrimaryRS_Reposition();
}

void FrmGrid::MoveFirst() { GoTo(0); }
void FrmGrid::MovePrevious() { GoTo(std::max(0, CurrentRow() - 1)); }
// Without a current row, -1 + 1 selects row 0. In an empty grid the result is -1, which GoTo
// ignores.
void FrmGrid::MoveNext() { GoTo(std::min(model->rowCount() - 1, CurrentRow() + 1)); }
void FrmGrid::MoveLast() { GoTo(model->rowCount() - 1); }

void FrmGrid::datPrimaryRS_Validate() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void FrmGrid::datPrimaryRS_Reposition() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  const int row = CurrentRow();
  // Rows count from 0 and the caption from 1, so row 4 reads "Record: 5". Without a current row
  // the old caption stays.
  if (row >= 0) datPrimaryRSCaption->setText(QStringLiteral("Record: %1").arg(row + 1));
}

void FrmGrid::datPrimaryRS_Error(const QString&) {
  // The view's own report is not shown.
  prompts_.Message(this, kViewErrorMessage, ::forms::kProgramTitle, ::forms::Icon::None);
}

void FrmGrid::cmdClose_Click() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  // Leads to done(), which stores the row. Closing with Esc stores it as well, so the dialog
  // result does not tell a choice from a cancel.
  accept();
}

void FrmGrid::grdDataGrid_DblClick() { cmdClose_Click(); }

void FrmGrid::Form_Unload() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  // Stores the row counted from 0, or -1 if nothing is selected.
  state_.recordPosition = CurrentRow();
}

void FrmGrid::done(int result) {
  // Every way of closing, the close box and Esc included.
  if (!unloaded_) {
    // The row is stored once, and before QDialog::done, so it is in place when exec() returns to
    // the caller.
    unloaded_ = true;
    Form_Unload();
  }
  QDialog::done(result);
}

void FrmGrid::Form_Resize() {
  const int w = width(), h = height();
  // The button strip sits directly under the grid and the navigation bar at the bottom edge; the
  // Px(30) remains as a gap between them.
  const int gridHeight = h - kNavigationHeight - kButtonStripHeight - ::forms::Px(30);
  if (gridHeight <= 0) return;  // a window too small
  grdDataGrid->setGeometry(0, 0, w, gridHeight);
  picButtons->setGeometry(0, gridHeight, w, kButtonStripHeight);
  datPrimaryRS->setGeometry(0, h - kNavigationHeight, w, kNavigationHeight);
  // Four buttons of 28 pixels leave the rest to the caption. At a width of 1000 it gets 888 and
  // runs from 56 to 944, with the next button at 944 and the last at 972, ending at 1000.
  const int captionWidth = std::max(40, w - 4 * 28);
  datPrimaryRSCaption->setGeometry(56, 0, captionWidth, kNavigationHeight);
  nextButton->move(56 + captionWidth, 1);
  lastButton->move(84 + captionWidth, 1);
}

void FrmGrid::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Form_Resize();
}

}  // namespace intake::forms
