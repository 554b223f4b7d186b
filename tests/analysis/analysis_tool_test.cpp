// The report tool's analysis entries: the menu handlers' lines with no window, the tables they
// fill, the workbook, and the exits.
#include "analysis/analysis_fixture.h"
#include "support/tool_run.h"
#include "support/xlsx_reader.h"

namespace analysistest {
namespace {

using apptest::Quoted;
using apptest::ToolRun;
using data::Value;

// Starts the report program as a separate process on the fixture's folder, compares its exit code
// and standard output, and then reads the tables it changed through the fixture's own databases.
// SetUp stores a faculty exam with two students and a vocational exam with one, since whatever the
// program needs must be on disk. Tool builds the command line and Out the workbook paths. Exit 0
// is a finished run, 1 a stop or nothing built, and 2 wrong use.
class AnalysisToolTest : public AnalysisTest {
 protected:
  void SetUp() override {
    SetCourses({"Fizik", "Kimya"}, {2, 1});
    AddKeyRow(state.sinavDb, kExam, "ABC");
    SetResults({{Value("A"), Value("ABC"), Value("101")}, {Value("A"), Value("aB "), Value("102")}});
    SetVocationalExam("MAT", "2", {}, {{Value("A"), Value("AB"), Value("201")}});
    // The program cannot see this process's memory, so the course name and its question count go
    // into a stored row as well.
    data::Recordset sabit = state.dbsDb.OpenTable("sabit");
    sabit.AddNew();
    sabit.SetField("s_no", Value(kVocationalExam));
    sabit.SetField("Ders1", Value("MAT"));
    sabit.SetField("sosss", Value(2));
    sabit.Update();
    AddKeyRow(state.dbsDb, kVocationalExam, "BB");
  }

  // One helper serves both databases because their key tables share these column names. Only
  // booklet A gets a key.
  static void AddKeyRow(data::Database& db, const std::string& exam, const std::string& keyA) {
    data::Recordset rs = db.OpenTable("Cevap");
    rs.AddNew();
    rs.SetField("s_no", Value(exam));
    rs.SetField("sozel_a", Value(keyA));
    rs.Update();
  }

