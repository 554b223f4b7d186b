/*
 * Asks for the password before the program goes on, and on request also takes a new one typed
 * twice. The constructor builds both layouts at once, with the new password rows hidden until
 * Command1_Click shows them and enlarges the form. OK hands the typed texts to app::CheckLogin,
 * and its outcome decides whether the dialog stays open or closes with OKisi true. Cancel and Esc
 * share one path, which sets OKisi to false and calls the function that ends the program.
 */
#include "app/forms/frm_login.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/forms/box_text.h"
#include "app/forms/form_units.h"
#include "app/password_file.h"

using forms::PlaceTwips;
using forms::Px;

namespace {

constexpr int kWidthTwips = 5400;
constexpr int kHeightTwips = 2760;
constexpr int kHeightWithNewPasswordTwips = 4800;
// The rows, top to bottom; the buttons close the form at its bottom in both heights, so the new
// password rows take the room that "Şifre &Değiştir" adds, above the buttons.
constexpr int kUserNameTop = 720;
constexpr int kPasswordTop = 1320;
constexpr int kNewPasswordTops[2] = {2235, 3150};
constexpr int kButtonHeight = 435;
constexpr int kBottomMarginTwips = 285;
// Measured from the bottom edge: a form height of 2760 gives 2760 - 285 - 435 = 2040, and 4800
// gives 4080. The first new password row, at 2235, would lie across the buttons in the low form,
// so it may show only in the high one.
constexpr int ButtonsTop(int formHeight) { return formHeight - kBottomMarginTwips - kButtonHeight; }

QLineEdit* PasswordBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setEchoMode(QLineEdit::Password);
  box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
  return box;
}

QLabel* RowLabel(QWidget* parent, const QString& caption, int top) {
  auto* label = new QLabel(caption, parent);
  PlaceTwips(label, 120, top, 1800, 315);
  return label;
}

}  // namespace

frmLogin::frmLogin(QWidget* owner, const app::AppState& state, forms::Prompts& prompts,
                   forms::EndProgram endProgram)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      prompts_(prompts),
      endProgram_(std::move(endProgram)) {
  setObjectName("frmLogin");
  forms::SetFormFont(this);
  setWindowTitle(QStringLiteral("Kullanıcı Girişi"));
  setModal(true);

  Command1 = new QPushButton(QStringLiteral("Şifre &Değiştir"), this);
  Command1->setObjectName("Command1");
  PlaceTwips(Command1, 3480, 120, 1800, 375);
  lblUserName = RowLabel(this, QStringLiteral("Kullanıcı Adı"), kUserNameTop);
  txtUserName = new QLineEdit(this);
  txtUserName->setObjectName("txtUserName");
  PlaceTwips(txtUserName, 1920, kUserNameTop, 3360, 345);
  lblPassword = RowLabel(this, QStringLiteral("Şifre"), kPasswordTop);
  txtPassword = PasswordBox(this, "txtPassword");
  PlaceTwips(txtPassword, 1920, kPasswordTop, 3360, 345);
  cmdOK = new QPushButton(QStringLiteral("Tamam"), this);
  cmdOK->setObjectName("cmdOK");
  cmdCancel = new QPushButton(QStringLiteral("İptal"), this);
  cmdCancel->setObjectName("cmdCancel");
  // Places the buttons for the low form; Command1_Click calls this again for the high one.
  PlaceButtons(kHeightTwips);
  const QString newCaptions[2] = {QStringLiteral("Yeni Şifre"), QStringLiteral("Yeni Şifre Tekrar")};
  for (int i = 0; i < 2; ++i) {
    const int top = kNewPasswordTops[i];
    lblNewPassword[i] = RowLabel(this, newCaptions[i], top);
    Text1[i] = PasswordBox(this, QStringLiteral("Text1(%1)").arg(i));
    PlaceTwips(Text1[i], 1920, top, 3360, 345);
    lblNewPassword[i]->hide();
    Text1[i]->hide();
  }
  // Each call links one pair, so the chain is built in order from the user name to OK. Tab passes
  // over the new password boxes while they are hidden.
  setTabOrder(txtUserName, txtPassword);
  setTabOrder(txtPassword, Text1[0]);
  setTabOrder(Text1[0], Text1[1]);
  setTabOrder(Text1[1], cmdOK);

  // Enter presses OK. The other two buttons give up autoDefault, so having the focus does not make
  // them the default in its place.
  cmdOK->setDefault(true);
  cmdCancel->setAutoDefault(false);
  Command1->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // Comes last because it writes into txtUserName, which has to exist by then.
  Form_Load();
}

