/*
 * Checks the main window in its two modes, faculty and vocational: the exam chooser, the report
 * and list panels, the evaluation and the item analysis. The tests act through menu entries,
 * buttons and _Click methods and read the result from the widgets and the shared state, which
 * keeps a current exam number for each mode. The menu lock runs through most of it: a panel or a
 * run takes it and gives it back, or leaves it to an editor that ends with EditorClosed. Work
 * outside the window goes through callbacks in ana->subsystems, which the tests replace with
 * lambdas.
 */
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

#include "ana_fixture.h"
#include "app/forms/form_units.h"
#include "app/forms/progress_panel.h"
#include "data/recordset.h"
#include "data/value.h"

namespace {

QColor Background(const QWidget* w) { return forms::BackgroundOf(w); }

TEST_F(AnaTest, AModeSwitchSetsMarksCaptionColourAndChooser) {
  Started();
  // Written as plain numbers rather than taken from the form's colour functions, so that a change
  // there is noticed here.
  const QColor faculty(255, 192, 128), vocational(0, 192, 192);
  EXPECT_EQ(ana->windowTitle(), " Sınav no girilmedi");
  EXPECT_EQ(Background(ana->centralWidget()), faculty);
  EXPECT_EQ(Background(ana->Frame13), faculty);
  EXPECT_FALSE(ana->Frame13->isHidden());
  EXPECT_EQ(ana->Frame13->title(), "Sınav Numarası");

  // A new faculty exam becomes current: the chooser hides, the caption shows the number.
  Choose(0);
  EXPECT_TRUE(ana->Frame13->isHidden());
  EXPECT_EQ(state.context.currentExamNo, "0001");
  EXPECT_EQ(ana->windowTitle(), " Sınav no: 0001");
  // Both sort lists already have their preset choice, although neither panel has been opened yet.
  EXPECT_EQ(ana->Combo2->currentText(), "Toplam Puan");
  EXPECT_EQ(ana->Combo6->currentText(), "Adı Soyadı");

  // The vocational mode has no exam yet: the chooser in its colour.
  ana->dbs->trigger();
  // The two mode entries exclude each other: checking one clears the other.
  EXPECT_TRUE(ana->dbs->isChecked());
  EXPECT_FALSE(ana->OSS->isChecked());
  EXPECT_EQ(ana->CurrentMode(), app::Mode::Vocational);
  EXPECT_EQ(ana->windowTitle(), " Sınav no girilmedi");
  EXPECT_EQ(Background(ana->centralWidget()), vocational);
  EXPECT_FALSE(ana->Frame13->isHidden());
  EXPECT_EQ(Background(ana->Frame13), vocational);

  // Back to the faculty mode with its exam: the chooser hides.
  ana->OSS->trigger();
  EXPECT_TRUE(ana->OSS->isChecked());
  EXPECT_FALSE(ana->dbs->isChecked());
  // The faculty exam number has survived the visit to the other mode, because each mode keeps its
  // own.
  EXPECT_EQ(ana->windowTitle(), " Sınav no: 0001");
  EXPECT_TRUE(ana->Frame13->isHidden());
  EXPECT_EQ(Background(ana->centralWidget()), faculty);
}

TEST_F(AnaTest, TheChooserListsTheExamsOfTheModeAndStartsWithNothingChosen) {
  Started();
  EXPECT_EQ(ana->Combo12->currentIndex(), -1);
  EXPECT_EQ(ana->Combo12->font().family(), "Courier New");
  EXPECT_EQ(ana->Combo12->font().pointSize(), 9);
  EXPECT_EQ(ana->Command34->text(), "Açıklamaya Göre");
  EXPECT_EQ(ana->Command38->text(), "Tarihe Göre");
  EXPECT_EQ(ana->Command45->text(), "İptal");
  EXPECT_EQ(ana->Command44->text(), "Tamam");
  EXPECT_TRUE(ana->Command44->isDefault());
  // By date at start: the active order's button is the disabled one.
  EXPECT_FALSE(ana->Command38->isEnabled());
  EXPECT_TRUE(ana->Command34->isEnabled());

  // Row 0 is "Yeni Sınav": it makes "0001" the current exam and hides the chooser.
  // sinavdegis_Click then asks for the chooser again with a freshly filled list.
  Choose(0);
  ana->sinavdegis_Click();
  EXPECT_EQ(ana->Combo12->count(), 1);  // no constants row yet: the new exam is not listed

  // "Tamam" with nothing chosen changes nothing.
  ana->Combo12->setCurrentIndex(-1);
  ana->Command44->click();
  EXPECT_TRUE(ana->Frame13->isHidden());
  EXPECT_EQ(state.context.currentExamNo, "0001");

  // In examListOrder -1 is the order by description and 0 the order by date. The chooser is hidden
  // at this point; click() still works on a hidden button, but not on a disabled one, so the two
  // orders have to be tried in turn.
  ana->Command34->click();
  EXPECT_EQ(state.examListOrder, -1);
  EXPECT_TRUE(ana->Command38->isEnabled());
  EXPECT_FALSE(ana->Command34->isEnabled());
  ana->Command38->click();
  EXPECT_EQ(state.examListOrder, 0);

  ana->Command45->click();
  EXPECT_TRUE(ana->Frame13->isHidden());
  EXPECT_EQ(state.context.currentExamNo, "0001");
}

TEST_F(AnaTest, EnterPressesTamamWhileTheChooserIsShown) {
  Started();
  // A row has to be chosen first, since "Tamam" ignores an empty choice.
  ana->Combo12->setCurrentIndex(0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // The key is sent to the window itself, so its own key handling must press "Tamam": a
  // QMainWindow, unlike a QDialog, does not act on a default button by itself.
  QApplication::sendEvent(ana.get(), &enter);
  EXPECT_EQ(state.context.currentExamNo, "0001");
}

TEST_F(AnaTest, WhileTheMenusAreLockedTheChooserCannotSwitchTheExam) {
  Started();
  ana->Combo12->setCurrentIndex(0);
  ana->LockMainMenus();
  // The lock disables the chooser's frame, and Qt passes the disabled state on to the controls
  // inside it; enabling the frame brings them back.
  EXPECT_FALSE(ana->Command44->isEnabled());
  EXPECT_FALSE(ana->Combo12->isEnabled());
  ana->UnlockMainMenus();
  EXPECT_TRUE(ana->Command44->isEnabled());
}

TEST_F(AnaTest, TheFacultyReportPanel) {
  Started();
  Choose(0);
  // The setting uses -1 for on and 0 for off. It is set before the panel opens, because Check9 is
  // expected to show it from the start.
  state.settings.maskStudentNumbers = -1;
  ana->karneliste->trigger();
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_FALSE(ana->Frame3->isHidden());
  // The panel lies below the toolbar, so its 44 pixels come off the top: 840 / 15 = 56 and 56 - 44
  // = 12. The others are divided only: 60 / 15 = 4, 7575 / 15 = 505, 6615 / 15 = 441.
  EXPECT_EQ(ana->Frame3->geometry(), QRect(4, 12, 505, 441));  // left 60, top 840; 7575 x 6615
  EXPECT_TRUE(ana->Check9->isChecked());
  EXPECT_EQ(ana->Check9->text(), "Öğrenci Numaraları xxx***xx şeklinde olsun");
  EXPECT_EQ(Items(ana->Combo2), (QStringList{"Numara", "Adı Soyadı", "Toplam Puan"}));

  struct Button {
    const char* name;
    const char* caption;
    QRect place;
  };
  // Listed in the order of reportButtons, row by row: four columns 96 pixels apart from x = 40,
  // rows 56 apart from y = 80. With 14 buttons the last row holds two.
  const Button buttons[] = {
      {"Command12", "&Tüm Dersler (Excel)", {40, 80, 89, 49}},
      {"Command17", "Öğ&renci Cevap Ayrıntıları (Excel)", {136, 80, 89, 49}},
      {"Command21", "Öğ&renci Ders Ayrıntıları (Excel)", {232, 80, 89, 49}},
      {"Command30", "&Tüm Dersler (Excel Sadece Doğru)", {328, 80, 89, 49}},
      {"Command25", "Puan Sonuç Listesi", {40, 136, 89, 49}},
      {"Command26", "Detaylı Sonuç Listesi", {136, 136, 89, 49}},
      {"Command27", "Askı Listesi", {232, 136, 89, 49}},
      {"Command29", "Madde K&orelasyon Analizi", {328, 136, 89, 49}},
      {"Command31", "&Tüm Dersler (Excel Doğru-Pratik)", {40, 192, 89, 49}},
      {"Command33", "&Tüm Dersler (Doğru-Pratik Baraj)", {136, 192, 89, 49}},
      {"Command39", "Öğrenci Not Listesi", {232, 192, 89, 49}},
      {"Command41", "Öğrenci Not Listesi (TC)", {328, 192, 89, 49}},
      {"Command42", "&Tüm Dersler (Excel TC)", {40, 248, 89, 49}},
      {"Command43", "KR20 Analizi (Excel)", {136, 248, 89, 49}},
  };
  // An assert, because the loop below indexes 14 entries.
  ASSERT_EQ(ana->reportButtons.size(), 14u);
  for (size_t i = 0; i < 14; ++i) {
    const QPushButton* b = ana->reportButtons[i];
    SCOPED_TRACE(buttons[i].name);
    EXPECT_EQ(b->objectName(), buttons[i].name);
    EXPECT_EQ(b->text(), QString::fromUtf8(buttons[i].caption));
    EXPECT_EQ(b->geometry(), buttons[i].place);
    EXPECT_EQ(b->palette().color(QPalette::Button), QColor(192, 192, 0));
    EXPECT_EQ(b->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(b->font().pointSizeF(), 8.25);
  }
  // Until its report is built, a button says so.
  ana->reportButtons[2]->click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, kNotYetAvailable);

  // The masking box changes the setting for the run only.
  ana->Check9->click();
  EXPECT_EQ(state.settings.maskStudentNumbers, 0);
  ana->Check9->click();
  EXPECT_EQ(state.settings.maskStudentNumbers, -1);

  EXPECT_EQ(ana->Command5->text(), "&Kapat");
  ana->Command5->click();
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_TRUE(ana->Frame3->isHidden());
}

TEST_F(AnaTest, TheVocationalListPanelOnlySetsTheSortIndex) {
  Started();
  ana->dbs_Click();
  // dbs_Click has opened the chooser, as no vocational exam is current. It is cancelled here, and
  // the list panel opens even without an exam.
  ana->Command45->click();
  ana->karneliste_Click();
  EXPECT_TRUE(ana->MenusLocked());
  // karneliste_Click picks the panel by mode: Frame9 in the vocational mode, Frame3 in the faculty
  // mode.
  EXPECT_FALSE(ana->Frame9->isHidden());
  EXPECT_TRUE(ana->Frame3->isHidden());
  EXPECT_EQ(Background(ana->Frame9), QColor(0, 192, 192));
  EXPECT_EQ(Items(ana->Combo6), (QStringList{"Adı Soyadı", "Öğrenci No", "Puan"}));
  EXPECT_EQ(ana->Command22->text(), "&Liste");
  EXPECT_EQ(ana->Command37->text(), "Sadece &Numara Olan Liste");
  EXPECT_EQ(ana->Command20->text(), "&Kapat");
  EXPECT_EQ(ana->Command37->geometry(), QRect(144, 64, 97, 41));

  // Both buttons read Combo6 when they are clicked and translate its text into an index name:
  // "Öğrenci No" becomes "E_DERNO" and "Puan" becomes "der_sos".
  ana->Combo6->setCurrentText("Öğrenci No");
  ana->Command22->click();
  EXPECT_EQ(state.sortIndexName, "E_DERNO");
  ana->Combo6->setCurrentText("Puan");
  ana->Command37->click();
  EXPECT_EQ(state.sortIndexName, "der_sos");
  EXPECT_TRUE(prompts.messages.empty());

  ana->Command20->click();
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_TRUE(ana->Frame9->isHidden());
}

TEST_F(AnaTest, EntriesOfLaterPartsTakeAndReleaseTheLock) {
  Started();
  // Without a current exam "&Sabit bilgiler" and "&Cevap Anahtarları" do nothing.
  ana->SetStatus("eski");
  ana->sabit->trigger();
  ana->cevap->trigger();
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_FALSE(ana->MenusLocked());
  // The old status text is wiped even though the two entries did nothing else.
  EXPECT_EQ(ana->staLabel->text(), "");

  Choose(0);
  // With an exam chosen, each entry gets as far as its subsystem, says that it is not available
  // and gives the lock back, so that the next entry can run. The messages are cleared on every
  // pass, so the count of one holds for each entry alone.
  for (QAction* entry : {ana->sabit, ana->cevap, ana->kontrol, ana->grupgir}) {
    SCOPED_TRACE(entry->objectName().toStdString());
    prompts.messages.clear();
    entry->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, kNotYetAvailable);
    EXPECT_FALSE(ana->MenusLocked());
  }

  // The editor a later part opens holds the lock until it closes.
  bool opened = false;
  // The lambda returns at once while the editor counts as open. sabit_Click must therefore leave
  // the lock on when it returns, and EditorClosed is what releases it.
  ana->subsystems.openConstantsEditor = [&](app::Mode) { opened = true; };
  ana->sabit->trigger();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(ana->MenusLocked());
  ana->EditorClosed();
  EXPECT_FALSE(ana->MenusLocked());
}

TEST_F(AnaTest, TheEvaluationLocksShowsTheProgressAndEndsUnlocked) {
  Started();
  Choose(0);
  bool lockedDuringRun = false, panelShown = false;
  // The run takes place inside the trigger, and the lock and the panel are gone when it returns,
  // so they can be observed only from within the callback.
  ana->subsystems.evaluateFacultyExam = [&] {
    lockedDuringRun = ana->MenusLocked();
    panelShown = !ana->Frame5->isHidden();
  };
  ana->degerlendirme->trigger();
  EXPECT_TRUE(lockedDuringRun);
  EXPECT_TRUE(panelShown);
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_TRUE(ana->Frame5->isHidden());

  // A run that hands over to the constants editor leaves the unlocking to it.
  ana->subsystems.openConstantsEditor = [](app::Mode) {};
  // The constants editor is opened in the middle of the run, so the run and the editor share one
  // uncounted lock. The evaluation must hide its panel but not unlock at its end, or the menus
  // would be free while the editor is still open.
  ana->subsystems.evaluateFacultyExam = [&] { ana->sabit_Click(); };
  ana->degerlendirme_Click();
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_TRUE(ana->Frame5->isHidden());
  ana->EditorClosed();
  EXPECT_FALSE(ana->MenusLocked());

  // Not built yet in the vocational mode: said, then unlocked.
  ana->dbs_Click();
  // The faculty callback is still set. Were it called in this mode, the constants editor would
  // take the lock and the checks below would fail.
  ana->degerlendirme_Click();
  EXPECT_EQ(MessageTexts().back(), kNotYetAvailable);
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_TRUE(ana->Frame5->isHidden());
}

TEST_F(AnaTest, TheItemAnalysisAsksFirstAndComputesOnlyInTheFacultyMode) {
  Started();
  int computed = 0, written = 0;
  bool locked = false;
  // The result true reports success, and the status text then changes from "yapılıyor..." to
  // "yapıldı.".
  ana->subsystems.computeItemAnalysis = [&] {
    ++computed;
    locked = ana->MenusLocked();
    EXPECT_EQ(ana->staLabel->text(), "Soru Analizi yapılıyor...");
    return true;
  };
  ana->subsystems.writeItemAnalysisWorkbook = [&] {
    ++written;
    // The lock covers the computing alone and must be off again before the workbook is written.
    EXPECT_FALSE(ana->MenusLocked());
  };
  // One answer for each of the three triggers, used in order: Yes computes and writes, No writes
  // without computing, Cancel does neither.
  prompts.answers = {forms::Answer::Yes, forms::Answer::No, forms::Answer::Cancel};
  ana->fre1->trigger();
  EXPECT_EQ(prompts.questions.back(), "Hesaplanacak mı?");
  EXPECT_EQ(computed, 1);
  EXPECT_TRUE(locked);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(ana->staLabel->text(), "Soru Analizi yapıldı.");
  ana->fre1->trigger();
  EXPECT_EQ(computed, 1);
  EXPECT_EQ(written, 2);
  ana->fre1->trigger();
  EXPECT_EQ(written, 2);
  // Null means that no override cursor is left on Qt's stack; one set during the work must have
  // been restored, also after Cancel.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  ana->dbs_Click();
  // The vocational mode still asks, but neither answer computes or writes: 3 + 2 = 5 questions
  // while both counters stand still.
  prompts.answers = {forms::Answer::Yes, forms::Answer::No};
  ana->fre1_Click();
  ana->fre1_Click();
  EXPECT_EQ(computed, 1);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(prompts.questions.size(), 5u);
  EXPECT_FALSE(ana->MenusLocked());
}

TEST_F(AnaTest, TheOpticalReaderProgramMissingIsSaid) {
  Started();
  ana->optik->trigger();
  // Compares the whole list, so a second message would fail as well.
  EXPECT_EQ(MessageTexts(), std::vector<QString>{"Optik Okuyucu Programı bulunamadı."});
  EXPECT_FALSE(ana->MenusLocked());
}

}  // namespace

