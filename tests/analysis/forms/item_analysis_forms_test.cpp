// "&Soru Analizi (Genel)" and its hidden twin with the real hooks, the opener off.
#include "analysis/forms/item_analysis_forms.h"

#include <QLabel>

#include "analysis/analysis_reports.h"
#include "app/forms/progress_panel.h"
#include "data/exam_tables.h"
#include "forms/ana_fixture.h"
#include "reports/forms/report_panel.h"
#include "support/program_folder.h"

namespace {

using data::Value;

// Triggers the form's two analysis entries with scripted answers, then checks the status label,
// the stored rows, the workbook files and that the menus are unlocked again. The opener here takes
// the place of the one that would show a finished workbook: it records the path and reports
// success, so no other program starts. Each test calls StartWithExams first, because it installs
// the hooks and builds both exams.
class RecordingOpener : public reports_forms::ReportOpener {
 public:
  bool Open(const std::filesystem::path& path, std::function<void()>) override {
    opened.push_back(path);
    return true;
  }
  std::vector<std::filesystem::path> opened;
};

class ItemAnalysisFormsTest : public AnaTest {
 protected:
  // A new faculty exam with one course of two questions and two students, and a vocational exam.
  void StartWithExams() {
    Started();
    analysis::RegisterAnalysisReports();
    opener = std::make_shared<RecordingOpener>();
    reports_forms::InstallReports(*ana, opener);
    InstallItemAnalysis(*ana);
    Choose(0);
    exam = state.context.currentExamNo;
    ASSERT_FALSE(exam.empty());
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.SetIndex("S_NO");
    sabit.Seek({Value(exam)});
    if (sabit.NoMatch()) apptest::AddFacultyExam(state, exam);
    // The row may have just been added, so the seek is repeated to stand on it before Edit.
    // Without this the recordset would still be at the failed search.
    sabit.Seek({Value(exam)});
    sabit.Edit();
    sabit.SetField("Munit1ss", Value(2));
    sabit.Update();
    state.context.courseTable[0] = {"Fizik", 2};
    state.context.answerKeys[0] = "AB";
    AddResults(state.sinavDb, data::ResultTableName(exam), true);

    state.context.currentVocationalExamNo = "12";
    state.context.vocationalCourseName = "MAT";
    // One more question than the two marks of each student, so the vocational run can be told from
    // the faculty run by its row count: 3 against 2.
    state.context.vocationalQuestionCount = "3";
    AddResults(state.dbsDb, "oss12", false);
  }

  static void AddResults(data::Database& db, const std::string& table, bool faculty) {
    if (faculty) data::CreateExamResultTable(db, table);
    else data::CreateVocationalResultTable(db, table);
    data::Recordset rs = db.OpenTable(table);
    // The second student gives the same answers in lower case, the form in which wrong answers are
    // held.
    for (const char* marks : {"AB", "ab"}) {
      rs.AddNew();
      rs.SetField("E_KT", Value("A"));
      rs.SetField("E_CEVSOS", Value(marks));
      rs.Update();
    }
  }

  long Rows(data::Database& db) { return db.OpenTable("Frekans").RecordCount(); }
  std::vector<std::filesystem::path> Written() const {
    std::vector<std::filesystem::path> found;
    std::error_code ignored;
    // If the folder does not exist, the error code overload gives an end iterator instead of
    // throwing, so the result is an empty list. Names starting with a dot are left out.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "Raporlar", ignored))
      if (entry.path().filename().string()[0] != '.') found.push_back(entry.path());
    return found;
  }

  std::string exam;
  std::shared_ptr<RecordingOpener> opener;
};

TEST_F(ItemAnalysisFormsTest, Fre1YesAnalysesAndWritesANewWorkbookNoWritesTheStoredOneCancelNothing) {
  StartWithExams();
  prompts.answers = {forms::Answer::Yes};
  ana->fre1->trigger();
  EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front().toStdString();
  EXPECT_EQ(ana->staLabel->text(), "Soru Analizi yapıldı.");
  EXPECT_EQ(Rows(state.sinavDb), 2);
  ASSERT_EQ(Written().size(), 1u);
  EXPECT_EQ(Written()[0].filename(), "Soru Analizi (Genel) " + exam + ".xlsx");
  EXPECT_EQ(opener->opened, Written());
  EXPECT_TRUE(ana->Frame5->isHidden());
  EXPECT_FALSE(ana->MenusLocked());

  // No: the stored rows into another new file, nothing computed.
  state.sinavDb.DropTable(data::ResultTableName(exam));
  // With the results table dropped, a computing run would empty Frekans and show a message. The
  // two rows that stay and the absence of messages therefore prove that "No" only reads what is
  // stored.
  prompts.answers = {forms::Answer::No, forms::Answer::Cancel};
  ana->fre1->trigger();
  EXPECT_EQ(Rows(state.sinavDb), 2);
  EXPECT_EQ(Written().size(), 2u);
  ana->fre1->trigger();
  EXPECT_EQ(Written().size(), 2u);
  EXPECT_TRUE(MessageTexts().empty());
  // A wait cursor set during any of the three runs must have been taken back.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ItemAnalysisFormsTest, Fre2RunsTheAnalysisOfEachModeWithoutAWorkbook) {
  StartWithExams();
  prompts.answers = {forms::Answer::Yes};
  ana->fre2_Click();
  EXPECT_EQ(Rows(state.sinavDb), 2);
  EXPECT_EQ(ana->staLabel->text(), "Soru Analizi yapıldı.");

  ana->dbs_Click();
  // "&Soru Analizi (Genel)" computes nothing in the vocational mode, whatever the answer.
  prompts.answers = {forms::Answer::Yes, forms::Answer::No, forms::Answer::Yes};
  ana->fre1_Click();
  ana->fre1_Click();
  EXPECT_EQ(Rows(state.dbsDb), 0);
  ana->fre2_Click();
  EXPECT_EQ(Rows(state.dbsDb), 3);
  EXPECT_TRUE(Written().empty());
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_TRUE(ana->Frame5->isHidden());
}

}  // namespace
