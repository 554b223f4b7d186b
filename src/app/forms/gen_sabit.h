#pragma once
// GenSabit "Genel Sabitler": the twelve general settings of sinav.ini, shown and saved. Modeless
// and without owner; the file and its rules belong to app/settings_file.
#include <QWidget>
#include <array>

#include "app/app_state.h"
#include "app/forms/prompts.h"
#include "app/settings_file.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class GenSabit : public QWidget {
  Q_OBJECT
 public:
  GenSabit(app::AppState& state, forms::Prompts& prompts);

  void Form_Load();
  void Command1_Click();  // "&Tamam": SaveSettings

  app::SettingsFormState BoxesState() const;

  QGroupBox* Frame4;
  QLineEdit* txtFields18;  // the institution
  QLineEdit* txtFields0;   // the student-number length
  std::array<QCheckBox*, 10> Check;  // Check1 .. Check10 at index 0 .. 9
  QPushButton* Command1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowBoxes(const app::SettingsFormState& form);
  app::AppState& state_;
  forms::Prompts& prompts_;
};
