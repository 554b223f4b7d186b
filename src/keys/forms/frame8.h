#pragma once
// Frame8: the vocational answer-key panel of the main window. Two rows of 50 for the keys of
// booklets A to E of the current vocational exam in Cevap of dbs.mdb.
#include "keys/forms/key_editor_panel.h"

namespace keysforms {

class Frame8 : public KeyEditorPanel {
  Q_OBJECT
 public:
  explicit Frame8(Ana& ana);

  void Combo5_Click() { LoadChosenBooklet(); }
  void Command18_Click() { SaveChosenBooklet(); }
  void Command19_Click() { Exit(); }

  // txtFields(10) "Test" (questions 1-50) and txtFields(11) (51-100).
  QLineEdit* txtFields(int index) const;
  QComboBox* Combo5;
  QPushButton* Command18;
  QPushButton* Command19;
};

}  // namespace keysforms
