// Ana: menu bar, toolbar and its dispatch, the full-screen toggle, the menu lock and the modes.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "app/forms/ana.h"
#include "app/forms/form_units.h"
#include "app/forms/progress_panel.h"
#include "app/forms/toolbar_icons.h"
#include "app/window_caption.h"

using forms::Px;

namespace {

// Builds the menu bar and the toolbar, whose entries mostly lead to the same click handlers, and
// keeps the menu lock and the exam mode. The mode has no variable of its own: it is read from the
// check marks of OSS and dbs, which SwitchMode sets before it updates anything that depends on
// them. The lock is a plain on/off switch over the three menus, the toolbar and the exam chooser,
// so all of these must be built before it is first used.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

QAction* AddSeparator(QMenu* menu, const char* name) {
  QAction* action = menu->addSeparator();
  action->setObjectName(name);
  return action;
}

// Declared in the form but never shown.
QAction* AddHiddenItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = AddItem(menu, name, caption);
  action->setVisible(false);
  return action;
}

QMenu* AddTopMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(name);
  // The menu's action carries the name too; it is also the object that the menu lock enables and
  // disables.
  menu->menuAction()->setObjectName(name);
  return menu;
}

// Shared by the button table and the dispatch map, so the two cannot drift apart.
constexpr const char* kFullScreenKey = "fullscr";

}  // namespace

void Ana::BuildMenus() {
  QMenuBar* bar = menuBar();
  sinav = AddTopMenu(bar, "sinav", QStringLiteral("&Sınav"));
  OSS = AddItem(sinav, "OSS", QStringLiteral("&Tıp Fakültesi"));
  OSS->setCheckable(true);
  // The program starts in faculty mode, because CurrentMode reads this mark.
  OSS->setChecked(true);
  dbs = AddItem(sinav, "dbs", QStringLiteral("&Yüksekokul"));
  dbs->setCheckable(true);
  sep1 = AddSeparator(sinav, "sep1");
  grupgir = AddItem(sinav, "grupgir", QStringLiteral("&Grup Bilgi Girişi"));
  dosduz = AddItem(sinav, "dosduz", QStringLiteral("Dosya Dü&zenleme"));
  sinavdegis = AddItem(sinav, "sinavdegis", QStringLiteral("Sınav &No Değiştir"));
  sinavsil = AddItem(sinav, "sinavsil", QStringLiteral("Sına&v Sil"));
  sep2 = AddSeparator(sinav, "sep2");
  ipucu = AddHiddenItem(sinav, "ipucu", QStringLiteral("İ&pucu"));
  gensab = AddItem(sinav, "gensab", QStringLiteral("Genel Sa&bitler"));
  sep3 = AddSeparator(sinav, "sep3");
  cikis = AddItem(sinav, "cikis", QStringLiteral("Çı&kış"));

  bilgi = AddTopMenu(bar, "bilgi", QStringLiteral("&Bilgi"));
  cevap = AddItem(bilgi, "cevap", QStringLiteral("&Cevap Anahtarları"));
  sabit = AddItem(bilgi, "sabit", QStringLiteral("&Sabit bilgiler"));
  optik = AddItem(bilgi, "optik", QStringLiteral("&Optik Okuyucu"));
  kontrol = AddItem(bilgi, "kontrol", QStringLiteral("&Kontrol"));
  degerlendirme = AddItem(bilgi, "degerlendirme", QStringLiteral("&Değerlendirme"));

  raporlar1 = AddTopMenu(bar, "raporlar1", QStringLiteral("&Raporlar"));
  karneliste = AddItem(raporlar1, "karneliste", QStringLiteral("&Karne ve Listeler"));
  fre1 = AddItem(raporlar1, "fre1", QStringLiteral("&Soru Analizi (Genel)"));
  fre2 = AddHiddenItem(raporlar1, "fre2", QStringLiteral("Soru &Analizi (Alt alta)"));
  fre2->setEnabled(false);
  OgrFrek = AddHiddenItem(raporlar1, "OgrFrek", QStringLiteral("Soru Analizi (Öğrenci)"));
  pugrgraf = AddHiddenItem(raporlar1, "pugrgraf", QStringLiteral("Puanlara Göre Karşılaştırmalı Grup &Grafiği"));
  degrgraf = AddHiddenItem(raporlar1, "degrgraf", QStringLiteral("Derslere Göre Karşılaştırmalı Gru&p Grafiği"));
  grbbaz_tum = AddHiddenItem(raporlar1, "grbbaz_tum", QStringLiteral("Grup Bazında Tüm Sınavlar Listesi"));
  ogrbaztum = AddHiddenItem(raporlar1, "ogrbaztum", QStringLiteral("Öğrenci &Bazında Tüm Sınavlar Listesi"));
  grbaztum = AddHiddenItem(raporlar1, "grbaztum", QStringLiteral("Grup Ba&zında Tüm Sınavlar Listesi"));

  // The handlers hang on triggered, not toggled. SwitchMode calls setChecked on OSS and dbs, which
  // emits toggled but not triggered, so it does not call itself again.
  connect(OSS, &QAction::triggered, this, [this] { OSS_Click(); });
  connect(dbs, &QAction::triggered, this, [this] { dbs_Click(); });
  connect(grupgir, &QAction::triggered, this, [this] { grupgir_Click(); });
  connect(dosduz, &QAction::triggered, this, [this] { dosduz_Click(); });
  connect(sinavdegis, &QAction::triggered, this, [this] { sinavdegis_Click(); });
  connect(sinavsil, &QAction::triggered, this, [this] { sinavsil_Click(); });
  connect(ipucu, &QAction::triggered, this, [this] { ipucu_Click(); });
  connect(gensab, &QAction::triggered, this, [this] { gensab_Click(); });
  connect(cikis, &QAction::triggered, this, [this] { cikis_Click(); });
  connect(cevap, &QAction::triggered, this, [this] { cevap_Click(); });
  connect(sabit, &QAction::triggered, this, [this] { sabit_Click(); });
  connect(optik, &QAction::triggered, this, [this] { optik_Click(); });
  connect(kontrol, &QAction::triggered, this, [this] { kontrol_Click(); });
  connect(degerlendirme, &QAction::triggered, this, [this] { degerlendirme_Click(); });
  connect(karneliste, &QAction::triggered, this, [this] { karneliste_Click(); });
  connect(fre1, &QAction::triggered, this, [this] { fre1_Click(); });
  connect(fre2, &QAction::triggered, this, [this] { fre2_Click(); });
}

