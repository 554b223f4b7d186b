/*
 * Runs the evaluation from the main window's menu action to its end and checks what each outcome
 * leaves behind: menu lock, progress panel, override cursor, messages, status text and result
 * table. A test first starts the window with the evaluation installed, then fills the tables in
 * sinavDb and sets the answers to the coming dialogs in prompts, and only then triggers
 * degerlendirme. Everything the run needs must be in place by that trigger, because the checks
 * follow it directly. Leaving one preparation out is how the tests reach the cancelled and failed
 * endings.
 */
#include <QApplication>
#include <QTest>
#include <fstream>
#include <new>

#include "app/forms/progress_panel.h"
#include "constants/forms/frm_sabitler.h"
#include "evaluation/faculty_run.h"
#include "evaluation/forms/evaluation_forms.h"
#include "forms/ana_fixture.h"
#include "keys/booklet_layout.h"
#include "text/cp1254.h"

namespace {

// A message as the main window shows it: its carriage returns as line breaks.
QString Shown(const char* text) { return QString(text).replace(QChar('\r'), QChar('\n')); }

class AnaEvaluationTest : public AnaTest {
 protected:
  // An editor left open by a test is closed before the base fixture is taken down. Deletions
  // requested through deleteLater wait for an event loop, and none runs between tests, so they are
  // delivered here by hand.
  void TearDown() override {
    if (frmSABITLER* editor = OpenConstantsEditor()) editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AnaTest::TearDown();
  }
  // Started with the evaluation installed and a new exam 0001 chosen.
  void StartWithExam() {
    Started();
    InstallFacultyEvaluation(*ana);
    Choose(0);
    ASSERT_EQ(state.context.currentExamNo, "0001");
  }
  // Gives exam 0001 the least a run can score: two questions in the first course, weight 1.0, and
  // the key "AB". Tests about missing constants leave this call out.
  void AddConstantsAndKeys() {
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.AddNew();
    sabit.SetField("s_no", data::Value("0001"));
    sabit.SetField("Munit1ss", data::Value(2));
    sabit.SetField("Munit1ks", data::Value(1.0));
    sabit.Update();
    data::Recordset keys = state.sinavDb.OpenTable("Cevap");
    keys.AddNew();
    keys.SetField("s_no", data::Value("0001"));
    keys.SetField("sozel_a", data::Value("AB"));
    keys.Update();
  }
  // Cp1254 holds each Turkish letter in one byte, so the fixed columns after the name stay in
  // place; UTF-8 would take two bytes for Ö, Ğ and İ and shift them. Binary mode keeps the line
  // end exactly as written.
  QString ReaderFile() {
    const std::filesystem::path path = folder / "okuma.dat";
    std::ofstream out(path, std::ios::binary);
    out << text::EncodeCp1254("ÖĞRENCİ             0000000101AAB") << "\r\n";
    return QString::fromStdString(path.string());
  }
  // A null override cursor means that each cursor set during the run was also restored. The test
  // in which the constants editor opens can't use this helper, since the menus stay locked there.
  void ExpectRunEnded() {
    EXPECT_FALSE(ana->MenusLocked());
    EXPECT_TRUE(ana->Frame5->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
};

TEST_F(AnaEvaluationTest, CompletedRunEndsOnItsStatusWithMenusEnabled) {
  StartWithExam();
  AddConstantsAndKeys();
  prompts.openPaths = {ReaderFile()};
  ana->degerlendirme->trigger();
  ExpectRunEnded();
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(prompts.openTitles, std::vector<QString>{evaluation::kOpenDialogTitle});
  EXPECT_EQ(ana->staLabel->text(), QString(evaluation::kCompletedStatus));
  EXPECT_EQ(ana->progressTotal, 2);  // one line read, plus one
  EXPECT_EQ(ana->progressDone, 1);
  EXPECT_EQ(ana->fileDialog.FileName(), ReaderFile());
  data::Recordset results = state.sinavDb.OpenTable("oss0001");
  ASSERT_EQ(results.RecordCount(), 1);
  // Both answers match the key "AB", so two right answers at weight 1.0 give 2.0.
  EXPECT_EQ(results.Field("E_KPPUAN"), data::Value(2.0));
  // Closes the test's own recordset, so that only those left by the run are open during the
  // maintenance below.
  results.Close();

  // The recordsets the run leaves open do not stand in the way of the maintenance.
  ana->dosduz_Click();
  EXPECT_EQ(ana->staLabel->text(), QStringLiteral("Dosya Düzenleme işlemi tamamlandı."));
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(AnaEvaluationTest, CancelledDialogEndsWithMenusEnabledAndPanelHidden) {
  StartWithExam();
  AddConstantsAndKeys();
  // No path was set in prompts, which makes the file dialog end as cancelled. Constants and keys
  // exist, so the run does get as far as that dialog.
  ana->degerlendirme->trigger();
  ExpectRunEnded();
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_FALSE(state.sinavDb.HasTable("oss0001"));
}

TEST_F(AnaEvaluationTest, FailureShowsItsMessageAndEndsTheRun) {
  StartWithExam();
  AddConstantsAndKeys();
  // The path is only built, never written, so opening it must fail; the message is the full path
  // followed by the suffix.
  const QString missing = QString::fromStdString((folder / "yok.dat").string());
  prompts.openPaths = {missing};
  ana->degerlendirme->trigger();
  ExpectRunEnded();
  EXPECT_EQ(MessageTexts(), std::vector<QString>{missing + evaluation::kFileNotFoundSuffix});
}

// A failure of another kind than the database's (here a failed allocation while the reader
// file dialog is up) ends the run with its Turkish message; the program goes on.
TEST_F(AnaEvaluationTest, AFailureOfAnyKindEndsTheRunWithItsMessage) {
  StartWithExam();
  AddConstantsAndKeys();
  prompts.whileShown = [this] {
    // The hook clears itself before throwing, so it fires only once.
    prompts.whileShown = nullptr;
    throw std::bad_alloc();
  };
  ana->degerlendirme->trigger();
  ExpectRunEnded();
  EXPECT_EQ(MessageTexts(),
            std::vector<QString>{QStringLiteral("Değerlendirme yapılamadı; kayıtlı bilgiler değiştirilmedi. "
                                                "Sebep: bellek yetersiz")});
  EXPECT_FALSE(state.sinavDb.HasTable("oss0001"));
  EXPECT_EQ(endCount, 0);
}

TEST_F(AnaEvaluationTest, MissingConstantsOpenTheEditorWhichKeepsTheLock) {
  StartWithExam();
  InstallConstantsEditor(*ana);
  ana->degerlendirme->trigger();
  EXPECT_EQ(MessageTexts(), std::vector<QString>{Shown(keys::kConstantsTableEmptyMessage)});
  frmSABITLER* editor = OpenConstantsEditor();
  ASSERT_NE(editor, nullptr);
  // The lock passes from the run to the editor: panel and cursor are already back to normal, but
  // the menus stay locked until the editor closes.
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_TRUE(ana->Frame5->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  editor->close();
  EXPECT_FALSE(ana->MenusLocked());
}

TEST_F(AnaEvaluationTest, WithoutCurrentExamNothingOpensAndTheExitUnlocks) {
  Started();
  InstallFacultyEvaluation(*ana);
  InstallConstantsEditor(*ana);
  ASSERT_EQ(state.context.currentExamNo, "");
  ana->degerlendirme->trigger();
  EXPECT_EQ(MessageTexts(), std::vector<QString>{Shown(keys::kConstantsTableEmptyMessage)});
  // The message is the same as with a chosen exam, but without an exam number no editor opens, so
  // the run itself has to release the menus.
  EXPECT_EQ(OpenConstantsEditor(), nullptr);
  ExpectRunEnded();
}

}  // namespace
