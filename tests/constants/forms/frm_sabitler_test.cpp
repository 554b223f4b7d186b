/*
 * Drives the constants editor together with the main window, mostly through clicks and keystrokes,
 * and checks what the boxes show, what reaches the tables and the shared state, and whether the
 * main menus are locked. A test usually starts with the fixture's Open(), which starts the program
 * and chooses an exam only while there is no main window yet. A second Open() in the same test
 * therefore shows the current exam again, unless Choose(0) made a new one in between. Messages and
 * file dialogs run through prompts, which records the texts and hands out the paths queued by the
 * test.
 */
#include "constants/forms/frm_sabitd.h"
#include "constants/forms/frm_sabitler.h"
#include "constants/practical_import.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <map>

#include "app/forms/form_units.h"
#include "data/date_serial.h"
#include "forms/ana_fixture.h"
#include "forms/typing.h"
#include "forms/window_focus.h"
#include "support/program_folder.h"

namespace {

using constants::BoxArray;

// Tests reach the editor through the menu action of a real main window, so locking, loading and
// closing run as they do in the program.
class FrmSabitlerTest : public AnaTest {
 protected:
  // A test may end with the editor still open. It is closed here, and pending deferred deletions
  // are carried out by hand because no event loop runs between tests, all before the base fixture
  // tears down its part.
  void TearDown() override {
    if (frmSABITLER* editor = OpenConstantsEditor()) editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AnaTest::TearDown();
  }
  // Started, a new exam chosen, the editor opened through "&Sabit bilgiler".
  frmSABITLER& Open() {
    // Skipped when the test has called Started() itself; such a test must also install the editor
    // and choose the exam on its own.
    if (!ana) {
      Started();
      actions = &InstallConstantsEditor(*ana);
      Choose(0);
    }
    ana->sabit->trigger();
    frmSABITLER* editor = OpenConstantsEditor();
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  static QString Text(QLineEdit* box) { return box->text(); }
  // Hooks returned by InstallConstantsEditor. Null until Open() or the test stores them, so a test
  // that sets a hook must open the editor first.
  FrmSabitlerActions* actions = nullptr;
};

// Where a control lies on the form, inside the frame that holds it or not.
QRect PlaceOn(const QWidget& form, const QWidget* control) {
  // mapTo needs the form to be an ancestor of the control. It brings controls from different
  // frames into one coordinate system, without which their rectangles could not be compared.
  return QRect(control->mapTo(&form, QPoint(0, 0)), control->size());
}

// Every caption can be read: a label shows all its lines and no button lies over a label.
TEST_F(FrmSabitlerTest, NoCaptionIsCutOrCovered) {
  frmSABITLER& editor = Open();
  const auto labels = editor.findChildren<QLabel*>();
  const auto buttons = editor.findChildren<QPushButton*>();
  for (QLabel* label : labels) {
    // isVisibleTo leaves out labels that are hidden on the form itself, whether or not the form is
    // on screen.
    if (!label->isVisibleTo(&editor) || label->text().isEmpty()) continue;
    // The height of a wrapped text depends on the width it gets, so sizeHint alone would not tell
    // how many lines it needs. Two pixels of excess are tolerated below.
    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    EXPECT_LE(needed, label->height() + 2) << label->text().toStdString();
    // Wrapping breaks between words only: a single word wider than its label would be cut even
    // where the height is enough.
    for (const QString& word : label->text().split(' '))
      EXPECT_LE(label->fontMetrics().horizontalAdvance(word), label->width()) << word.toStdString();
    for (QPushButton* button : buttons)
      EXPECT_FALSE(button->isVisibleTo(&editor) && PlaceOn(editor, button).intersects(PlaceOn(editor, label)))
          << label->text().toStdString() << " under " << button->text().toStdString();
  }
}

TEST_F(FrmSabitlerTest, OpensModelessOverTheNewExamWithMenusLocked) {
  frmSABITLER& editor = Open();
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_FALSE(editor.isModal());
  EXPECT_TRUE(editor.isVisible());
  // No parent, so the editor is a top-level window of its own although the main window opened it.
  EXPECT_EQ(editor.parentWidget(), nullptr);
  EXPECT_EQ(editor.windowTitle(), "Sabitlerin Girilmesi");
  EXPECT_EQ(forms::BackgroundOf(&editor), QColor(255, 192, 128));
  EXPECT_EQ(editor.size(), QSize(forms::Px(frmSABITLER::kWidthTwips), forms::Px(frmSABITLER::kHeightTwips)));
  EXPECT_EQ(Text(editor.txtFields1[constants::kExamNumberBox]), "0001");
  // An empty sabit: only the exam number is shown, and the row is added.
  EXPECT_EQ(Text(editor.txtFields1[constants::kDateBox]), "");
  EXPECT_EQ(editor.lblLabels42->text(), "Toplam");
  // The count goes up by one with each load of the boxes, so 1 means that opening did not load
  // twice.
  EXPECT_EQ(editor.ActivationCount(), 1);
  // The first opening added the exam's row.
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "sabit", "0001"), 1);