void Ana::BuildToolbar() {
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setMovable(false);
  Toolbar1->setFloatable(false);
  Toolbar1->setFixedHeight(Px(660));
  Toolbar1->setIconSize(QSize(32, 32));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  addToolBar(Qt::TopToolBarArea, Toolbar1);

  struct Button {
    const char* key;  // nullptr: a separator
    const char* tooltip;
  };
  // Positions 1 to 17; a separator counts as a position.
  const Button buttons[] = {
      {nullptr, nullptr},       {"Degis", "Sınav No Değiştir"}, {nullptr, nullptr},
      {"OptikOku", ""},         {"cevap", ""},                  {"sabit", ""},
      {"kontrol", ""},          {"deger", "Değerlendirme"},     {nullptr, nullptr},
      {"karne", "Listeler"},    {nullptr, nullptr},             {nullptr, nullptr},
      {nullptr, nullptr},       {"duzen", "Dosya Düzenleme"},   {"cikis", "Çıkış"},
      {nullptr, nullptr},       {kFullScreenKey, "Ekranı Kapla"},
  };
  for (const Button& b : buttons) {
    if (!b.key) {
      Toolbar1->addSeparator();
      // Separators get no key, handler or event filter, yet they still take up a position for
      // ToolbarButton.
      continue;
    }
    const QString key = QString::fromLatin1(b.key);
    QAction* action = Toolbar1->addAction(forms::ToolbarIcon(key), QString());
    action->setObjectName(key);
    action->setData(key);
    action->setToolTip(QString::fromUtf8(b.tooltip));
    // The key is captured by value because the handler runs long after this loop and its table are
    // gone.
    connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    if (QWidget* button = Toolbar1->widgetForAction(action)) {
      // Toolbar buttons never hold the focus: with no panel shown the window itself has it.
      button->setFocusPolicy(Qt::NoFocus);
      toolbarButtons_.insert(button);
      // Events for the button now pass through this window's eventFilter first; toolbarButtons_
      // records which widgets were hooked up.
      button->installEventFilter(this);
    }
  }
}

// Positions count from 1 and include separators, since Qt stores those as actions too. Position 2
// is therefore "Degis" and 17 the full-screen button; 0 or 18 gives nullptr.
QAction* Ana::ToolbarButton(int position) const {
  const QList<QAction*> actions = Toolbar1->actions();
  if (position < 1 || position > actions.size()) return nullptr;
  return actions.at(position - 1);
}

