/*
 * Drives the login form as a user would, typing key by key and clicking its buttons, then checks
 * OKisi, the recorded messages and sifre.ini. Try builds a new form for each attempt over the same
 * AppState and temporary folder, so what one attempt leaves for the next passes through these two.
 * Tests that inspect the open form, or need two attempts on one form, build frmLogin themselves.
 * The order of attempts within a test matters, because storing a password changes which one passes
 * next.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_state.h"
#include "app/forms/frm_login.h"
#include "app/password_file.h"
#include "scripted_prompts.h"
#include "support/temp_folder.h"
#include "text/lines.h"
#include "typing.h"

namespace {

const QString kRefused = QStringLiteral("Gecersiz Kullanıcı Adı veya Şifre! Lütfen tekrar deneyin");
const QString kDiffer = QStringLiteral("Yeni şifreler uyumsuz lütfen tekrar deneyin");

class LoginTest : public ::testing::Test {
 protected:
  LoginTest() {
    state.programFolder = folder.path();
    // Passes only while the folder has no sifre.ini; once a password is stored there, this one is
    // refused.
    state.initialPassword = "908172";
  }

  // One login form; the password typed key by key, the new boxes filled when given.
  struct Attempt {
    bool ok = false;
    bool ended = false;
    std::vector<ShownMessage> messages;
  };
  Attempt Try(const QString& password, const QString& newPassword = {}, const QString& repeat = {}) {
    ScriptedPrompts prompts;
    Attempt attempt;
    frmLogin login(nullptr, state, prompts, [&] { attempt.ended = true; });
    TypeText(login.txtPassword, password);
    // One non-empty text is enough to open the new boxes, so Try("908172", "", "birşey") reaches
    // the form with the first box empty and the second filled. Command1 has to come before the
    // typing, since the boxes are hidden until it is clicked.
    if (!newPassword.isEmpty() || !repeat.isEmpty()) {
      login.Command1->click();
      TypeText(login.Text1[0], newPassword);
      TypeText(login.Text1[1], repeat);
    }
    login.cmdOK->click();
    // Copied out here because the form and its prompts end with this call.
    attempt.ok = login.OKisi;
    attempt.messages = prompts.messages;
    return attempt;
  }

  std::string PasswordFile() const { return text::ReadFileBytes(folder.path() / "sifre.ini"); }

  TempFolder folder;
  app::AppState state;
};

TEST_F(LoginTest, TheFormAsItOpens) {
  ScriptedPrompts prompts;
  frmLogin login(nullptr, state, prompts, [] {});
  EXPECT_EQ(login.windowTitle(), "Kullanıcı Girişi");
  // At 15 twips to the pixel, 2760 / 15 = 184; the opened form below is 4800 / 15 = 320.
  EXPECT_EQ(login.height(), 184);  // 2760 twips
  EXPECT_EQ(login.txtUserName->text().toStdString(), app::CurrentUserName());
  EXPECT_EQ(login.txtPassword->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(login.Text1[0]->isHidden());
  EXPECT_TRUE(login.Text1[1]->isHidden());
  EXPECT_TRUE(login.lblNewPassword[0]->isHidden());
  EXPECT_EQ(login.cmdOK->text(), "Tamam");
  EXPECT_TRUE(login.cmdOK->isDefault());
  EXPECT_EQ(login.cmdCancel->text(), "İptal");
  EXPECT_EQ(login.Command1->text(), "Şifre &Değiştir");
  EXPECT_FALSE(login.OKisi);

  login.Command1->click();
  EXPECT_EQ(login.height(), 320);  // 4800 twips
  EXPECT_FALSE(login.Text1[0]->isHidden());
  EXPECT_FALSE(login.Text1[1]->isHidden());
  EXPECT_EQ(login.lblNewPassword[1]->text(), "Yeni Şifre Tekrar");
  // The form grows once: after the first click there is no way to fold the new boxes away again.
  EXPECT_FALSE(login.Command1->isEnabled());
}

TEST_F(LoginTest, TheRowsStandInTheirOrderAboveTheButtonsAtTheBottom) {
  ScriptedPrompts prompts;
  frmLogin login(nullptr, state, prompts, [] {});
  // QRect::bottom() is the last row inside the button, so the band is one more than the free rows:
  // with a height of 184 and a bottom of 160 it gives 24, for the 23 rows 161 to 183.
  const auto bottomBand = [&] { return login.height() - login.cmdOK->geometry().bottom(); };
  EXPECT_LT(login.txtUserName->y(), login.txtPassword->y());
  EXPECT_LT(login.txtPassword->geometry().bottom(), login.cmdOK->y());
  EXPECT_EQ(login.cmdOK->y(), login.cmdCancel->y());
  EXPECT_LE(bottomBand(), 25);
  EXPECT_LT(login.Command1->geometry().bottom(), login.txtUserName->y());
  EXPECT_GT(login.Command1->x(), login.txtUserName->x());  // top right

  login.Command1->click();
  const QWidget* rows[] = {login.txtUserName, login.txtPassword, login.Text1[0], login.Text1[1], login.cmdOK};
  // Four neighbouring pairs out of five rows. Since bottom() is a row's own last pixel line, rows
  // may touch but not overlap.
  for (int i = 0; i + 1 < 5; ++i)
    EXPECT_LT(rows[i]->geometry().bottom(), rows[i + 1]->y()) << i;
  for (int i = 0; i < 2; ++i) EXPECT_EQ(login.lblNewPassword[i]->y(), login.Text1[i]->y());
  EXPECT_EQ(login.cmdOK->y(), login.cmdCancel->y());
  EXPECT_LE(bottomBand(), 25);
}

TEST_F(LoginTest, WithoutPasswordFileOnlyTheInitialPasswordPasses) {
  // Nothing typed, one digit short, one digit too many and a leading space: the comparison takes
  // no prefix and trims nothing.
  for (const QString& wrong : {QString(""), QString("90817"), QString("9081720"), QString(" 908172")}) {
    const Attempt a = Try(wrong);
    EXPECT_FALSE(a.ok) << wrong.toStdString();
    ASSERT_EQ(a.messages.size(), 1u);
    EXPECT_EQ(a.messages[0].text, kRefused);
    EXPECT_EQ(a.messages[0].title, "Kullanıcı Girişi");
  }
  const Attempt right = Try("908172");
  EXPECT_TRUE(right.ok);
  EXPECT_TRUE(right.messages.empty());
  // Logging in with the initial password does not by itself create the file.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sifre.ini"));
}

TEST_F(LoginTest, AStoredPasswordPassesExactlyAsStored) {
  app::StorePassword(folder.path(), "Gizli");
  // Wrong case, a prefix, an extra character, and the initial password, which no longer counts
  // once a file exists.
  for (const QString& wrong : {QString(""), QString("gizli"), QString("Giz"), QString("Gizli1"), QString("908172")})
    EXPECT_FALSE(Try(wrong).ok) << wrong.toStdString();
  EXPECT_TRUE(Try("Gizli").ok);
}

TEST_F(LoginTest, ANewPasswordIsStoredWhenBothBoxesAgree) {
  // The login password is right and the two new ones differ only in Turkish letters, so a
  // comparison that folded ç to c or ş to s would let them through. The mismatch refuses the whole
  // login and stores nothing.
  const Attempt differ = Try("908172", "Çalışkan", "Calıskan");
  EXPECT_FALSE(differ.ok);
  ASSERT_EQ(differ.messages.size(), 1u);
  EXPECT_EQ(differ.messages[0].text, kDiffer);
  EXPECT_EQ(differ.messages[0].title, "Sınav Değerlendirme");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sifre.ini"));

  // More than twelve characters, Turkish letters typed one by one.
  const QString longPassword = QStringLiteral("Çalışkan Öğrenci İşi");
  EXPECT_TRUE(Try("908172", longPassword, longPassword).ok);
  // The old form would give 32 bytes: 30 characters and a two-byte line end.
  EXPECT_NE(PasswordFile().size(), 32u);  // one current-form line, not the old 30-character form
  EXPECT_FALSE(Try("908172").ok);
  EXPECT_TRUE(Try(longPassword).ok);
}

TEST_F(LoginTest, AFirstNewBoxLeftEmptyChangesNothing) {
  // The first box decides whether a change is wanted. With it empty the text in the repeat box is
  // ignored, and the login goes on as usual.
  EXPECT_TRUE(Try("908172", "", "birşey").ok);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sifre.ini"));
}

TEST_F(LoginTest, AnOldFormRecordPassesOnceAndIsReplaced) {
  const std::optional<std::string> old = app::EncodeStoredPassword("abc12");
  // Encoding may yield no value, and reading an empty optional below would be undefined.
  ASSERT_TRUE(old);
  text::WriteCp1254Lines(folder.path() / "sifre.ini", {*old});
  EXPECT_TRUE(Try("abc12").ok);
  const std::string replaced = PasswordFile();
  // The successful login rewrote the record, so the next two attempts are checked against the new
  // form of the same password.
  EXPECT_EQ(replaced.find(*old), std::string::npos);
  EXPECT_TRUE(Try("abc12").ok);
  EXPECT_FALSE(Try("abc1").ok);
}

TEST_F(LoginTest, ANewPasswordThatCannotBeStoredIsSaidButTheLoginSucceeds) {
  state.programFolder = "/proc/self";  // nothing can be created there
  // With no sifre.ini in that folder the initial password still applies; only storing the new one
  // fails, and that does not undo the login.
  const Attempt a = Try("908172", "yeni", "yeni");
  EXPECT_TRUE(a.ok);
  ASSERT_EQ(a.messages.size(), 1u);
  EXPECT_EQ(a.messages[0].text.left(25), QString::fromUtf8(app::kNewPasswordNotStoredMessage).left(25));
}

TEST_F(LoginTest, ADamagedPasswordFileIsSaidOnceUnderTheRefusal) {
  // A record cut short after its parameters. It must not be treated like a missing file, or the
  // initial password typed below would pass.
  text::WriteFileAtomically(folder.path() / "sifre.ini", "$argon2id$v=19$m=65536,t=2,p=1$kesik\r\n");
  ScriptedPrompts prompts;
  // One form takes both clicks, where Try would build a new one each time. The first refusal
  // carries the note on the damaged file, the second is the plain refusal.
  frmLogin login(nullptr, state, prompts, [] {});
  for (int i = 0; i < 2; ++i) {
    TypeText(login.txtPassword, QStringLiteral("908172"));
    login.cmdOK->click();
  }
  EXPECT_FALSE(login.OKisi);
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[0].text, kRefused + "\n\n" + QString::fromUtf8(app::kPasswordFileDamagedMessage));
  EXPECT_EQ(prompts.messages[1].text, kRefused);
}

TEST_F(LoginTest, CancelAndEscEndTheProgram) {
  ScriptedPrompts prompts;
  int ended = 0;
  {
    frmLogin login(nullptr, state, prompts, [&] { ++ended; });
    login.cmdCancel->click();
    EXPECT_FALSE(login.OKisi);
  }
  // Counted after the form is destroyed, so a second call made while it closes would show here
  // too.
  EXPECT_EQ(ended, 1);
  {
    frmLogin login(nullptr, state, prompts, [&] { ++ended; });
    PressKey(&login, Qt::Key_Escape, QEvent::KeyPress);
    EXPECT_FALSE(login.OKisi);
  }
  EXPECT_EQ(ended, 2);
}

}  // namespace