  // Esc pressed inside a box has to close the whole editor and give the menus back.
  QTest::keyClick(editor.txtFields[0], Qt::Key_Escape);
  EXPECT_EQ(OpenConstantsEditor(), nullptr);
  EXPECT_FALSE(ana->MenusLocked());

  // The next new exam is not in a sabit that holds rows: today's date and the institution.
  state.settings.institutionName = "Tıp Fakültesi";
  // Settings and context get the same name, so the check below does not depend on which of them
  // the editor reads.
  state.context.institutionName = "Tıp Fakültesi";
  // Makes exam 0002. By now sabit holds the row of 0001, which is what turns the defaults on.
  Choose(0);
  frmSABITLER& second = Open();
  EXPECT_EQ(Text(second.txtFields1[constants::kExamNumberBox]), "0002");
  EXPECT_EQ(Text(second.txtFields1[constants::kDateBox]),
            QString::fromStdString(data::FormatDateSerial(constants::SystemToday().serial)));
  EXPECT_EQ(Text(second.txtFields1[constants::kInstitutionBox]), "Tıp Fakültesi");
}

TEST_F(FrmSabitlerTest, ControlsWithCaptionLimitAndEnabledState) {
  frmSABITLER& editor = Open();
  struct Row {
    QLineEdit* box;
    const char* name;
    int limit;
    bool enabled;
  };
  // 32767 is the length a QLineEdit has by default, so Text2, Text4 and Text5 carry no limit of
  // their own. The disabled boxes are there to be read, not typed in.
  const Row rows[] = {
      {editor.txtFields1[15], "txtFields1(15)", 4, false}, {editor.txtFields1[14], "txtFields1(14)", 10, true},
      {editor.txtFields1[13], "txtFields1(13)", 50, true}, {editor.txtFields1[12], "txtFields1(12)", 1, true},
      {editor.txtFields1[0], "txtFields1(0)", 50, true},   {editor.txtFields1[1], "txtFields1(1)", 10, true},
      {editor.txtFields[0], "txtFields(0)", 3, true},      {editor.txtFields[44], "txtFields(44)", 3, true},
      {editor.txtFields[15], "txtFields(15)", 4, true},    {editor.txtFields[59], "txtFields(59)", 4, true},
      {editor.Text1[29], "Text1(29)", 20, true},           {editor.Text3[0], "Text3(0)", 2, false},
      {editor.Text3[1], "Text3(1)", 2, true},              {editor.Text3[145], "Text3(145)", 2, false},
      {editor.Text2[0], "Text2(0)", 32767, false},         {editor.Text5[0], "Text5(0)", 32767, true},
      {editor.Text4[59], "Text4(59)", 32767, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.box->objectName(), r.name);
    EXPECT_EQ(r.box->maxLength(), r.limit) << r.name;
    EXPECT_EQ(r.box->isEnabled(), r.enabled) << r.name;
  }
  EXPECT_EQ(Text(editor.Text3[145]), "30");
  EXPECT_EQ(editor.Text2[0]->alignment(), Qt::AlignCenter);
  EXPECT_EQ(editor.Frame1->title(), "Pratik Puanlar");
  const std::pair<QPushButton*, const char*> buttons[] = {
      {editor.Command1, "Kay&det"}, {editor.Command2, "Çı&kış"}, {editor.Command3, "&Varsayılan"},
      {editor.Command4, "olsun"}, {editor.Command5, "E&xcel'den Aç"}, {editor.Command6, "&Aktar"},
      {editor.Command7, "olsun"}, {editor.Command8, "Hepsi Aynı"}, {editor.Command9, "Tablo"}};
  // The ampersand marks the access key and is part of the text. fromUtf8 is needed for the Turkish
  // letters in the literals.
  for (const auto& [button, caption] : buttons) EXPECT_EQ(button->text(), QString::fromUtf8(caption));
  EXPECT_TRUE(editor.Command1->isDefault());
  EXPECT_EQ(editor.lblLabels17->text(), "Baraj Olsun");
  EXPECT_TRUE(editor.lblLabels42->font().bold());
  EXPECT_EQ(editor.lblLabels42->font().pointSize(), 12);
}

