#pragma once
// frmSABITd "Sabitlerin Girilmesi": the constants editor of the vocational mode, over the single
// sabit row of the current exam in dbs.mdb (constants::VocationalConstantsEditor). Modeless,
// without owner, deleted when closed; the boxes are reloaded at every activation.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "app/app_state.h"
#include "app/forms/prompts.h"
#include "constants/vocational_constants.h"

class QLabel;
class QLineEdit;
class QPushButton;
class WindowActivationWatch;

class frmSABITd : public QDialog {
  Q_OBJECT
 public:
  // `closed` runs at the unload (the main window's EditorClosed).
  frmSABITd(app::AppState& state, forms::Prompts& prompts, std::function<void()> closed);
  ~frmSABITd() override;

  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void Command1_Click();  // "Kay&det"
  void Command2_Click();  // "Çı&kış"

  void ForgetMainWindow() { closed_ = nullptr; }
  bool Unloaded() const { return unloaded_; }
  int ActivationCount() const { return activations_; }

  // By index as the labels carry them; null where the form has none.
  std::array<QLineEdit*, constants::kVocationalBoxSlots> txtFields{};
  std::array<QLabel*, constants::kVocationalBoxSlots> lblLabels{};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Esc

 private:
  void ShowTexts(const constants::VocationalTexts& texts);
  constants::VocationalTexts Texts() const;

  app::AppState& state_;
  forms::Prompts& prompts_;
  std::function<void()> closed_;
  std::unique_ptr<constants::VocationalConstantsEditor> editor_;
  WindowActivationWatch* activation_ = nullptr;
  bool unloaded_ = false;
  int activations_ = 0;
};

// The vocational editor that is open (not yet unloaded), or null.
frmSABITd* OpenVocationalConstantsEditor();
// Opens frmSABITd over the current vocational exam (or brings the open one forward); its unload
// calls `closed`.
void ShowVocationalConstantsEditor(app::AppState& state, forms::Prompts& prompts, std::function<void()> closed);
