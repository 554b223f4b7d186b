// Ana: construction, start-up, activation, keys, closing and the status line.
#include "app/forms/ana.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include "app/forms/form_units.h"
#include "app/forms/frm_login.h"
#include "app/forms/gen_sabit.h"
#include "app/forms/progress_panel.h"
#include "app/key_filter.h"
#include "app/startup.h"
#include "text/cp1254.h"

using forms::Px;

Ana::Ana(app::AppState& appState, forms::Prompts& formPrompts, forms::EndProgram endProgram,
         QWidget* parent)
    : QMainWindow(parent),
      state(appState),
      prompts(formPrompts),
      fileDialog(appState.dialogDefaultExt),
      endProgram_(std::move(endProgram)) {
  setObjectName("Ana");
  forms::SetFormFont(this);
  central_ = new QWidget(this);
  central_->setObjectName("AnaClient");
  setCentralWidget(central_);
  forms::SetBackground(central_, forms::FacultyColour());
  BuildMenus();
  BuildToolbar();
  BuildStatusStrip();
  BuildReportPanels();
  BuildExamChooser();
  Frame5 = new forms::ProgressPanel(central_);
  PlaceOnWindow(Frame5, 120, 5640);
  Frame5->resize(Px(1815), Px(1695));
  resize(Px(11205), Px(9210));
}

Ana::~Ana() {
  if (genSabit_) genSabit_->close();
  // Filtered boxes on the window's panels go after this object's members: they must not reach
  // the set of filtered boxes then.
  for (QObject* box : std::as_const(filteredBoxes_)) disconnect(box, &QObject::destroyed, this, nullptr);
}

void Ana::PlaceOnWindow(QWidget* panel, int leftTwips, int topTwips) {
  // Places on the main window count from the top of its client area, the toolbar included.
  panel->move(Px(leftTwips), Px(topTwips) - Px(660));
}

// ---------------------------------------------------------------- start-up and activation

bool Ana::Form_Load(const std::filesystem::path& programFolder) {
  app::StartUpReport report;
  if (app::StartUp(state, programFolder, &report) == app::StartUpResult::ImportantFileMissing) {
    ShowMessage(QString::fromStdString(report.failureMessage));
    EndProgramNow();
    return false;
  }
  for (const std::string& notice : report.notices) ShowMessage(QString::fromStdString(notice));
  move(0, 0);
  OSS->setChecked(true);
  dbs->setChecked(false);
  return true;
}

void Ana::Form_Activate() {
  Picture1->repaint();
  if (state.ilkgecis) {
    state.ilkgecis = false;
    frmLogin login(this, state, prompts, [this] { EndProgramNow(); });
    login.exec();
    if (!login.OKisi) {
      EndProgramNow();
      return;
    }
    OSS_Click();
    return;
  }
  if (subsystems.sheetPanelActivated) subsystems.sheetPanelActivated();
}

void Ana::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      // After the event, so that a modal form shown by the activation starts from a settled state.
      QTimer::singleShot(0, this, [this] {
        if (isActiveWindow()) Form_Activate();
      });
    } else {
      escPressReachedWindow_ = false;
    }
  }
  QMainWindow::changeEvent(event);
}

// ---------------------------------------------------------------- ending the program

void Ana::EndProgramNow() { endProgram_(); }

void Ana::cikis_Click() { EndProgramNow(); }

bool Ana::Form_QueryUnload() const { return MenusLocked(); }

void Ana::closeEvent(QCloseEvent* event) {
  if (Form_QueryUnload()) {
    event->ignore();
    return;
  }
  event->accept();
}

// ---------------------------------------------------------------- keys

std::optional<int> Ana::FilterKey(int key) {
  if (key == app::kEscapeKey) {
    EndProgramNow();
    return std::nullopt;
  }
  return app::UpperCp1254Code(key);
}

void Ana::Form_KeyUp(int keyCode) { FilterKey(keyCode); }

// Esc ends the program from the filtered boxes (on the press, through FilterKey) and from the
// bare window, on the release of a press it saw itself. A press that a control let through (the
// chooser's list, a report button) ends nothing: the user meant to leave that control.
bool Ana::NoControlHasFocus() const {
  const QWidget* focused = focusWidget();
  // A control hidden with its panel keeps the focus when nothing else can take it.
  return focused == nullptr || focused == this || focused == central_ || !focused->isVisible();
}

void Ana::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    escPressReachedWindow_ = NoControlHasFocus();
    event->accept();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Frame13->isHidden() &&
      Frame13->isEnabled()) {
    // Command44 is the default button of the main window while the chooser is shown.
    Command44->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void Ana::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
    // A dialog that closed on the Esc press hands the release to this window; only a press that
    // this window or one of its filtered boxes saw ends the program.
    const bool pressSeenHere = escPressReachedWindow_;
    escPressReachedWindow_ = false;
    if (pressSeenHere) Form_KeyUp(app::kEscapeKey);
    return;
  }
  QMainWindow::keyReleaseEvent(event);
}

void Ana::InstallKeyFilter(QLineEdit* box) {
  filteredBoxes_.insert(box);
  box->installEventFilter(this);
  connect(box, &QObject::destroyed, this, [this, box] { filteredBoxes_.remove(box); });
}

bool Ana::FilterBoxKeyPress(QLineEdit* box, QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    FilterKey(app::kEscapeKey);
    return true;
  }
  const QString typed = event->text();
  if (sendingFilteredKey_ || typed.size() != 1) return false;
  const int code = text::Cp1254CodeOf(typed.at(0).unicode());
  if (code < 0) return false;
  const std::optional<int> upper = FilterKey(code);
  if (!upper || *upper == code) return false;
  const QString upperText(QChar(static_cast<char16_t>(text::Cp1254CodePoint(static_cast<unsigned char>(*upper)))));
  QKeyEvent replaced(event->type(), event->key(), event->modifiers(), upperText,
                     event->isAutoRepeat(), static_cast<ushort>(event->count()));
  sendingFilteredKey_ = true;
  QCoreApplication::sendEvent(box, &replaced);
  sendingFilteredKey_ = false;
  return true;
}

bool Ana::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && filteredBoxes_.contains(watched))
    return FilterBoxKeyPress(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
  if (toolbarButtons_.contains(watched) &&
      (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove ||
       event->type() == QEvent::MouseButtonPress || event->type() == QEvent::ToolTip))
    Toolbar1_MouseMove();
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- status line and messages

void Ana::BuildStatusStrip() {
  Picture1 = new QWidget(this);
  Picture1->setObjectName("Picture1");
  Picture1->setMinimumHeight(Px(375));
  staLabel = new QLabel(Picture1);
  staLabel->setObjectName("staLabel");
  staLabel->setGeometry(Px(120), Px(60), Px(9000), Px(255));
  statusBar()->addWidget(Picture1, 1);
  statusBar()->setSizeGripEnabled(false);
}

void Ana::SetStatus(const QString& text) {
  staLabel->setText(text);
  staLabel->repaint();
}

void Ana::ShowMessage(const QString& text, const QString& title) {
  // The logic puts a carriage return between the parts of a message.
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  prompts.Message(this, shown, title);
}

void Ana::NotYetAvailable() { ShowMessage(QStringLiteral("Bu bölüm henüz kullanılamıyor.")); }