// maxLength cuts what the user types, but text written by the program must show whole, or a long
// stored value would come back shortened.
TEST_F(FrmSabitlerTest, TypingStopsAtTheLimitWhileCodeWritesShowWhole) {
  frmSABITLER& editor = Open();
  TypeText(editor.txtFields[0], "12345");
  EXPECT_EQ(Text(editor.txtFields[0]), "123");
  const std::string longName(30, 'N');
  // Thirty characters into a box whose typing limit is 20.
  editor.Boxes().WriteText(BoxArray::Text1, 0, longName);
  EXPECT_EQ(Text(editor.Text1[0]).toStdString(), longName);
  editor.Boxes().WriteText(BoxArray::TxtFields, 0, "100000");
  // At the ratio of 50 the threshold is half of 100000. Its five digits show although the box
  // takes only four typed ones.
  EXPECT_EQ(Text(editor.txtFields[15]), "50000");
  // Lower case typed into a count box shows in upper case.
  editor.txtFields[1]->clear();
  TypeText(editor.txtFields[1], "ı");
  EXPECT_EQ(Text(editor.txtFields[1]), "I");
}

TEST_F(FrmSabitlerTest, TypedCountsShowRangesTotalAndRatioThresholds) {
  frmSABITLER& editor = Open();
  TypeText(editor.txtFields[0], "20");
  // The count boxes are not numbered straight through: index 15 holds the threshold of row 1, and
  // row 16 has its count at index 30.
  TypeText(editor.txtFields[30], "25");  // row 16
  EXPECT_EQ(Text(editor.Text2[0]), "1 - 20");
  // The ranges run on over the empty rows between: row 1 ends at 20, so the 25 questions of row 16
  // take 21 to 45.
  EXPECT_EQ(Text(editor.Text2[15]), "21 - 45");
  EXPECT_EQ(editor.lblLabels42->text(), "Toplam =  45");
  // Count times ratio: 20 at the default 50 percent gives 10, and at 60 percent below it gives 12.
  EXPECT_EQ(Text(editor.txtFields[15]), "10");
  TypeText(editor.Text5[0], "60");
  EXPECT_EQ(Text(editor.txtFields[15]), "12");
  editor.Text5[0]->selectAll();
  QTest::keyClick(editor.Text5[0], Qt::Key_Backspace);
  // An emptied ratio box does not stay empty but falls back to 50.
  EXPECT_EQ(Text(editor.Text5[0]), "50");

  editor.Check1->click();
  for (QCheckBox* flag : editor.Check3) EXPECT_EQ(flag->checkState(), Qt::Checked);
  // The common box sets all flags at once, yet each can still be changed alone afterwards.
  editor.Check3[3]->click();
  EXPECT_EQ(editor.Check3[3]->checkState(), Qt::Unchecked);
  TypeText(editor.txtFields1[12], "2");
  EXPECT_FALSE(editor.Check1->isEnabled());
  EXPECT_FALSE(editor.lblLabels17->isEnabled());
  // Flag 0 was still checked before the typing, so this shows that the 2 cleared it. Flag 3 was
  // already off and would prove nothing.
  EXPECT_EQ(editor.Check3[0]->checkState(), Qt::Unchecked);
}

