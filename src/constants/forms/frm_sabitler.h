#pragma once
// frmSABITLER "Sabitlerin Girilmesi": the faculty constants editor. Thin: it shows the box model
// of constants::EditorBoxes and passes the operator's edits and clicks on to it; the load runs at
// every activation. Modeless, without owner, deleted when closed.
#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/app_state.h"
#include "app/forms/prompts.h"
#include "constants/editor_boxes.h"
#include "constants/editor_load.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsDialog;
class WindowActivationWatch;

// What the editor's buttons start in parts of the program built apart from it. An action left
// empty tells the user that the part is not yet available and changes nothing.
struct FrmSabitlerActions {
  // "Tablo": the per-question point table, shown modally over the editor; the load follows.
  std::function<void(QWidget* editor)> pointTable;
};

// What lives as long as the main window, outside the form.
struct ConstantsEditorShared {
  explicit ConstantsEditorShared(app::AppState& state);
  ~ConstantsEditorShared();
  constants::EditorState editorState;
  std::unique_ptr<clsDialog> importDialog;  // made at the first "E&xcel'den Aç"
  FrmSabitlerActions actions;
  constants::TodayClock today = constants::SystemToday;
};

inline const QString kEditorCaption = QStringLiteral("Sabitlerin Girilmesi");
inline const QString kNotPreparedMessage = QStringLiteral("Bu bölüm henüz hazırlanmamıştır");
inline const QString kNotPreparedTitle = QStringLiteral("Zav");
inline const QString kOpenTitle = QStringLiteral("Dosya Aç");
inline const QString kNotYetAvailableMessage = QStringLiteral("Bu bölüm henüz kullanılamıyor.");

class frmSABITLER : public QDialog {
  Q_OBJECT
 public:
  // `closed` runs at the unload (the main window's EditorClosed).
  frmSABITLER(app::AppState& state, forms::Prompts& prompts, ConstantsEditorShared& shared,
              std::function<void()> closed);
  ~frmSABITLER() override;
  // The grid's right half ends at 18360 twips (1224 px).
  static constexpr int kWidthTwips = 18540, kHeightTwips = 9015;

  void Form_Load();
  void Form_Activate();  // the load
  void Form_Unload();
  void Command1_Click();  // "Kay&det"
  void Command2_Click();  // "Çı&kış"
  void Command3_Click();  // "&Varsayılan"
  void Command5_Click();  // "E&xcel'den Aç"
  void Command6_Click();  // "Aktar"
  void Command9_Click();  // "Tablo"
  // Activation from the window system: the load runs when the window active before was another
  // window of the program, not one of the editor's own boxes or dialogs.
  void WindowBecameActive(QWidget* previouslyActive);

  constants::EditorBoxes& Boxes() { return *boxes_; }
  // The unload no longer calls back (the main window is going).
  void ForgetMainWindow() { closed_ = nullptr; }
  int ActivationCount() const { return activations_; }
  bool Unloaded() const { return unloaded_; }

  // Controls by array and index, named as "txtFields(18)".
  std::array<QLineEdit*, constants::kTxtFieldsCount> txtFields{};
  std::array<QLineEdit*, constants::kTxtFields1Count> txtFields1{};  // null where unused
  std::array<QLineEdit*, constants::kCourseSlots> Text1{}, Text2{}, Text5{};
  std::array<QLineEdit*, constants::kCourseSlots * constants::kBookletCount> Text3{};
  std::array<QLineEdit*, 2 * constants::kCourseSlots> Text4{};
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  std::array<QCheckBox*, constants::kCourseSlots> Check3{};
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QComboBox* Combo3 = nullptr;
  QLabel* lblLabels17 = nullptr;
  QLabel* lblLabels42 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
              *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr,
              *Command9 = nullptr;

  QLineEdit* Box(constants::BoxArray array, int index) const;
  // The typing limit of a box (0: none).
  static int TypingLimit(constants::BoxArray array, int index);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Esc
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildHeader();
  void BuildGrid();
  void BuildPracticalFrame();
  void BuildBottomBar();
  QLineEdit* MakeBox(constants::BoxArray array, int index, QWidget* parent, int left, int top, int width);
  void Show(const constants::ControlRef& ref);
  void ShowText(constants::BoxArray array, int index);
  void ShowCombo(int combo);
  void OperatorEdited(constants::BoxArray array, int index, const QString& text);
  void OperatorClickedCheck(QCheckBox* box);
  // Message boxes of the editor's own: no load follows them.
  void Tell(const QString& text, const QString& title = forms::kProgramTitle, forms::Icon icon = forms::Icon::None);

  app::AppState& state_;
  forms::Prompts& prompts_;
  ConstantsEditorShared& shared_;
  std::function<void()> closed_;
  std::unique_ptr<constants::EditorBoxes> boxes_;
  bool unloaded_ = false;
  int activations_ = 0;
  WindowActivationWatch* activation_ = nullptr;
};

// Fills the main window's hook of "&Sabit bilgiler": the faculty mode opens frmSABITLER over the
// current exam, the vocational mode frmSABITd. Returns the actions of the editor's
// buttons, for the parts that provide them. The shared state lives as long as `ana`.
class Ana;
FrmSabitlerActions& InstallConstantsEditor(Ana& ana);
// The editor that is open (not yet unloaded), or null.
frmSABITLER* OpenConstantsEditor();
