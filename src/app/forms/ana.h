#pragma once
// Ana: the main window. Start-up and shutdown, the two modes, menus, toolbar and menu lock, the
// report panels, the exam chooser, the progress panel and the entries that start the subsystems.
// The logic lives in src/app; this class shows it and passes the user's choices on.
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/app_state.h"
#include "app/forms/cls_dialog.h"
#include "app/forms/end_program.h"
#include "app/forms/prompts.h"

class QAction;
class QCheckBox;
class QColor;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class GenSabit;

namespace forms {
class ProgressPanel;
}

// What the menus start in subsystems that are built apart from the main window. An entry left
// empty tells the user that the part is not yet available.
struct AnaSubsystems {
  // Called with the menus locked and a current exam in the mode; the panel's exit unlocks.
  std::function<void(app::Mode)> openAnswerKeys;
  // Called with the menus locked and a current exam in the mode; the editor calls
  // Ana::EditorClosed when it closes.
  std::function<void(app::Mode)> openConstantsEditor;
  // "&Kontrol", called with the menus locked; it unlocks when no editor stays open.
  std::function<void(app::Mode)> openSheetEditor;
  std::function<void()> openGroupEditor;  // "&Grup Bilgi Girişi", modal
  // The evaluation runs, with the menus locked and the progress panel shown; Ana ends the run.
  std::function<void()> evaluateFacultyExam;
  std::function<void()> evaluateVocationalExam;
  // The item analysis of each mode, with the menus locked; returns analysisDone.
  std::function<bool()> computeItemAnalysis;
  std::function<bool()> computeVocationalItemAnalysis;
  std::function<void()> writeItemAnalysisWorkbook;
  // The report buttons of Frame3 by object name ("Command12" ...), and the workbooks of the
  // registry that no button starts (the item analysis's "fre1").
  std::map<QString, std::function<void()>> reports;
  // "&Cevap Anahtarı Olarak Ata" of a sheet editor: the booklet box and the answer rows (in
  // question order) as they stand on screen, and the editor's delete action, which shows
  // AppState::deletePromptPrefix in front of its question.
  struct SheetOnScreen {
    app::Mode mode = app::Mode::Faculty;
    std::string booklet;
    std::vector<std::string> answerRows;
    std::function<void()> deleteSheet;
  };
  std::function<void(const SheetOnScreen&)> takeSheetAsKey;
  // Later activations while the sheet panel is shown (the return from its grid picker).
  std::function<void()> sheetPanelActivated;
  // The sheet and answer-key panels' own database handles, let go before the maintenance and
  // taken again after it.
  std::function<void()> releaseDataControls;
  std::function<void()> reattachDataControls;
};

class Ana : public QMainWindow {
  Q_OBJECT
 public:
  Ana(app::AppState& state, forms::Prompts& prompts, forms::EndProgram endProgram,
      QWidget* parent = nullptr);
  ~Ana() override;

  // --- start-up and shutdown
  // The load; false when it ended the program (the window must not be shown then).
  bool Form_Load(const std::filesystem::path& programFolder);
  void Form_Activate();
  void Form_KeyUp(int keyCode);
  bool Form_QueryUnload() const;  // true: the close is refused
  // The typed character code in upper case (Windows-1254); Esc ends the program (nullopt).
  std::optional<int> FilterKey(int key);
  // Makes a box of the main window pass its typed characters through FilterKey.
  void InstallKeyFilter(QLineEdit* box);
  void cikis_Click();
  // The program's one ending, at once: nothing refuses it, not even locked menus (so it also
  // serves as the close of a logout or a shutdown).
  void EndProgramNow();

  // --- modes
  app::Mode CurrentMode() const;
  void OSS_Click();
  void dbs_Click();
  void UpdateWindowCaption();

  // --- menu lock (not counted: the last call wins)
  void LockMainMenus();
  void UnlockMainMenus();
  bool MenusLocked() const;
  // An editor opened during a run holds the lock until it calls this.
  void EditorClosed();

  // --- toolbar
  void Toolbar1_ButtonClick(const QString& key);
  void Toolbar1_MouseMove();
  QAction* ToolbarButton(int position) const;  // 1-based, separators counted