TEST_F(FrmSabitlerTest, EnterStoresClosesAndUnlocks) {
  frmSABITLER& editor = Open();
  TypeText(editor.Text1[0], "Anatomi");
  TypeText(editor.txtFields[0], "20");
  // Return in an ordinary box does the same as saving by button, and a save without complaint
  // closes the editor silently.
  QTest::keyClick(editor.Text1[0], Qt::Key_Return);
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_EQ(OpenConstantsEditor(), nullptr);
  EXPECT_FALSE(ana->MenusLocked());
  // A save also renews the exam context in memory, so the rest of the program sees the new names
  // and counts without reading the tables again.
  EXPECT_EQ(state.context.courseNames[0], "Anatomi");
  EXPECT_EQ(state.context.courseTable[0].questionCount, 20);

  // No Choose(0) in between: the same exam is loaded again, now from its stored rows.
  frmSABITLER& again = Open();
  EXPECT_EQ(Text(again.Text1[0]), "Anatomi");
  EXPECT_EQ(Text(again.txtFields[0]), "20");
}

TEST_F(FrmSabitlerTest, RefusedBoxKeepsTheEditorOpenAndLocked) {
  frmSABITLER& editor = Open();
  // The box takes up to 50 characters but the save allows 25, so 26 can be typed and are refused
  // only on saving.
  TypeText(editor.txtFields1[0], QString(26, 'a'));
  editor.Command1->click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Sınav Açıklaması en çok 25 karakter olabilir.");
  EXPECT_EQ(OpenConstantsEditor(), &editor);
  EXPECT_TRUE(ana->MenusLocked());
  // The refusal message must not count as a return to the editor. A reload here would wipe the
  // text the user has to correct.
  EXPECT_EQ(editor.ActivationCount(), 1);
  EXPECT_EQ(Text(editor.txtFields1[0]), QString(26, 'a'));
}

TEST_F(FrmSabitlerTest, EscAndTheCloseBoxLeaveWithoutStoring) {
  frmSABITLER& editor = Open();
  TypeText(editor.Text1[0], "Anatomi");
  // Leaves through the window's own close first and through the exit button further down.
  editor.close();
  EXPECT_EQ(OpenConstantsEditor(), nullptr);
  EXPECT_FALSE(ana->MenusLocked());

  frmSABITLER& again = Open();
  // The name typed before closing was dropped, so the box is empty when the exam is loaded again.
  EXPECT_EQ(Text(again.Text1[0]), "");
  again.Command2->click();
  EXPECT_EQ(OpenConstantsEditor(), nullptr);
  EXPECT_FALSE(ana->MenusLocked());
}

TEST_F(FrmSabitlerTest, DefaultsButtonOnlyTells) {
  frmSABITLER& editor = Open();
  TypeText(editor.Text1[0], "Anatomi");
  editor.Command3->click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Bu bölüm henüz hazırlanmamıştır");
  EXPECT_EQ(prompts.messages[0].title, "Zav");
  EXPECT_EQ(prompts.messages[0].icon, forms::Icon::Stop);
  EXPECT_EQ(Text(editor.Text1[0]), "Anatomi");
  // Neither the click nor its message reloads the boxes, and the typed course name above stays.
  EXPECT_EQ(editor.ActivationCount(), 1);
}

TEST_F(FrmSabitlerTest, ReloadsOnReturnFromTheMainWindowAndAfterItsModalTable) {
  frmSABITLER& editor = Open();
  TypeText(editor.txtFields1[0], "taslak");
  // Called directly with the window the user comes back from, so the rule is tested without
  // depending on the window system.
  editor.WindowBecameActive(ana.get());
  EXPECT_EQ(editor.ActivationCount(), 2);
  // The row holds no description: the unsaved one is gone.
  EXPECT_EQ(Text(editor.txtFields1[0]), "");

  // A message box belonging to the editor is not another program window. If coming back from it
  // reloaded, every message would cost the user the unsaved input.
  QMessageBox own(&editor);
  editor.WindowBecameActive(&own);
  EXPECT_EQ(editor.ActivationCount(), 2);

  editor.Command9->click();  // not yet available: a message, no reload
  EXPECT_EQ(prompts.messages.back().text, kNotYetAvailableMessage);
  EXPECT_EQ(editor.ActivationCount(), 2);
  int tableShown = 0;
  // With this hook set, the button opens the table over the editor instead of showing the message.
  actions->pointTable = [&](QWidget* owner) {
    EXPECT_EQ(owner, &editor);
    ++tableShown;
  };
  editor.Command9->click();
  EXPECT_EQ(tableShown, 1);
  // Unlike a message, the table causes a reload when it returns, taking the count from 2 to 3.
  EXPECT_EQ(editor.ActivationCount(), 3);
}

