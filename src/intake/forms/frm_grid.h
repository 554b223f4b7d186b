#pragma once
// FrmGrid and FrmGridD, "Son Kontrol": the whole sheet table of a mode's database as a read-only
// grid, to pick the sheet to work on. One class, two configurations. The picked row travels
// through AppState::recordPosition: read when the picker is shown, written whenever it closes.
//
// The view reads the table once, through a database handle of its own, when the form loads.
#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/forms/prompts.h"

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class QStandardItemModel;

namespace intake::forms {

inline const QString kViewErrorMessage = QStringLiteral("Bu sınav değerlendirilmemiş");

class FrmGrid : public QDialog {
  Q_OBJECT
 public:
  struct Column {
    QString caption;
    QString field;  // "" for a column that shows no field
  };
  struct Config {
    QString objectName;
    std::string database;  // file name in the program folder
    QColor colour;
    std::vector<Column> columns;
  };
  static Config Faculty();     // FrmGrid over sinav.mdb
  static Config Vocational();  // FrmGridD over dbs.mdb

  FrmGrid(QWidget* owner, app::AppState& state, ::forms::Prompts& prompts, Config config);

  void Form_Load();
  void Form_Activate();
  void cmdClose_Click();
  void grdDataGrid_DblClick();
  void Form_Unload();
  void Form_Resize();
  void datPrimaryRS_Validate();
  void datPrimaryRS_Reposition();
  void datPrimaryRS_Error(const QString& reason);

  // The navigation bar's moves.
  void MoveFirst();
  void MovePrevious();
  void MoveNext();
  void MoveLast();
  int CurrentRow() const;  // -1 without a current row

  QTableView* grdDataGrid;
  QStandardItemModel* model;
  QWidget* picButtons;
  QPushButton* cmdClose;
  QWidget* datPrimaryRS;
  QLabel* datPrimaryRSCaption;
  QToolButton *firstButton, *previousButton, *nextButton, *lastButton;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void GoTo(int row);

  app::AppState& state_;
  ::forms::Prompts& prompts_;
  Config config_;
  bool activated_ = false;
  bool unloaded_ = false;
};

}  // namespace intake::forms
