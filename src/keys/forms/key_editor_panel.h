#pragma once
// What the two answer-key panels of the main window share: the rows of the mode's key under
// their rulers, the booklet chooser, the save and exit buttons, the warning and the legend. The
// panel works on the exam's row of the mode's Cevap through the engine (keys/key_row.h).
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "app/app_state.h"

class Ana;

namespace keysforms {

inline constexpr const char* kBookletWarning =
    "KİTAPÇIK TÜRÜNÜ DEĞİŞTİRMEDEN ÖNCE KAYDET TUŞUNA BASMAYI UNUTMAYIN.";

struct KeyPanelNames {
  const char* panel;
  std::vector<int> rowIndexes;  // txtFields indexes in question order
  const char* chooser;
  const char* saveButton;
  const char* exitButton;
};

class KeyEditorPanel : public QFrame {
  Q_OBJECT
 public:
  KeyEditorPanel(Ana& ana, app::Mode mode, const KeyPanelNames& names);

  // The mode's branch of "&Cevap Anahtarları" (the menus are locked already): the panel at
  // (0, 840) twips, the exam's row added when missing, booklet "A" chosen and loaded.
  void Open();
  // The chosen booklet's stored key into the rows; without the exam's row they keep their text.
  void LoadChosenBooklet();
  // The rows as the chosen booklet's key; a failed store shows the layer's message.
  void SaveChosenBooklet();
  // Hides the panel and unlocks the menus; nothing is stored.
  void Exit();

  // The row boxes in question order (1-50 first).
  std::vector<QLineEdit*> rows;
  QComboBox* chooser;
  QPushButton* saveButton;
  QPushButton* exitButton;
  QLabel* warning;

 protected:
  std::vector<std::string> RowTexts() const;
  // The chosen booklet 1..5 (1 when nothing is chosen).
  int ChosenBooklet() const;
  Ana& ana_;
  const app::Mode mode_;

 private:
  void AddLegend(int left, int top);
};

}  // namespace keysforms