TEST_F(FrmSabitlerTest, MaintenanceRunsAfterTheEditorClosed) {
  Open().close();
  ana->dosduz_Click();
  // The text after << is evaluated only when the check fails, so messages[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(prompts.messages.empty()) << prompts.messages[0].text.toStdString();
  EXPECT_EQ(ana->staLabel->text(), "Dosya Düzenleme işlemi tamamlandı.");
}

TEST_F(FrmSabitlerTest, VocationalModeOpensTheVocationalEditor) {
  Started();
  InstallConstantsEditor(*ana);
  ana->dbs_Click();
  Choose(0);
  // Drops whatever the mode switch and the exam choice reported, so that the check below covers
  // the opening alone.
  prompts.messages.clear();
  ana->sabit_Click();
  EXPECT_EQ(OpenConstantsEditor(), nullptr);
  frmSABITd* vocational = OpenVocationalConstantsEditor();
  ASSERT_NE(vocational, nullptr);
  EXPECT_TRUE(prompts.messages.empty());
  // The vocational editor follows the same locking rule: menus locked while it is open, free once
  // it closes.
  EXPECT_TRUE(ana->MenusLocked());
  vocational->close();
  EXPECT_FALSE(ana->MenusLocked());
}

}  // namespace

namespace {

// setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
// signal is sent by hand.
void Pick(QComboBox* list, int position) {
  list->setCurrentIndex(position);
  emit list->activated(position);
}

// Anatomi is saved with 0 questions and is left out of the list, so list position and course
// number differ. Fizyoloji stands at position 0 but is course 2.
TEST_F(FrmSabitlerTest, PracticalPointsOfACourseListedAfterOneWithoutQuestions) {
  frmSABITLER& first = Open();
  TypeText(first.Text1[0], "Anatomi");
  TypeText(first.txtFields[0], "0");
  TypeText(first.Text1[1], "Fizyoloji");
  TypeText(first.txtFields[1], "10");
  first.Command1->click();
  ASSERT_EQ(OpenConstantsEditor(), nullptr);

  frmSABITLER& editor = Open();
  ASSERT_EQ(editor.Combo1->count(), 1);
  EXPECT_EQ(editor.Combo1->itemText(0), "Fizyoloji");
  // The item carries the course number, and the import must use this rather than the position.
  EXPECT_EQ(editor.Combo1->itemData(0).toInt(), 2);
  EXPECT_EQ(editor.Combo1->currentIndex(), -1);

  const QString workbook = QString::fromUtf8(SINAV_FIXTURES) + "/practical_points.xls";
  // The next file dialog is answered with this path. An empty string stands for a cancelled
  // dialog.
  prompts.openPaths.push_back(workbook);
  editor.Command5->click();
  ASSERT_EQ(prompts.openTitles.size(), 1u);
  EXPECT_EQ(prompts.openTitles[0], "Dosya Aç");
  // No more than the first ten columns of the sheet are offered.
  EXPECT_EQ(editor.Combo2->count(), 10);
  EXPECT_EQ(editor.Combo3->itemText(2), "Pratik");
  // Nothing is preselected, so the import cannot run on columns the user did not choose.
  EXPECT_EQ(editor.Combo2->currentIndex(), -1);
  EXPECT_EQ(editor.Combo3->currentIndex(), -1);

  editor.Command6->click();  // nothing chosen yet
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, QString::fromUtf8(constants::kNothingChosenMessage));

