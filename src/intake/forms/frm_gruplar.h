#pragma once
// frmGruplar "Kod Girişi": the group codes of Gruplar in sinav.mdb, in either mode. Modal, owned
// by the main window; the menus are not locked for it. The record logic is the sheet editors'
// (intake/sheet_record.h) over its own boxes and visibility table.
#include <QDialog>
#include <array>

#include "app/app_state.h"
#include "app/forms/prompts.h"
#include "data/recordset.h"
#include "intake/forms/sheet_editor_steps.h"
#include "intake/group_codes.h"
#include "intake/sheet_record.h"
#include "intake/sheet_visibility.h"

class QLineEdit;
namespace intake::forms {
class SheetImage;
}

class frmGruplar : public QDialog {
  Q_OBJECT
 public:
  frmGruplar(app::AppState& state, forms::Prompts& prompts, QWidget* owner);

  void Form_Load();
  void Image1_Click();   // "Çıkış"
  void Image2_Click();   // "İlk Kayıt"
  void Image3_Click();   // "Önceki"
  void Image4_Click();   // "Sonraki"
  void Image5_Click();   // "Son Kayıt"
  void Image6_Click();   // "Ara"
  void Image7_Click();   // "Yeni Kayıt"
  void Image8_Click();   // "Kaydet"
  void Image9_Click();   // "Temizle"
  void Image10_Click();  // "Sil"
  void ClearGroupFields();
  void ShowGroupRecord();

  int NewGroupMode() const { return editor_.newSheetMode; }

  std::array<QLineEdit*, 2> txtFields{};  // 0 "Grup Adı", 1 "Grup No"
  std::array<intake::forms::SheetImage*, 11> Image{};  // 1 to 10, each with its caption

 protected:
  // Every closing (Esc anywhere, "Çıkış", the close box): the boxes emptied, nothing written.
  void reject() override;

 private:
  void Move(intake::SheetMove move);
  void ApplyVisibility();
  // Tell for the shared step answers.
  intake::forms::TellStep StepTeller();
  void Tell(const char* text, forms::Icon icon = forms::Icon::None);

  app::AppState& state_;
  forms::Prompts& prompts_;
  data::Recordset groups_;
  intake::SheetEditorState editor_{intake::kGroupVisibility};
};

// Fills the main window's hook of "&Grup Bilgi Girişi".
class Ana;
void InstallGroupEditor(Ana& ana);
