#pragma once
// frmDBSPuan "DBS Soru No ve Puan Girişi": the per-question point table of the current faculty
// exam over PuanTablo of dbs.mdb, on a handle of its own while shown. Modal, owned by the
// constants editor; closed through its window frame.
#include <QDialog>
#include <QPointer>
#include <array>

#include "app/app_state.h"
#include "app/forms/prompts.h"
#include "data/database.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace keysforms {

class QuestionPointModel;

inline const QString kPointTableCaption = QStringLiteral("DBS Soru No ve Puan Girişi");

class frmDBSPuan : public QDialog {
  Q_OBJECT
 public:
  frmDBSPuan(app::AppState& state, forms::Prompts& prompts, QWidget* owner);
  ~frmDBSPuan() override;

  // Opens its handle on dbs.mdb and shows the exam's rows in the numeric order of A.
  void Form_Load();
  // Orders the rows by the number in column "A" (0) to "E" (4) and re-reads them.
  void Image1_Click(int index);
  // Numbers the questions of booklets B to E from the exam's booklet layout, then re-reads the
  // rows in the order of A. Missing constants: their message, nothing written.
  void Command16_Click();
  // Stores a point still being typed and lets the handle go.
  void Form_Unload();

  std::array<QToolButton*, 5> Image1{};
  QPushButton* Command16;
  QTableView* DBGrid1;
  QuestionPointModel* model = nullptr;

 protected:
  void done(int result) override;

 private:
  void TellFailure();
  app::AppState& state_;
  forms::Prompts& prompts_;
  data::Database dbsDb_;
  QPointer<QLineEdit> pointEditor_;
  bool unloaded_ = false;
};

// "Tablo" of the constants editor: adds the point rows the current faculty exam lacks (on a
// handle of its own, let go at the end), then shows frmDBSPuan modally, owned by `editor`. A
// failed seeding shows its message and the table does not open.
void ShowQuestionPointTable(app::AppState& state, forms::Prompts& prompts, QWidget* editor);

}  // namespace keysforms