  Pick(editor.Combo1, 0);
  Pick(editor.Combo2, 0);
  Pick(editor.Combo3, 2);
  editor.Command6->click();
  ASSERT_EQ(prompts.messages.size(), 2u);
  // The import joins its lines with a carriage return; in the message box they show as line feeds.
  EXPECT_TRUE(prompts.messages[1].text.startsWith("Tamamlandı\n")) << prompts.messages[1].text.toStdString();
  data::Recordset points = state.sinavDb.OpenTable("poss0001");
  points.SetIndex("Numara");
  points.Seek({data::Value("1001")});
  ASSERT_FALSE(points.NoMatch());
  // The points went to the field of course 2, and that of course 1 stayed null. Had the list
  // position served as the course number, this would fail.
  EXPECT_EQ(points.Field("E_MATP"), data::Value(90.0));
  EXPECT_TRUE(points.Field("E_TURP").IsNull());
  // The file dialog, the messages and the import itself did not reload the editor.
  EXPECT_EQ(editor.ActivationCount(), 1);

  // A cancelled dialog keeps the lists, and "Aktar" then does nothing.
  prompts.openPaths.push_back(QString());
  editor.Command5->click();
  EXPECT_EQ(editor.Combo2->count(), 10);
  editor.Command6->click();
  EXPECT_EQ(prompts.messages.size(), 2u);

  // A file that is no workbook: the reader's message, the lists empty.
  prompts.openPaths.push_back(QString::fromUtf8(SINAV_FIXTURES) + "/README.md");
  editor.Command5->click();
  EXPECT_EQ(prompts.messages.size(), 3u);
  EXPECT_EQ(editor.Combo2->count(), 0);
}

}  // namespace

namespace {

TEST_F(FrmSabitlerTest, WindowSystemActivationReloadsOnlyAfterAnotherProgramWindow) {
  frmSABITLER& editor = Open();
  ana->show();
  QApplication::processEvents();
  // Showing the main window may already have moved the count, so the change is measured from here.
  const int before = editor.ActivationCount();
  ana->activateWindow();
  QApplication::processEvents();
  editor.activateWindow();
  QApplication::processEvents();
  // Some platforms, such as those without a display, do not grant activation; the rule cannot be
  // observed there.
  if (QGuiApplication::focusWindow() != editor.windowHandle()) GTEST_SKIP() << "no window activation here";
  EXPECT_EQ(editor.ActivationCount(), before + 1);
}

}  // namespace

namespace {

TEST_F(FrmSabitlerTest, MenusUnlockedWhenARunOpenedTheEditor) {
  Started();
  InstallConstantsEditor(*ana);
  Choose(0);
  ana->LockMainMenus();  // a run finds the constants missing and opens the editor
  ana->sabit_Click();
  frmSABITLER* editor = OpenConstantsEditor();
  ASSERT_NE(editor, nullptr);
  // The menus were locked before the editor opened, and closing it must free them all the same, or
  // the user would be left without a menu.
  EXPECT_TRUE(ana->MenusLocked());
  QTest::keyClick(editor->Text1[0], Qt::Key_Escape);
  EXPECT_FALSE(ana->MenusLocked());
}

}  // namespace