  // The program and folder are quoted here but the arguments are passed as they are, so callers
  // must quote any path themselves. Standard error is dropped, which leaves only the program's own
  // lines to compare.
  ToolRun Tool(const std::string& arguments) {
    return apptest::RunCommand(Quoted(std::string(SINAV_PROGRAM_DIR) + "/report") + " " + Quoted(folder.path().string()) +
                               " " + arguments + " 2>/dev/null");
  }
  std::string Out(const std::string& name) { return (folder / (name + ".xlsx")).string(); }
};

constexpr const char* kQuestionYes = "QUESTION\tHesaplanacak mı?\tEvet\n";
// The comparison is exact and in order. The third line is a status with empty text, which is still
// printed.
constexpr const char* kRunLines =
    "STATUS\tSoru Analizi yapılıyor...\nSTATUS\tYüzdeler hesaplanıyor...\nSTATUS\t\nSTATUS\tSoru Analizi yapıldı.\n";

TEST_F(AnalysisToolTest, Fre1AnalysesIntoFrekansAndWritesTheWorkbookOrShowsTheStoredOne) {
  const ToolRun yes = Tool("faculty 0001 fre1 " + Quoted(Out("evet")) + " --answer Evet");
  EXPECT_EQ(yes.exitCode, 0);
  EXPECT_EQ(yes.output, std::string(kQuestionYes) + kRunLines);
  const std::vector<Row> rows = Frekans();
  // Fizik has two questions and Kimya one, all in booklet A, which gives three rows. Question 1
  // counts 2 under "a" because "A" and "a" are the same option.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("a").AsInteger(), 2);
  const auto written = xlsxtest::ReadXlsx(Out("evet"));
  EXPECT_EQ(written.Sheet("Sayfa 1").At("A2")->value, "Ders: Fizik Kitapçık: A");

  const ToolRun no = Tool("faculty 0001 fre1 " + Quoted(Out("hayir")) + " --answer Hayır");
  EXPECT_EQ(no.exitCode, 0);
  // No status lines follow the question, so nothing was computed, and the workbook must still
  // match the one written after "Evet" cell for cell.
  EXPECT_EQ(no.output, "QUESTION\tHesaplanacak mı?\tHayır\n");
  EXPECT_EQ(xlsxtest::Dump(xlsxtest::ReadXlsx(Out("hayir"))), xlsxtest::Dump(written));

  // Cancel, and any answer in the vocational mode, build nothing.
  struct Case {
    const char* arguments;
    const char* output;
  };
  const Case nothing[] = {{"faculty 0001 fre1 OUT --answer İptal", "QUESTION\tHesaplanacak mı?\tİptal\n"},
                          {"dbs 12 fre1 OUT --answer Evet", kQuestionYes}};
  for (const Case& c : nothing) {
    std::string arguments = c.arguments;
    // The folder is known only at run time, so the table holds the marker OUT and the quoted path
    // replaces it here.
    arguments.replace(arguments.find("OUT"), 3, Quoted(Out("none")));
    const ToolRun run = Tool(arguments);
    EXPECT_EQ(run.exitCode, 1) << c.arguments;
    EXPECT_EQ(run.output, c.output) << c.arguments;
    EXPECT_FALSE(std::filesystem::exists(Out("none"))) << c.arguments;
  }
  // None of the later runs may have touched the rows that the first run stored.
  EXPECT_EQ(Frekans(), rows);
}

TEST_F(AnalysisToolTest, Fre2RunsTheModesAnalysisWithoutAWorkbook) {
  const ToolRun faculty = Tool("faculty 0001 fre2 - --answer Evet");
  EXPECT_EQ(faculty.exitCode, 0);
  EXPECT_EQ(faculty.output, std::string(kQuestionYes) + kRunLines);
  EXPECT_EQ(Frekans().size(), 3u);

  const ToolRun vocational = Tool("dbs 12 fre2 - --answer Evet");
  EXPECT_EQ(vocational.exitCode, 0);
  EXPECT_EQ(vocational.output, std::string(kQuestionYes) + kRunLines);
  const std::vector<Row> rows = Rows(state.dbsDb, "Frekans");
  // One vocational student with two questions gives two rows. The second carries the second
  // character of the key "BB", not the student's mark.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].at("dogru"), Value("B"));

  const ToolRun no = Tool("dbs 12 fre2 - --answer Hayır");
  EXPECT_EQ(no.exitCode, 1);
  EXPECT_EQ(no.output, "QUESTION\tHesaplanacak mı?\tHayır\n");
}

TEST_F(AnalysisToolTest, TheRunsByGroupFillFrekans1OfTheirFile) {
  const ToolRun faculty = Tool("faculty 0001 ComputeItemAnalysisByGroup -");
  EXPECT_EQ(faculty.exitCode, 0);
  EXPECT_EQ(faculty.output, "");
  EXPECT_EQ(Rows(state.sinavDb, "Frekans1").size(), 12u);  // two students, 3 positions, 2 sections
  const ToolRun vocational = Tool("dbs 12 ComputeVocationalItemAnalysisByGroup -");
  EXPECT_EQ(vocational.exitCode, 0);
  // The vocational run has no second section, so one student with two questions gives 2 rows where
  // the faculty formula would give 4.
  EXPECT_EQ(Rows(state.dbsDb, "Frekans1").size(), 2u);

  // A stop is exit 1 with its message.
  state.dbsDb.DropTable("oss12");
  // The results table is gone by now, so the run must stop although the exam itself still has its
  // constants and key.
  const ToolRun stopped = Tool("dbs 12 ComputeVocationalItemAnalysisByGroup -");
  EXPECT_EQ(stopped.exitCode, 1);
  EXPECT_EQ(stopped.output, "MESSAGE\tBu sınav değerlendirilmemiş\n");
}

TEST_F(AnalysisToolTest, WrongUseIsExit2) {
  const std::string out = Quoted(Out("x"));
  // Of the rows without a note, "Belki" is not one of the answers, fre1 takes no sort order, a run
  // by group asks no question and so takes no answer, and each run by group is accepted only in
  // its own mode.
  const std::string usage[] = {
      "faculty 0001 fre1 " + out,                            // no answer
      "faculty 0001 fre1 - --answer Evet",                  // fre1 writes a workbook
      "faculty 0001 fre2 " + out + " --answer Evet",        // fre2 writes none
      "faculty 0001 fre1 " + out + " --answer Belki",
      "faculty 0001 fre1 " + out + " --answer Evet --sort Numara",
      "faculty 0001 ComputeItemAnalysisByGroup - --answer Evet",
      "faculty 0001 ComputeVocationalItemAnalysisByGroup -",
      "dbs 12 ComputeItemAnalysisByGroup -",
      "vocational 12 fre2 - --answer Evet",
      "dbs 12 Command25 " + out,
  };
  for (const std::string& arguments : usage) EXPECT_EQ(Tool(arguments).exitCode, 2) << arguments;
  EXPECT_FALSE(std::filesystem::exists(Out("x")));
}

}  // namespace
}  // namespace analysistest
