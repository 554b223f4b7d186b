#pragma once
// frmDBSGECICI "Okunan Kağıtların Kontrolü": the read-sheet editor of the vocational mode. The
// first activation asks for the reader file and loads it into OSGECICI of dbs.mdb; the sheets are
// kept through the sheet editors' record logic, "Tablo" is the grid picker FrmGridD; every closing after a load writes the file back
// (through a temporary file: a failed write keeps the editor open and the table intact).
// Modeless, without owner, deleted when closed; the main menus stay locked until then.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "app/forms/prompts.h"
#include "data/recordset.h"
#include "intake/forms/sheet_editor_steps.h"
#include "intake/sheet_record.h"
#include "intake/sheet_visibility.h"

namespace intake::forms {
class SheetImage;
}
class QLineEdit;
class QPushButton;
class WindowActivationWatch;

inline constexpr const char* kFileNamePrompt = "Dosya Adını Giriniz";
inline constexpr const char* kProposedFileName = "DBS";
inline constexpr const char* kReaderFileSuffix = ".dat";
inline constexpr const char* kFileNotFoundText = " isimli dosya bulunamadı";
inline constexpr const char* kDeleteSheetQuestion = "Bu kayıt silinecek";

class frmDBSGECICI : public QDialog {
  Q_OBJECT
 public:
  // `closed` runs at the unload (the main window's UnlockMainMenus).
  frmDBSGECICI(app::AppState& state, forms::Prompts& prompts, std::function<void()> closed);
  ~frmDBSGECICI() override;

  void Form_Load();
  void Form_Activate();
  void Image1_Click();   // "Çıkış"
  void Image2_Click();   // "İlk Kayıt"
  void Image3_Click();   // "Önceki"
  void Image4_Click();   // "Sonraki"
  void Image5_Click();   // "Son Kayıt"
  void Image6_Click();   // "Ara" by number
  void Image7_Click();   // "Yeni Kayıt"
  void Image8_Click();   // "Kaydet"
  void Image9_Click();   // "Temizle"
  void Image10_Click();  // "Sil"
  void Image11_Click();  // "Tablo"
  void Image12_Click();  // "Ara" by name
  void Command24_Click();  // "&Cevap Anahtarı Olarak Ata"
  void ClearSheetFields();
  void ShowSheetRecord();

  void ForgetMainWindow() { closed_ = nullptr; }
  bool Unloaded() const { return unloaded_; }
  bool SkipWriteBack() const { return skipWriteBack_; }
  const std::string& ReaderFileName() const { return readerFileName_; }
  const intake::SheetEditorState& EditorState() const { return editor_; }

  // 0 name, 1 number, 3 booklet, 4 and 5 the answer rows (2 unused).
  std::array<QLineEdit*, 6> txtFields{};
  std::array<intake::forms::SheetImage*, 13> Image{};  // 1 to 12
  QPushButton* Command24 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Esc anywhere in the form

 private:
  void BuildBoxes();
  void BuildButtons();
  void FirstActivation();
  void Move(intake::SheetMove move);
  void ApplyVisibility();
  // Tell for the shared step answers.
  intake::forms::TellStep StepTeller();
  void Answer(intake::SearchOutcome outcome);  // after a search
  void Tell(const std::string& text, forms::Icon icon = forms::Icon::None);
  // The file rewritten from the table; false (and said why) when it cannot be.
  bool WriteBack();
  void Form_Unload();

  app::AppState& state_;
  forms::Prompts& prompts_;
  std::function<void()> closed_;
  data::Recordset sheets_;
  intake::SheetEditorState editor_{intake::kVocationalVisibility};
  WindowActivationWatch* activation_ = nullptr;
  std::string readerFileName_;
  bool firstActivation_ = true;
  bool skipWriteBack_ = false;
  bool written_ = false;
  bool shownOnce_ = false;
  bool unloaded_ = false;
};

// The vocational editor that is open (not yet unloaded), or null.
frmDBSGECICI* OpenVocationalSheetEditor();

// "&Kontrol" of the vocational mode opens frmDBSGECICI; the other mode keeps what was installed
// before (or is not yet available).
class Ana;
void InstallVocationalSheetEditor(Ana& ana);
