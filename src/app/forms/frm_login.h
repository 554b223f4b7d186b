#pragma once
// frmLogin "Kullanıcı Girişi": the password check of the first activation, with an optional change
// of the password in the same step. The check and the password file belong to app/password_file.
#include <QDialog>
#include <array>

#include "app/app_state.h"
#include "app/forms/end_program.h"
#include "app/forms/prompts.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QDialog {
  Q_OBJECT
 public:
  frmLogin(QWidget* owner, const app::AppState& state, forms::Prompts& prompts,
           forms::EndProgram endProgram);

  void Form_Load();
  void Command1_Click();  // "Şifre &Değiştir"
  void cmdOK_Click();
  void cmdCancel_Click();

  bool OKisi = false;  // true once the login succeeded

  QLabel* lblUserName;
  QLineEdit* txtUserName;
  QLabel* lblPassword;
  QLineEdit* txtPassword;
  std::array<QLabel*, 2> lblNewPassword;
  std::array<QLineEdit*, 2> Text1;  // the new password and its repetition
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* Command1;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // "Tamam" and "İptal" at the bottom of a form of this height.
  void PlaceButtons(int formHeightTwips);

  bool passwordFileDamageSaid_ = false;  // the damaged-file notice is said once
  const app::AppState& state_;
  forms::Prompts& prompts_;
  forms::EndProgram endProgram_;
};