void frmLogin::PlaceButtons(int formHeightTwips) {
  PlaceTwips(cmdOK, 1920, ButtonsTop(formHeightTwips), 1560, kButtonHeight);
  PlaceTwips(cmdCancel, 3720, ButtonsTop(formHeightTwips), 1560, kButtonHeight);
}

void frmLogin::Form_Load() {
  setFixedSize(Px(kWidthTwips), Px(kHeightTwips));
  // The name is filled in for display; cmdOK_Click does not hand it to CheckLogin.
  forms::WriteBoxText(txtUserName, QString::fromStdString(app::CurrentUserName()));
}

void frmLogin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  forms::CentreOnScreen(this);
  // The name is already filled in, so typing can start with the password.
  txtPassword->setFocus();
}

// QDialog would answer Esc with reject() alone, which would skip endProgram_; so the key is caught
// here and sent through the Cancel path.
void frmLogin::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cmdCancel_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Works one way: the button is disabled afterwards and nothing hides the rows again. Both the
// button places and the fixed size have to change to the same height, or the buttons would not
// stand at the bottom.
void frmLogin::Command1_Click() {
  for (int i = 0; i < 2; ++i) {
    lblNewPassword[i]->show();
    Text1[i]->show();
  }
  Command1->setEnabled(false);
  PlaceButtons(kHeightWithNewPasswordTwips);
  setFixedSize(Px(kWidthTwips), Px(kHeightWithNewPasswordTwips));
}

void frmLogin::cmdOK_Click() {
  // Without a press of Command1 the two new password boxes are still empty, and CheckLogin
  // receives empty strings for them.
  const app::LoginResult result =
      app::CheckLogin(state_.programFolder, txtPassword->text().toStdString(),
                      Text1[0]->text().toStdString(), Text1[1]->text().toStdString(),
                      state_.initialPassword);
  switch (result.outcome) {
    case app::LoginOutcome::Refused: {
      QString message = QString::fromUtf8(app::kLoginRefusedMessage);
      // The flag adds the damage notice to one refusal only, so later wrong attempts show the
      // short message.
      if (result.passwordFileDamaged && !passwordFileDamageSaid_) {
        passwordFileDamageSaid_ = true;
        message += QStringLiteral("\n\n") + QString::fromUtf8(app::kPasswordFileDamagedMessage);
      }
      prompts_.Message(this, message, QStringLiteral("Kullanıcı Girişi"));
      txtPassword->setFocus();
      // With the refused text selected, the next typing replaces it.
      txtPassword->selectAll();
      return;
    }
    case app::LoginOutcome::NewPasswordsDiffer:
      prompts_.Message(this, QString::fromUtf8(app::kNewPasswordsDifferMessage));
      // Returns without accept(), so the dialog stays open with the typed texts in place for
      // correction.
      return;
    case app::LoginOutcome::Accepted:
      break;
  }
  // A failure to store the new password is reported but does not undo the login: the code goes on
  // to accept().
  if (result.newPasswordNotStored || result.oldRecordNotReplaced)
    prompts_.Message(this, QString::fromStdString(result.storeError));
  // Set before accept(), so the value already holds when the dialog closes.
  OKisi = true;
  accept();
}

void frmLogin::cmdCancel_Click() {
  OKisi = false;
  // Where endProgram_ ends the process, nothing after it runs. Where it returns, as a function put
  // in by a test can, reject() still closes the dialog.
  endProgram_();
  reject();
}
