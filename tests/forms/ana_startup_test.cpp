/*
 * Tests the start of the program in its two steps: Form_Load opens the databases of a program
 * folder and leaves the window hidden, then the first Form_Activate asks for the login and opens
 * the faculty chooser. state.ilkgecis is true between the two and marks the activation that has to
 * ask. A failed load or login calls the end callback, which the tests count instead of leaving the
 * process.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ana_fixture.h"
#include "app/forms/frm_login.h"
#include "data/database.h"

namespace {

TEST_F(AnaTest, StartsOnTheDeliveredFolderInTheFacultyModeWithoutShowing) {
  ASSERT_TRUE(Load());
  EXPECT_EQ(endCount, 0);
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_TRUE(ana->isHidden());
  EXPECT_TRUE(ana->OSS->isChecked());
  EXPECT_FALSE(ana->dbs->isChecked());
  EXPECT_TRUE(state.ilkgecis);
  EXPECT_EQ(ana->pos(), QPoint(0, 0));
  EXPECT_TRUE(state.sinavDb.IsOpen());
  EXPECT_TRUE(state.dbsDb.IsOpen());
  EXPECT_TRUE(state.recordsets.ossgenelRs.IsOpen());
  // Loading makes the program folder the current one. canonical resolves symbolic links in the
  // temporary path, which current_path may report already resolved.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.path()));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "sinav.ini"));
}

// One way to damage a complete program folder, with the message line that must name the damage.
struct BrokenFolder {
  const char* name;
  std::function<void(const std::filesystem::path&)> breakIt;
  const char* detail;  // the line under the message
};

TEST_F(AnaTest, AMissingImportantFileEndsTheProgramBeforeTheWindowShows) {
  const BrokenFolder cases[] = {
      {"sinav.mdb missing", [](const std::filesystem::path& f) { std::filesystem::remove(f / "sinav.mdb"); },
       "sinav.mdb açılamadı: dosya ya da klasör bulunamadı."},
      {"dbs.mdb missing", [](const std::filesystem::path& f) { std::filesystem::remove(f / "dbs.mdb"); },
       "dbs.mdb açılamadı: dosya ya da klasör bulunamadı."},
      {"ossgenel missing",
       [](const std::filesystem::path& f) {
         // db lives only inside this lambda, so it is gone before Form_Load opens the same file.
         data::Database db = data::Database::Open(f / "sinav.mdb");
         db.DropTable("ossgenel");
       },
       "sinav.mdb içinde ossgenel tablosu açılamadı."},
  };
  for (const BrokenFolder& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own folder, state, prompts and window, so no damage carries over to the
    // next.
    TempFolder broken;
    CreateDeliveredProgramFolder(broken.path());
    c.breakIt(broken.path());
    app::AppState brokenState;
    ScriptedPrompts brokenPrompts;
    int ended = 0;
    Ana window(brokenState, brokenPrompts, [&] { ++ended; });
    // The callback returns here, so Form_Load must stop by itself after calling it; false tells
    // its caller that the start failed.
    EXPECT_FALSE(window.Form_Load(broken.path()));
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(brokenPrompts.messages.size(), 1u);
    EXPECT_EQ(brokenPrompts.messages[0].text, QString("Önemli Bir dosya silinmiş\n") + c.detail);
    EXPECT_EQ(brokenPrompts.messages[0].title, "Sınav Değerlendirme");
    EXPECT_TRUE(window.isHidden());
  }
}

// Drives the login form once the activation has shown it.
void AnswerLogin(const QString& password, bool cancel = false) {
  // Call this before Form_Activate, which waits in the login's modal loop: the timer fires inside
  // that loop. The arguments are captured by copy, because this function has long returned by
  // then.
  QTimer::singleShot(0, [password, cancel] {
    auto* login = qobject_cast<frmLogin*>(QApplication::activeModalWidget());
    ASSERT_NE(login, nullptr);
    if (cancel) {
      login->cmdCancel->click();
      return;
    }
    login->txtPassword->setText(password);
    login->cmdOK->click();
  });
}

TEST_F(AnaTest, TheFirstActivationAsksForTheLoginThenOpensTheFacultyChooser) {
  ASSERT_TRUE(Load());
  AnswerLogin("908172");
  ana->Form_Activate();
  EXPECT_EQ(endCount, 0);
  EXPECT_FALSE(state.ilkgecis);
  EXPECT_EQ(ana->windowTitle(), " Sınav no girilmedi");
  EXPECT_FALSE(ana->Frame13->isHidden());
  EXPECT_EQ(Items(ana->Combo12), QStringList{"Yeni Sınav"});

  // A later activation without the sheet panel asks nothing.
  ana->Form_Activate();
  EXPECT_EQ(endCount, 0);
}

TEST_F(AnaTest, ALoginLeftWithoutSuccessEndsTheProgram) {
  ASSERT_TRUE(Load());
  AnswerLogin("", /*cancel=*/true);
  ana->Form_Activate();
  // A lower bound only, as cancelling may reach the end callback more than once. Closing by the
  // title bar, below, must give exactly one call.
  EXPECT_GE(endCount, 1);
  EXPECT_TRUE(ana->Frame13->isHidden());  // the faculty switch never ran

  // Closed by its title bar.
  endCount = 0;
  // Makes the next activation count as the first one again, so that the login is asked for a
  // second time.
  state.ilkgecis = true;
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  ana->Form_Activate();
  EXPECT_EQ(endCount, 1);
  EXPECT_TRUE(ana->Frame13->isHidden());
}

}  // namespace