void Ana::Toolbar1_ButtonClick(const QString& key) {
  // Keys are compared exactly, with case; an unknown key does nothing.
  static const std::map<QString, void (Ana::*)()> dispatch = {
      {"ipucu", &Ana::ipucu_Click},           {"Oss", &Ana::OSS_Click},
      {"Degis", &Ana::sinavdegis_Click},      {"cevap", &Ana::cevap_Click},
      {"sabit", &Ana::sabit_Click},           {"kontrol", &Ana::kontrol_Click},
      {"deger", &Ana::degerlendirme_Click},   {"karne", &Ana::karneliste_Click},
      {"detay", nullptr},                     {"duzen", &Ana::dosduz_Click},
      {"OptikOku", &Ana::optik_Click},        {kFullScreenKey, &Ana::ToggleFullScreen},
  };
  // Handled ahead of the map, and returns without repainting the toolbar, because the program is
  // ending.
  if (key == "cikis") {
    EndProgramNow();
    return;
  }
  const auto found = dispatch.find(key);
  // The second test is needed because "detay" is a known key mapped to a null pointer, which must
  // not be called.
  if (found != dispatch.end() && found->second) (this->*found->second)();
  Toolbar1->repaint();
}

void Ana::ToggleFullScreen() {
  // The 17 is tied to the table in BuildToolbar. A row added or removed before the last one moves
  // the button, and this line and Toolbar1_MouseMove must then change with it.
  QAction* button = ToolbarButton(17);
  if (isMaximized()) {
    showNormal();
    // Comes after showNormal so that the size applies to the restored window, whatever size it had
    // before it was maximized.
    resize(Px(11205), Px(9210));
    // The tooltip names what the next click will do, not the present state.
    button->setToolTip(QStringLiteral("Ekranı kapla"));
  } else {
    showMaximized();
    button->setToolTip(QStringLiteral("Önceki boyut"));
  }
}

void Ana::Toolbar1_MouseMove() {
  // Worked out again on mouse movement, because the window can also be maximized or restored from
  // its title bar, without ToggleFullScreen.
  ToolbarButton(17)->setToolTip(isMaximized() ? QStringLiteral("Önceki boyut")
                                              : QStringLiteral("Ekranı kapla"));
}

// ---------------------------------------------------------------- menu lock

void Ana::SetMainMenusEnabled(bool enabled) {
  // Only the top-level actions are switched. Items keep their own state, so fre2, disabled in
  // BuildMenus, is still disabled after an unlock.
  bilgi->menuAction()->setEnabled(enabled);
  sinav->menuAction()->setEnabled(enabled);
  raporlar1->menuAction()->setEnabled(enabled);
  Toolbar1->setEnabled(enabled);
  // While locked, the chooser stays visible but cannot switch the exam under a running action.
  Frame13->setEnabled(enabled);
}

// Locks are not counted. If a run locks and then opens the constants editor, which locks again, a
// single unlock would free both; editorHoldsLock_ exists so that EndRun holds back in that case.
void Ana::LockMainMenus() { SetMainMenusEnabled(false); }

void Ana::UnlockMainMenus() { SetMainMenusEnabled(true); }

// One menu is enough to ask, because SetMainMenusEnabled switches all the parts together.
bool Ana::MenusLocked() const { return !sinav->menuAction()->isEnabled(); }

// Counterpart of the lock taken when an editor opens. It must clear the flag, or later runs would
// end with the menus still locked.
void Ana::EditorClosed() {
  editorHoldsLock_ = false;
  SetNormalPointer();
  UnlockMainMenus();
}

// ---------------------------------------------------------------- modes

app::Mode Ana::CurrentMode() const {
  // Vocational needs dbs checked and OSS unchecked; both or neither checked counts as faculty, so
  // there is always a valid mode.
  return dbs->isChecked() && !OSS->isChecked() ? app::Mode::Vocational : app::Mode::Faculty;
}

bool Ana::HasCurrentExam(app::Mode mode) const {
  // Each mode is asked for its own exam number; an empty one means that no exam has been chosen.
  return !app::CurrentExamNumber(state.context, mode).empty();
}

QColor Ana::ModeColour(app::Mode mode) {
  return mode == app::Mode::Faculty ? forms::FacultyColour() : forms::VocationalColour();
}

void Ana::UpdateWindowCaption() {
  setWindowTitle(QString::fromStdString(app::WindowCaption(state, CurrentMode())));
}

void Ana::SwitchMode(app::Mode mode) {
  const bool faculty = mode == app::Mode::Faculty;
  // Qt flips a checkable action before its handler runs, so clicking the mode already in use would
  // uncheck it. Setting both marks here restores it and keeps exactly one checked.
  OSS->setChecked(faculty);
  dbs->setChecked(!faculty);
  // Must follow the check marks, since the caption is built from CurrentMode. The same holds for
  // FillExamList below.
  UpdateWindowCaption();
  forms::SetBackground(central_, ModeColour(mode));
  Toolbar1->repaint();
  Picture1->repaint();
  // Without an exam in the new mode the chooser opens at once. Otherwise it is hidden, as an open
  // list would still show the other mode's exams.
  if (!HasCurrentExam(mode))
    FillExamList();
  else
    Frame13->hide();
}

void Ana::OSS_Click() { SwitchMode(app::Mode::Faculty); }

void Ana::dbs_Click() { SwitchMode(app::Mode::Vocational); }