  // --- menu entries
  void grupgir_Click();
  void dosduz_Click();
  void sinavdegis_Click();
  void sinavsil_Click();
  void ipucu_Click();
  void gensab_Click();
  void cevap_Click();
  void sabit_Click();
  void optik_Click();
  void kontrol_Click();
  void degerlendirme_Click();
  void karneliste_Click();
  void fre1_Click();
  void fre2_Click();
  void ToggleFullScreen();

  // --- report panels
  void Command5_Click();
  void Command20_Click();
  void Check9_Click();
  void Command22_Click();
  void Command37_Click();
  void SortIndexFromCombo2();
  void SortFieldFromCombo6();

  // --- exam chooser
  void FillExamList();
  void Command34_Click();
  void Command38_Click();
  void Command44_Click();
  void Command45_Click();

  // --- progress panel
  void ShowProgressPanel();
  void ShowProgressPercent();
  void HideProgressPanel();
  double progressDone = 0;
  double progressTotal = 0;

  // Places a panel of the main window at its designed place (twips from the window's top left).
  void PlaceOnWindow(QWidget* panel, int leftTwips, int topTwips);

  // --- status line
  void SetStatus(const QString& text);  // shown and repainted at once
  void ShowMessage(const QString& text, const QString& title = forms::kProgramTitle);
  void NotYetAvailable();
  void SetNormalPointer();

  app::AppState& state;
  forms::Prompts& prompts;
  AnaSubsystems subsystems;
  clsDialog fileDialog;
  bool analysisDone = false;

  // --- menus and toolbar
  QMenu* sinav;
  QMenu* bilgi;
  QMenu* raporlar1;
  QAction *OSS, *dbs, *sep1, *grupgir, *dosduz, *sinavdegis, *sinavsil, *sep2, *ipucu, *gensab,
      *sep3, *cikis;
  QAction *cevap, *sabit, *optik, *kontrol, *degerlendirme;
  QAction *karneliste, *fre1, *fre2, *OgrFrek, *pugrgraf, *degrgraf, *grbbaz_tum, *ogrbaztum,
      *grbaztum;
  QToolBar* Toolbar1;

  // --- status strip
  QWidget* Picture1;
  QLabel* staLabel;

  // --- faculty report panel
  QFrame* Frame3;
  QLabel* Frame3Label;
  QComboBox* Combo2;
  QCheckBox* Check9;
  std::vector<QPushButton*> reportButtons;  // the fourteen, row by row
  QPushButton* Command5;

  // --- vocational report panel
  QFrame* Frame9;
  QLabel* Frame9Label;
  QComboBox* Combo6;
  QPushButton* Command22;
  QPushButton* Command37;
  QPushButton* Command20;

  // --- exam chooser
  QGroupBox* Frame13;
  QPushButton* Command34;
  QPushButton* Command38;
  QComboBox* Combo12;
  QPushButton* Command45;
  QPushButton* Command44;

  // --- progress panel
  forms::ProgressPanel* Frame5;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void BuildStatusStrip();
  void BuildReportPanels();
  void BuildExamChooser();
  void SetMainMenusEnabled(bool enabled);
  // The background of the window and its panels in the mode.
  static QColor ModeColour(app::Mode mode);
  void SwitchMode(app::Mode mode);
  void RunReport(const QString& buttonName);
  void EndRun();
  // "Soru Analizi yapılıyor...", the run with the menus locked, then "Soru Analizi yapıldı." when
  // it went through; sets analysisDone.
  void RunItemAnalysis(const std::function<bool()>& run);
  bool HasCurrentExam(app::Mode mode) const;
  bool FilterBoxKeyPress(QLineEdit* box, QKeyEvent* event);
  bool NoControlHasFocus() const;

  forms::EndProgram endProgram_;
  QWidget* central_;
  QPointer<GenSabit> genSabit_;
  QSet<QObject*> filteredBoxes_;
  QSet<QObject*> toolbarButtons_;
  bool escPressReachedWindow_ = false;
  bool editorHoldsLock_ = false;
  bool sendingFilteredKey_ = false;
};
