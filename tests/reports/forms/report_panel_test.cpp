// The report buttons of Frame3, clicked with the opener off.
#include "reports/forms/report_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>

#include <fstream>

#include "analysis/analysis_reports.h"
#include "data/exam_tables.h"
#include "forms/ana_fixture.h"
#include "reports/report_conventions.h"
#include "reports/report_prologue.h"
#include "reports/report_registry.h"
#include "support/program_folder.h"
#include "support/temp_folder.h"
#include "support/xlsx_reader.h"

namespace {

// Stands in for the desktop opener, so that a click hands its file over without starting a
// program. It keeps what it is given and lets a test play both kinds of failure: answer set to
// false before the click, or failedLater called after it.
class RecordingOpener : public reports_forms::ReportOpener {
 public:
  // The failure callback is stored, not called. Each call replaces the one before, so failedLater
  // belongs to the last file in opened.
  bool Open(const std::filesystem::path& path, std::function<void()> failed) override {
    opened.push_back(path);
    failedLater = std::move(failed);
    return answer;
  }
  std::vector<std::filesystem::path> opened;
  bool answer = true;
  std::function<void()> failedLater;
};

// Drives the panel through the real buttons. A test calls StartWithPanel first,
// ChooseEvaluatedExam if it needs an exam, and karneliste_Click to show the panel; only then does
// it click the report buttons.
class ReportPanelTest : public AnaTest {
 protected:
  void StartWithPanel() {
    Started();
    // Made anew for each test, so opened starts empty and its size counts the files handed over
    // since the panel was installed.
    opener = std::make_shared<RecordingOpener>();
    // As the program does: the item analysis's workbooks join the registry first.
    analysis::RegisterAnalysisReports();
    reports_forms::InstallReports(*ana, opener);
  }
  // A new exam chosen, with its results and practical-points tables and one student.
  void ChooseEvaluatedExam() {
    Choose(0);
    const std::string number = state.context.currentExamNo;
    // A failed ASSERT ends this helper only; the test that called it runs on.
    ASSERT_FALSE(number.empty());
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.SetIndex("S_NO");
    sabit.Seek({data::Value(number)});
    // The constants row is added only when the seek on S_NO found none, so an exam that already
    // has its constants does not get a second row.
    if (sabit.NoMatch()) apptest::AddFacultyExam(state, number);
    data::CreateExamResultTable(state.sinavDb, data::ResultTableName(number));
    data::AddNumberIndex(state.sinavDb, data::ResultTableName(number));
    if (!state.sinavDb.HasTable(data::PracticalTableName(number)))
      data::CreatePracticalTable(state.sinavDb, data::PracticalTableName(number));
    data::Recordset rs = state.sinavDb.OpenTable(data::ResultTableName(number));
    rs.AddNew();
    // Eight digits, so that masking shows: the first three and the last two stay, and 20240017
    // becomes 202***17.
    rs.SetField("E_Grno", data::Value("20240017"));
    rs.SetField("E_Adi", data::Value("Ali Veli"));
    rs.SetField("E_KT", data::Value("A"));
    rs.SetField("E_KPPUAN", data::Value(55.5));
    rs.Update();
  }
  // Searches Frame3 and everything nested in it by object name. An unknown name gives null, and
  // most callers click the result unchecked.
  QPushButton* Button(const char* name) { return ana->Frame3->findChild<QPushButton*>(name); }
  std::vector<std::filesystem::path> Reports() const {
    std::vector<std::filesystem::path> found;
    std::error_code ignored;
    // With the error code overload a folder that does not exist yet gives an empty loop instead of
    // an exception, so tests can ask before anything was written. The order of the entries is
    // unspecified; callers compare the count or a single path.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Raporlar", ignored)) found.push_back(entry.path());
    return found;
  }
  std::shared_ptr<RecordingOpener> opener;
};

TEST_F(ReportPanelTest, EachButtonWritesANewFileAndOpensIt) {
  StartWithPanel();
  ChooseEvaluatedExam();
  ana->karneliste_Click();
  // With this ticked the workbooks carry masked student numbers, which the B9 checks below rely
  // on.
  ana->Check9->setChecked(true);
  // Every report of the registry, then the first again.
  std::vector<const char*> buttons;
  for (const reports::ReportEntry& entry : reports::FacultyReports())
    if (entry.onPanel) buttons.push_back(entry.buttonName);
  buttons.push_back("Command25");
  size_t count = 0;
  for (const char* name : buttons) {
    prompts.messages.clear();
    Button(name)->click();
    ++count;
    // Compared after every click, so a button that hands nothing over stops the test at its own
    // name, along with the first message it showed.
    ASSERT_EQ(opener->opened.size(), count) << name << " " << (prompts.messages.empty() ? "" : prompts.messages[0].text.toStdString());
    const auto& path = opener->opened.back();
    EXPECT_TRUE(std::filesystem::exists(path)) << name;
    EXPECT_EQ(path.parent_path(), folder / "Raporlar");
    // One more file per click and no other: a report that overwrote an earlier one would leave the
    // count too low, a stray second file would make it too high.
    EXPECT_EQ(Reports().size(), count);
  }
  // Drops the three-character prefix of the results table's name; the rest is the exam part that
  // ends each report's file name.
  const std::string exam(data::ResultTableName(state.context.currentExamNo).substr(3));
  EXPECT_EQ(opener->opened[0].filename().string(), "Puan Sonuç Listesi " + exam + ".xlsx");
  // The second click on Command25 finds its name taken, so the new file gets " (2)" and the first
  // one stays.
  EXPECT_EQ(opener->opened.back().filename().string(), "Puan Sonuç Listesi " + exam + " (2).xlsx");
  // Index 2 is the third panel entry of the registry, so this check depends on the registry's
  // order, unlike the two below that look their button up by name.
  EXPECT_EQ(opener->opened[2].filename().string(), "Öğrenci Cevap Ayrıntıları (Excel) " + exam + ".xlsx");
  for (const auto& [button, file] : {std::pair<std::string, std::string>{"Command21", "Öğrenci Ders Ayrıntıları (Excel) "},
                                     {"Command31", "Tüm Dersler (Excel Doğru-Pratik) "}}) {
    // A name that is not in the list gives buttons.size(), which equals opened.size() after the
    // loop, so the ASSERT_LT below fails instead of the index running past the end.
    const auto at = static_cast<size_t>(std::find(buttons.begin(), buttons.end(), button) - buttons.begin());
    ASSERT_LT(at, opener->opened.size()) << button;
    EXPECT_EQ(opener->opened[at].filename().string(), file + exam + ".xlsx");
    EXPECT_EQ(xlsxtest::ReadXlsx(opener->opened[at]).sheets[0].At("B9")->value, "202***17");
  }
  const auto scoreList = xlsxtest::ReadXlsx(opener->opened[0]);
  EXPECT_EQ(scoreList.sheets[0].At("B9")->value, "202***17");  // Check9 ticked
  EXPECT_EQ(scoreList.sheets[0].At("C9")->value, "Ali Veli");
}

// Two buttons share one caption, and only Command33 may be seen. The test checks this before the
// click and again after the panel was closed and reopened, since showing the panel could bring the
// twin back.
TEST_F(ReportPanelTest, TheThresholdGradeWorkbookIsOneNewFileAndItsFormulaTwinStaysHidden) {
  StartWithPanel();
  ChooseEvaluatedExam();
  ana->karneliste_Click();
  QPushButton* main = Button("Command33");
  QPushButton* twin = Button("Command32");
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->text(), main->text());
  EXPECT_EQ(twin->text(), QStringLiteral("&Tüm Dersler (Doğru-Pratik Baraj)"));
  // isVisibleTo asks whether the button would show if ana were shown, so the answer does not
  // depend on the window being on screen.
  EXPECT_TRUE(main->isVisibleTo(ana.get()));
  EXPECT_FALSE(twin->isVisibleTo(ana.get()));
  main->click();
  ASSERT_EQ(opener->opened.size(), 1u) << (prompts.messages.empty() ? "" : prompts.messages[0].text.toStdString());
  // Compares the whole folder with the one path handed over, so a second workbook written beside
  // it would fail here.
  EXPECT_EQ(Reports(), std::vector<std::filesystem::path>{opener->opened[0]});
  const std::string exam(data::ResultTableName(state.context.currentExamNo).substr(3));
  EXPECT_EQ(opener->opened[0].filename().string(), "Tüm Dersler (Doğru-Pratik Baraj) " + exam + ".xlsx");
  const auto workbook = xlsxtest::ReadXlsx(opener->opened[0]);
  EXPECT_EQ(workbook.sheets[0].name, "@");
  EXPECT_EQ(workbook.sheets[0].At("C8")->value, "Ali Veli");
  // Closing and showing the panel again leaves the twin hidden.
  ana->Command5_Click();
  ana->karneliste_Click();
  EXPECT_FALSE(twin->isVisibleTo(ana.get()));
}

