/*
 * Shows the current exam's question points in a grid where a point can be typed. The constructor
 * builds the widgets, then Form_Load opens the database and attaches the model; while the model is
 * null the buttons do nothing. Every way of closing ends in Form_Unload, which stores a half-typed
 * point before it drops the model and the handle. ShowQuestionPointTable is the entry point and
 * seeds the rows before the form reads them.
 */
#include "keys/forms/frm_dbs_puan.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include "app/forms/form_units.h"
#include "app/forms/wrapping_button.h"
#include "keys/answer_key_string.h"
#include "keys/forms/question_point_model.h"
#include "keys/question_points.h"

namespace keysforms {
namespace {

using forms::Px;

// The booklet letter on a small card, drawn here in place of a stored picture.
QIcon BookletPicture(const QString& letter) {
  QPixmap picture(Px(495), Px(495));
  picture.fill(QColor(255, 255, 192));
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::darkBlue, 2));
  // A 2-pixel pen straddles the rectangle's line; the inset keeps the whole frame inside the
  // picture.
  painter.drawRect(picture.rect().adjusted(1, 1, -2, -2));
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSize(14);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, letter);
  return QIcon(picture);
}

// The "Puan" cell typed in a box of at most 4 characters; the form keeps the open box to store it
// when the form closes.
class PointDelegate : public QStyledItemDelegate {
 public:
  PointDelegate(QPointer<QLineEdit>& open, QObject* parent) : QStyledItemDelegate(parent), open_(open) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* box = new QLineEdit(parent);
    box->setMaxLength(kPointMaxLength);
    // The QPointer turns null once the view has deleted the box, so the form finds a box here only
    // while one exists.
    open_ = box;
    return box;
  }

 private:
  // A reference to the form's own pointer: a copy would not let the form see the box.
  QPointer<QLineEdit>& open_;
};

}  // namespace

frmDBSPuan::frmDBSPuan(app::AppState& state, forms::Prompts& prompts, QWidget* owner)
    : QDialog(owner), state_(state), prompts_(prompts) {
  setObjectName("frmDBSPuan");
  forms::SetFormFont(this);
  setWindowTitle(kPointTableCaption);
  setModal(true);
  resize(Px(9600), Px(7800));

  for (int k = 0; k < 5; ++k) {
    const QString letter = QString::fromUtf8(keys::kBookletLetters[static_cast<std::size_t>(k)]);
    Image1[static_cast<std::size_t>(k)] = new QToolButton(this);
    QToolButton* image = Image1[static_cast<std::size_t>(k)];
    image->setObjectName(QStringLiteral("Image1(%1)").arg(k));
    image->setIcon(BookletPicture(letter));
    image->setIconSize(QSize(Px(495), Px(495)));
    image->setAutoRaise(true);
    image->setToolTip(letter);
    // Buttons stand 600 twips apart and are 555 wide: the last (k = 4) runs from 2520 to 3075,
    // clear of Command16 at 3240.
    forms::PlaceTwips(image, 120 + k * 600, 120, 555, 555);
    connect(image, &QToolButton::clicked, this, [this, k] { Image1_Click(k); });
  }
  Command16 = new forms::WrappingButton(
      QStringLiteral("Sabitlere göre BCDE kitapçıklarının soru numaralarını otomatik yaz"), this);
  Command16->setObjectName("Command16");
  forms::PlaceTwips(Command16, 3240, 120, 4200, 555);
  connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });

  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName("DBGrid1");
  forms::PlaceTwips(DBGrid1, 120, 840, 9360, 6840);
  // A view does not take ownership of its delegate, so DBGrid1 is also given as its parent.
  DBGrid1->setItemDelegateForColumn(kPointColumn, new PointDelegate(pointEditor_, DBGrid1));
  // Merely moving to a cell opens its editor, but only where the model's flags allow editing,
  // which is the "Puan" column.
  DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  DBGrid1->verticalHeader()->setDefaultSectionSize(Px(255));
  Form_Load();
}

frmDBSPuan::~frmDBSPuan() { Form_Unload(); }

// When the open fails, model stays null and the form still comes up, with an empty grid.
void frmDBSPuan::Form_Load() {
  try {
    dbsDb_ = data::Database::Open(state_.programFolder / "dbs.mdb");
  } catch (const data::DbError& error) {
    prompts_.Message(this, QString::fromUtf8(error.what()));
    return;
  }
  model = new QuestionPointModel(dbsDb_, state_.context.currentExamNo, this);
  DBGrid1->setModel(model);
  model->ReadOrderedBy(0);
  // kPointColumn - 1 is the column without a field, so it gets only a narrow strip.
  for (int c = 0; c < model->columnCount(); ++c) DBGrid1->setColumnWidth(c, c == kPointColumn - 1 ? Px(300) : Px(1080));
  TellFailure();
}

// Called after each read; a read that succeeds leaves LastError empty, so nothing is shown.
void frmDBSPuan::TellFailure() {
  if (model && !model->LastError().empty()) prompts_.Message(this, QString::fromStdString(model->LastError()));
}

void frmDBSPuan::Image1_Click(int index) {
  if (!model || index < 0 || index > 4) return;
  model->ReadOrderedBy(index);
  TellFailure();
}

void frmDBSPuan::Command16_Click() {
  if (!model) return;
  keys::NumberingResult result =
      keys::NumberQuestionPointTable(state_.programFolder / "sinav.mdb", dbsDb_, state_.context.currentExamNo);
  // The engine separates message lines with '\r'; the prompt gets '\n' instead.
  if (!result.written) {
    prompts_.Message(this, QString::fromStdString(result.message).replace(QChar('\r'), QChar('\n')));
    return;
  }
  // The numbers were written through dbsDb_ and not through the model, whose cached texts would
  // stay old without this read.
  model->ReadOrderedBy(0);
  TellFailure();
}

// Reached from both done() and the destructor; the flag makes the second call do nothing.
void frmDBSPuan::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // A point still being typed is stored as when its cell is left.
  if (pointEditor_ && model) {
    const QModelIndex current = DBGrid1->currentIndex();
    if (current.isValid() && current.column() == kPointColumn) model->setData(current, pointEditor_->text(), Qt::EditRole);
  }
  // The order matters: the view lets go of the model first, then the model goes with its recordset
  // and its reference to dbsDb_, and only then is the handle closed.
  DBGrid1->setModel(nullptr);
  delete model;
  model = nullptr;
  dbsDb_.Close();
}

// Unloads before the dialog ends, while the grid and an open box are still there to be read.
void frmDBSPuan::done(int result) {
  Form_Unload();
  QDialog::done(result);
}

void ShowQuestionPointTable(app::AppState& state, forms::Prompts& prompts, QWidget* editor) {
  try {
    // This handle ends with the try block, before the form opens its own.
    data::Database dbsDb = data::Database::Open(state.programFolder / "dbs.mdb");
    keys::SeedQuestionPointRows(dbsDb, state.context.currentExamNo);
  } catch (const data::DbError& error) {
    prompts.Message(editor, QString::fromUtf8(error.what()));
    return;
  }
  frmDBSPuan table(state, prompts, editor);
  table.exec();
}

}  // namespace keysforms
