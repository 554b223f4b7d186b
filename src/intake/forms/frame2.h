#pragma once
// Frame2: the faculty sheet editor, a panel of the main window over the sheet table OSGECICI of
// sinav.mdb. Its recordset Data1 is open only while the panel is open (and let go around the
// database maintenance); its current row is the current sheet.
//
// States: closed (hidden, Data1 closed) -> open on a loaded file (menus locked) -> closed again by
// "Çıkış" (the file rewritten), "Kaydetmeden Çık" or Esc (the program ends). While open, the
// shown buttons follow the editor's state (intake::SheetEditorState).
#include <QGroupBox>
#include <array>
#include <functional>
#include <memory>

#include "data/recordset.h"
#include "intake/forms/sheet_editor_steps.h"
#include "intake/sheet_record.h"

class Ana;
class QLabel;
class QLineEdit;
class QPushButton;

namespace intake::forms {

class SheetImage;

inline const QString kDeleteQuestion = QStringLiteral("Bu kayıt silinecek");
inline const QString kNotYetAvailableText = QStringLiteral("Bu bölüm henüz kullanılamıyor.");

class Frame2 : public QGroupBox {
  Q_OBJECT
 public:
  explicit Frame2(Ana& ana);
  ~Frame2() override;

  // --- opening and closing (the load itself is "&Kontrol", see sheet_intake.h)
  void OpenOnLoadedFile();  // Data1 on the first sheet, the panel shown
  bool IsOpen() const;
  // The activation step of the main window: the sheet at recordPosition, the identity box by the
  // setting, ShowSheetRecord. Only while the panel is shown.
  void SheetPanelActivated();
  // The main window became active: the step above, when the operator comes back from another
  // window of the program (not from a message box or dialog the editor showed).
  void MainWindowActivated();
  // Around the database maintenance.
  void ReleaseData1();
  void ReattachData1();

  // --- procedures and handlers
  void ClearSheetFields();
  void ShowSheetRecord();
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
  void Command40_Click();
  void Command24_Click();
  void EnableIdentityBox();  // txtFi(8) and lblLabels(1) by useTcNumber

  data::Recordset& Data1() { return data1_; }
  SheetEditorState& EditorState() { return editor_; }

  // The boxes by their index, the labels, the images and the buttons.
  std::array<QLineEdit*, 9> txtFi{};
  std::array<QLabel*, 4> lblLabels{};
  std::array<SheetImage*, 13> images{};  // images[1] .. images[12]; images[0] unused
  QPushButton* Command40;
  QPushButton* Command24;

  // Runs the picker for "Tablo"; replaceable in tests.
  std::function<void()> showGridPicker;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildBoxes();
  void BuildImages();
  void ApplyButtons();
  void Move(SheetMove move);
  // Runs a search and says how it went; a failing read is told, not thrown.
  void Search(const std::function<SearchOutcome()>& find);
  ::intake::forms::TellStep StepTeller();  // Say, for the shared step answers
  SheetRules Rules() const;
  SheetBoxes BoxesOnScreen() const;
  void PutBoxes(const SheetBoxes& boxes);
  void Say(const QString& text, bool exclamation = false);
  void Close(bool afterWriteBack);

  Ana& ana_;
  data::Recordset data1_;
  SheetEditorState editor_;
  long releasedPosition_ = -1;
  bool released_ = false;
  bool cameFromProgramWindow_ = false;
};

// The answer rows of the panel in question order: txtFi(4), (5), (6), (7), (3).
inline constexpr std::array<int, 5> kAnswerBoxes{4, 5, 6, 7, 3};

}  // namespace intake::forms