// ChooseEvaluatedExam is left out, so no exam is current. Each panel button must answer with
// exactly one message and leave the folder empty.
TEST_F(ReportPanelTest, WithoutAnExamNothingIsWritten) {
  StartWithPanel();
  ana->karneliste_Click();
  for (const reports::ReportEntry& entry : reports::FacultyReports()) {
    if (!entry.onPanel) continue;
    const char* name = entry.buttonName;
    prompts.messages.clear();
    Button(name)->click();
    ASSERT_EQ(prompts.messages.size(), 1u) << name;
    EXPECT_EQ(prompts.messages[0].text, QString::fromUtf8(reports::kNoExamChosenMessage));
  }
  EXPECT_TRUE(opener->opened.empty());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ReportPanelTest, AFileNoProgramOpensIsKeptAndSaidSo) {
  StartWithPanel();
  ChooseEvaluatedExam();
  // The opener now reports that it could not start. The file is already written by then, so it has
  // to stay, and the message must name its full path for the user to find it.
  opener->answer = false;
  ana->karneliste_Click();
  Button("Command25")->click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_TRUE(prompts.messages[0].text.startsWith(QString::fromUtf8(reports_forms::kReportNotOpenedMessage)));
  EXPECT_TRUE(prompts.messages[0].text.contains(QString::fromStdString(opener->opened[0].string())));
  EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(ReportPanelTest, AnOpenerFailingAfterItStartedIsSaidSo) {
  StartWithPanel();
  ChooseEvaluatedExam();
  ana->karneliste_Click();
  Button("Command25")->click();
  ASSERT_TRUE(prompts.messages.empty());
  ASSERT_TRUE(opener->failedLater);
  // Plays a failure that comes after Open returned true. The click has long returned by now, so
  // whatever the callback uses must outlive the click's handler.
  opener->failedLater();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_TRUE(prompts.messages[0].text.startsWith(QString::fromUtf8(reports_forms::kReportNotOpenedMessage)));
  EXPECT_TRUE(prompts.messages[0].text.contains(QString::fromStdString(opener->opened[0].string())));
  EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(ReportPanelTest, TheKr20WorkbookLeavesNoWaitPointerOnAnyWayOut) {
  StartWithPanel();
  ChooseEvaluatedExam();
  ana->karneliste_Click();
  // Built: one new file, handed to the opener.
  Button("Command43")->click();
  ASSERT_EQ(opener->opened.size(), 1u) << (prompts.messages.empty() ? "" : prompts.messages[0].text.toStdString());
  const std::string exam(data::ResultTableName(state.context.currentExamNo).substr(3));
  EXPECT_EQ(opener->opened[0].filename().string(), "KR20 Analizi (Excel) " + exam + ".xlsx");
  // Qt gives null here only when no override cursor is left, so a single missing restore would
  // show.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  Button("Command29")->click();
  ASSERT_EQ(opener->opened.size(), 2u);
  EXPECT_EQ(opener->opened[1].filename().string(), "Madde Korelasyon Analizi " + exam + ".xlsx");
  // Stopped at the constants: the pointer waits while the message is up, and is gone after it.
  data::Recordset sabit = state.sinavDb.OpenTable("sabit");
  // Deletes the first row until none is left, which takes away the constants the analysis needs.
  for (sabit.MoveFirst(); !sabit.Eof(); sabit.MoveFirst()) sabit.Delete();
  bool waitingDuringMessage = false;
  // Runs while the message is up and samples the cursor at that moment; after the click it would
  // be too late to tell.
  prompts.whileShown = [&] { waitingDuringMessage = QApplication::overrideCursor() != nullptr; };
  Button("Command43")->click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_TRUE(prompts.messages[0].text.startsWith(QString::fromUtf8("Bu sınava ait sabit değerler girilmemiş")));
  EXPECT_TRUE(waitingDuringMessage);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Still the two files from before: the stopped run wrote none.
  EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(ReportPanelTest, AResultsTableWithoutAFieldReadIsSaidAndWritesNoFile) {
  StartWithPanel();
  ChooseEvaluatedExam();
  // Has to follow ChooseEvaluatedExam, which sets the exam number used here and creates the
  // complete results table.
  apptest::CreateResultsWithout(state.sinavDb, state.context.currentExamNo, "E_CEVSOS");
  ana->karneliste_Click();
  for (const char* name : {"Command29", "Command43"}) {
    prompts.messages.clear();
    Button(name)->click();
    ASSERT_EQ(prompts.messages.size(), 1u) << name;
    // The reason names the field the table lacks.
    const std::string said = prompts.messages[0].text.toStdString();
    // rfind from position 0 finds the text only at the very start, so this checks the prefix.
    EXPECT_EQ(said.rfind(std::string(reports::kReportWork) + " yapılamadı", 0), 0u) << said;
    EXPECT_NE(said.find("E_CEVSOS"), std::string::npos) << said;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_TRUE(Reports().empty());
  EXPECT_TRUE(opener->opened.empty());
}

// The desktop opener over a stand-in xdg-open that exits with the given code.
class DesktopOpenerTest : public ::testing::Test {
 protected:
  // PATH belongs to the whole process, so the old value is kept here and put back after each test.
  void SetUp() override { oldPath_ = qgetenv("PATH"); }
  void TearDown() override { qputenv("PATH", oldPath_); }
  // Runs the opener on a file; returns whether it called its failure before xdg-open ended.
  bool FailsWith(int exitCode) {
    const auto stub = folder_ / "xdg-open";
    const auto seen = folder_ / "seen";
    // Removes what an earlier run recorded, so the argument read below can only come from this
    // one.
    std::filesystem::remove(seen);
    // The script writes its first argument to the seen file and ends with the given code. The
    // temporary stream closes at the end of the statement, so the script is complete before it is
    // started.
    std::ofstream(stub) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen.string() << "'\nexit " << exitCode << "\n";
    // Without the execute permission the stub could not be started.
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    // The stub's folder goes in front, so it is found before an installed xdg-open.
    qputenv("PATH", QByteArray::fromStdString(folder_.path().string()) + ":" + oldPath_);
    // Spaces and Turkish letters in the name show that the path arrives whole, as one argument.
    const auto report = folder_ / "Puan Sonuç Listesi 0001.xlsx";
    std::ofstream(report) << "x";
    bool failed = false;
    reports_forms::DesktopOpener opener;
    // True even when the script exits with 3: starting it succeeded, and the exit code is known
    // only later, through the callback.
    EXPECT_TRUE(opener.Open(report, [&] { failed = true; }));
    // The opener's process deletes itself once its end was handled.
    QElapsedTimer timer;
    timer.start();
    // Waits until the application has no QProcess child left, for ten seconds at most. The
    // callback writes to the local failed, so it has to run before this function returns.
    while (!QCoreApplication::instance()->findChildren<QProcess*>().isEmpty() && timer.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      // processEvents alone does not carry out deleteLater here; without this line the finished
      // process would stay a child and the loop would run to its time limit.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::ifstream in(seen);
    // The extra parentheses keep this from being read as a function declaration.
    std::string argument((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(argument, report.string());
    return failed;
  }
  TempFolder folder_;
  QByteArray oldPath_;
};

TEST_F(DesktopOpenerTest, AnXdgOpenThatFindsNoProgramIsAFailure) { EXPECT_TRUE(FailsWith(3)); }

TEST_F(DesktopOpenerTest, AnXdgOpenThatOpensTheFileIsNone) { EXPECT_FALSE(FailsWith(0)); }

// Takes the first report button that has no registry entry. No exam is chosen, yet the answer must
// be the not-available text and not the one about a missing exam.
TEST_F(ReportPanelTest, TheOtherButtonsAreNotYetAvailable) {
  StartWithPanel();
  ana->karneliste_Click();
  QPushButton* unbuilt = nullptr;
  for (QPushButton* button : ana->reportButtons)
    if (!unbuilt && !reports::FindReport(button->objectName().toStdString())) unbuilt = button;
  // Once each button has its entry there is nothing to click, and the test skips instead of
  // failing.
  if (!unbuilt) GTEST_SKIP() << "every report button is built";
  unbuilt->click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, kNotYetAvailable);
}

}  // namespace
