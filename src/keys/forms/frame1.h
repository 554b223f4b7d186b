#pragma once
// Frame1: the faculty answer-key panel of the main window. Five rows of 50 for the keys of
// booklets A to E of the current faculty exam in Cevap of sinav.mdb, and Command16, which takes
// the rows as booklet A and derives B to E from the exam's booklet layout.
#include "keys/forms/key_editor_panel.h"

namespace keysforms {

class Frame1 : public KeyEditorPanel {
  Q_OBJECT
 public:
  explicit Frame1(Ana& ana);

  void Combo1_Click() { LoadChosenBooklet(); }
  void Command1_Click() { SaveChosenBooklet(); }
  void Command2_Click() { Exit(); }
  // The rows as booklet A whatever Combo1 shows; all five keys stored in one update. The
  // missing constants and an over-long derived key are told and store nothing.
  void Command16_Click();

  // txtFields(0), (2), (1), (3), (4) top to bottom.
  QLineEdit* txtFields(int index) const;
  QComboBox* Combo1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command16;
  QLabel* Label10;
};

}  // namespace keysforms