namespace {

TEST_F(AnaTest, ChoosingAListedExamOfEitherMode) {
  Started();
  // The chooser's list is filled from these recordsets, so the rows are added to them directly.
  // The faculty row is listed by date and description; the vocational row has no date and is
  // listed by its number.
  data::Recordset& faculty = state.recordsets.sabitRs;
  faculty.AddNew();
  faculty.SetField("s_no", "12");
  faculty.SetField("Aciklama", "Final");
  faculty.SetField("tarih", data::Value(data::DateValue{45356}));  // 05.03.2024
  faculty.Update();
  data::Recordset& vocational = state.recordsets.dbsSabitRs;
  vocational.AddNew();
  vocational.SetField("s_no", "0003");
  vocational.SetField("Aciklama", "Bütünleme");
  vocational.Update();

  ana->sinavdegis_Click();
  EXPECT_EQ(Items(ana->Combo12), (QStringList{"Yeni Sınav", "05.03.2024  -  Final"}));
  Choose(1);
  // The stored "12" comes back filled with blanks to four characters, and the caption shows it
  // that way. Code that compares exam numbers has to reckon with the blanks.
  EXPECT_EQ(state.context.currentExamNo, "12  ");
  EXPECT_EQ(ana->windowTitle(), " Sınav no: 12  ");
  EXPECT_EQ(state.context.examDescription, "Final");

  ana->dbs_Click();
  EXPECT_EQ(Items(ana->Combo12), (QStringList{"Yeni Sınav", "0003  -  Bütünleme"}));
  Choose(1);
  EXPECT_EQ(state.context.currentVocationalExamNo, "0003");
  EXPECT_EQ(ana->windowTitle(), " Sınav no: 0003");
  // Choosing in the vocational mode has not touched the faculty number.
  EXPECT_EQ(state.context.currentExamNo, "12  ");

  // A new vocational exam is counted from the vocational table.
  Choose(0);
  // One above the listed "0003"; the faculty row "12" plays no part.
  EXPECT_EQ(state.context.currentVocationalExamNo, "0004");
}

}  // namespace