namespace {

// Opened through the menu as on a real screen, where the main window has the focus once more
// before the editor gets it.
frmSABITLER& AfterTheMenu(Ana& ana, frmSABITLER& editor) {
  FocusAsAfterAMenu(&ana, &editor);
  // Delivers the queued focus events, so that a surplus load would show up in the count.
  QApplication::processEvents();
  return editor;
}

TEST_F(FrmSabitlerTest, TheFirstShowingOfANewExamLoadsOnceAndShowsItsDefaults) {
  // The start is done here because each round makes its own exam. Open() then finds the main
  // window in place and only opens the editor.
  Started();
  actions = &InstallConstantsEditor(*ana);
  state.settings.institutionName = state.context.institutionName = "Tıp Fakültesi";
  const QString today = QString::fromStdString(data::FormatDateSerial(constants::SystemToday().serial));
  const struct {
    const char* exam;
    const char* institution;  // an empty sabit shows the exam number alone
    QString date;
  } cases[] = {{"0001", "", ""}, {"0002", "Tıp Fakültesi", today}};
  // The order matters: opening 0001 adds the first row to sabit, and only then does 0002 get the
  // date and the institution.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exam);
    Choose(0);
    frmSABITLER& opened = Open();
    frmSABITLER& editor = AfterTheMenu(*ana, opened);
    // The main window's brief focus after the menu closes must not pass for a return from it,
    // which would load a second time.
    EXPECT_EQ(editor.ActivationCount(), 1);
    EXPECT_EQ(Text(editor.txtFields1[constants::kExamNumberBox]), c.exam);
    EXPECT_EQ(Text(editor.txtFields1[constants::kInstitutionBox]), QString::fromUtf8(c.institution));
    EXPECT_EQ(Text(editor.txtFields1[constants::kDateBox]), c.date);
    EXPECT_EQ(Text(editor.txtFields1[constants::kPenaltyBox]), "");
    EXPECT_EQ(editor.Check1->checkState(), Qt::Unchecked);
    EXPECT_EQ(std::count_if(editor.Check3.begin(), editor.Check3.end(),
                            [](const QCheckBox* flag) { return flag->checkState() != Qt::Unchecked; }),
              0);
    EXPECT_EQ(Text(editor.txtFields[0]), "");
    // The menus are locked while the editor is open, so it has to close before the next round.
    editor.close();
  }
}

TEST_F(FrmSabitlerTest, LoadedBoxesShowTheStartOfALongText) {
  // Opening once adds the exam's row to sabit, which the search below needs to find.
  Open().close();
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  {
    data::Recordset row = state.sinavDb.OpenTable("sabit");
    row.FindFirst({{"s_no", data::Criterion::Op::Equals, data::Value(state.context.currentExamNo)}});
    ASSERT_FALSE(row.NoMatch());
    row.Edit();
    row.SetField("Munit1", data::Value(name));
    // More digits than the box shows: it appears as 3,141593, rounded and with a decimal comma.
    row.SetField("Munit1ks", data::Value(3.14159265));
    row.Update();
  }
  frmSABITLER& editor = Open();
  EXPECT_EQ(Text(editor.Text1[0]).toStdString(), name);
  EXPECT_EQ(Text(editor.Text4[0]), "3,141593");
  for (QLineEdit* box : {editor.Text1[0], editor.Text4[0]}) {
    EXPECT_FALSE(box->hasFocus());
    // A QLineEdit scrolls to its cursor, which setText leaves at the end. At position 0 the
    // beginning of a long text is visible.
    EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString();
  }
}

// When two controls share an access key, Qt only reports it as ambiguous and presses neither, so
// each letter may occur once.
TEST_F(FrmSabitlerTest, EveryAccessKeyIsTheFormsOnly) {
  frmSABITLER& editor = Open();
  QStringList captions;
  for (QAbstractButton* button : editor.findChildren<QAbstractButton*>()) captions << button->text();
  for (QLabel* label : editor.findChildren<QLabel*>()) captions << label->text();
  std::map<QChar, QStringList> owners;
  for (const QString& caption : captions) {
    const int amp = caption.indexOf('&');
    // Lower case makes keys that differ only in case count as the same. An ampersand at the very
    // end marks no key.
    if (amp >= 0 && amp + 1 < caption.size()) owners[caption.at(amp + 1).toLower()] << caption;
  }
  EXPECT_EQ(owners[QChar('a')], QStringList{"&Aktar"});
  for (const auto& [key, holders] : owners) EXPECT_EQ(holders.size(), 1) << holders.join(", ").toStdString();
}

}  // namespace

namespace {

TEST_F(FrmSabitlerTest, OnAScreenSmallerThanTheEditorItsTitleBarStaysOnTheScreen) {
  frmSABITLER& editor = Open();
  const QRect available = editor.screen()->availableGeometry();
  // Only a screen narrower than the editor can push it over the edge, so a wider one has nothing
  // to test.
  if (available.width() >= editor.width()) GTEST_SKIP() << "the screen here holds the editor";
  EXPECT_GE(editor.frameGeometry().left(), available.left());
  EXPECT_GE(editor.frameGeometry().top(), available.top());
}

}  // namespace
