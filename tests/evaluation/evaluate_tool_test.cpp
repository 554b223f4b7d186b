// The evaluate tool on a small program folder, read back with dbdump --rows.
#include "app/tool_start.h"
#include "faculty_exam_fixture.h"
#include "support/tool_run.h"

namespace evaluation {
namespace {

using data::Value;

using apptest::Quoted;
using apptest::ToolRun;

// A tool of the program folder, its stderr captured with its stdout.
ToolRun RunTool(const std::string& tool, const std::string& arguments) {
  // Only the program path is quoted here. The arguments go to the shell as they are, so callers
  // quote paths themselves.
  return apptest::RunCommand(Quoted(std::string(SINAV_PROGRAM_DIR) + "/" + tool) + " " + arguments + " 2>&1");
}

// Text after the last line end is dropped: "a\nb" gives only "a". A tool's final line must
// therefore end with a newline to be seen.
std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(output.substr(start, end - start));
  return lines;
}

class EvaluateToolTest : public FacultyExamTest {
 protected:
  // Two questions of weight 1 with divisor 0, which takes nothing off for wrong answers. Against
  // the key AB, the sheet AA scores 1 and AB scores 2.
  void SetUp() override {
    AddConstants({2}, {1}, Value(0));
    AddKeys({{'A', "AB"}});
    readerFile = WriteReaderFile({Line("BİR", "101", "A", "AA"), Line("İKİ", "102", "A", "AB")});
  }
  // Hides the fixture's in-process Evaluate: this one starts the tool on the folder as a separate
  // process. The extra text is appended directly, so it must begin with a blank.
  ToolRun Evaluate(const std::string& extra = "") {
    return RunTool("evaluate", Quoted(folder.path().string()) + " 0001 " + Quoted(readerFile) + extra);
  }
  std::string Dump(const std::string& table) {
    return RunTool("dbdump", Quoted((folder / "sinav.mdb").string()) + " --rows " + table).output;
  }
  std::string readerFile;
};

TEST_F(EvaluateToolTest, CompletedRunPrintsItsEventsAndRanksEveryRow) {
  const ToolRun run = Evaluate();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The whole output is compared, so an added, lost or reordered event fails. The progress total
  // is 3 for two written lines, one more than the lines, and it appears once for each of the two
  // phases.
  EXPECT_EQ(Lines(run.output), (std::vector<std::string>{
                                   "STATUS\t",
                                   "OPEN\tDosya Aç\t" + readerFile,
                                   std::string("STATUS\t") + kTransferStatus,
                                   std::string("STATUS\t") + kScoringStatus,
                                   "PROGRESS\t3",
                                   "PROGRESS\t3",
                                   std::string("STATUS\t") + kRankingStatus,
                                   std::string("STATUS\t") + kCompletedStatus,
                               }));
  const std::vector<std::string> rows = Lines(Dump("oss0001"));
  ASSERT_EQ(rows.size(), 3u);  // the field names, then one row per sheet
  // Finds a cell by pairing the header line with the chosen line, column by column. Row 0 is the
  // header, so data rows start at 1. An unknown field name gives "?", which fails the comparison
  // instead of reading past the end.
  const auto field = [&](size_t row, const std::string& name) {
    std::vector<std::string> names, values;
    for (const std::string* line : {&rows[0], &rows[row]}) {
      std::vector<std::string>& cells = line == &rows[0] ? names : values;
      size_t start = 0;
      for (size_t end; (end = line->find('\t', start)) != std::string::npos; start = end + 1)
        cells.push_back(line->substr(start, end - start));
      cells.push_back(line->substr(start));
    }
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return values[i];
    return std::string("?");
  };
  // The number 101 fills up to the ten characters of the student number field, and the blanks are
  // stored with it.
  EXPECT_EQ(field(1, "E_Grno"), "101       ");
  EXPECT_EQ(field(1, "E_KPPUAN"), "1");
  EXPECT_EQ(field(1, "der_KPS"), "2");
  EXPECT_EQ(field(2, "E_KPPUAN"), "2");
  EXPECT_EQ(field(2, "der_KPS"), "1");
  // No roster took part in this run, so tt is null, which the dump prints as a backslash and N.
  EXPECT_EQ(field(2, "tt"), "\\N");
}

TEST_F(EvaluateToolTest, FailedRunSaysWhyAndLeavesTheTablesAsTheyWere) {
  // The first run must succeed, since its tables are the state the failed run is compared with.
  ASSERT_EQ(Evaluate().exitCode, 0);
  const std::string results = Dump("oss0001"), sheets = Dump("OSGECICI"), roster = Dump("Isimler");
  data::Recordset keys = state.sinavDb.OpenTable("Cevap");
  keys.MoveFirst();
  keys.Edit();
  // Z replaces the key of question 2. The new sheet answers that question, so the run has to use
  // the bad character.
  keys.SetField("sozel_a", Value("AZ"));
  keys.Update();
  readerFile = WriteReaderFile({Line("ÜÇ", "103", "A", "AB")}, "ikinci.dat");
  const ToolRun run = Evaluate();
  EXPECT_EQ(run.exitCode, 1);
  // The output holds a backslash followed by r, two characters, so the message stays on one output
  // line.
  EXPECT_NE(run.output.find("MESSAGE\tCevap anahtarında hatalı giriş.\\rLütfen"), std::string::npos) << run.output;
  EXPECT_EQ(Dump("oss0001"), results);
  EXPECT_EQ(Dump("OSGECICI"), sheets);
  EXPECT_EQ(Dump("Isimler"), roster);
}

TEST_F(EvaluateToolTest, RosterQuestionAnswersAndOtherWaysOut) {
  {
    // The inner block closes the file before the tool starts, so the settings are on disk when it
    // reads them. Isim=1 makes the run ask the roster question.
    std::ofstream ini(folder / "sinav.ini");
    ini << "Kurum=\r\nLogo=0\r\nIsim=1\r\n";
  }
  ToolRun run = Evaluate();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find(std::string("QUESTION\t") + kRosterQuestion + "\tİptal"), std::string::npos) << run.output;
  // The same question gets three outcomes: with no option it is answered İptal and the run exits
  // with 1, --keep-roster answers Hayır, and --roster goes on to open the given workbook.
  run = Evaluate(" --keep-roster");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(std::string("QUESTION\t") + kRosterQuestion + "\tHayır"), std::string::npos);
  run = Evaluate(" --roster " + Quoted(std::string(SINAV_FIXTURES) + "/evaluation_roster.xls"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("OPEN\tDosya Aç\t" + std::string(SINAV_FIXTURES) + "/evaluation_roster.xls"),
            std::string::npos);
  // The header, two sheets and two absent students. Sheet 102 does not match the roster's 00102,
  // because numbers are compared as text, so leading zeros count.
  EXPECT_EQ(Lines(Dump("oss0001")).size(), 1u + 2u + 2u);  // two sheets, 00102 and " 103" absent

  readerFile = "";
  run = Evaluate(" --keep-roster");
  EXPECT_EQ(run.exitCode, 1);
  // Exit code 2 stands for a command that cannot be carried out as given, here missing arguments
  // or an exam the folder does not hold; 1 is a run that started and did not complete.
  EXPECT_EQ(RunTool("evaluate", Quoted(folder.path().string())).exitCode, 2);
  EXPECT_EQ(RunTool("evaluate", Quoted(folder.path().string()) + " 0009 x.dat").exitCode, 2);
}

// Started inside a program folder, a tool given another folder that is not there, or a file,
// refuses it and leaves the folder it was started in alone.
TEST_F(EvaluateToolTest, AFolderThatIsNotThereIsRefusedWhereverTheToolStarts) {
  ASSERT_EQ(Evaluate().exitCode, 0);
  const std::string results = Dump("oss0001");
  const std::string other = WriteReaderFile({Line("ÜÇ", "103", "A", "AB")}, "ikinci.dat");
  // Starting inside a valid program folder gives a tool that falls back to its current folder
  // something real to work on. The reader file is valid too, so such a fallback would change
  // oss0001 and show in the last comparison.
  const std::string inFolder = "cd " + Quoted(folder.path().string()) + " && ";
  struct Case {
    std::string folder, reason;
  };
  const Case cases[] = {{(folder / "yok").string(), app::kToolFolderMissingReason},
                        {other, app::kToolFolderNotAFolderReason}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ToolRun run = apptest::RunCommand(inFolder + Quoted(std::string(SINAV_PROGRAM_DIR) + "/evaluate") + " " +
                                      Quoted(c.folder) + " 0001 " + Quoted(other) + " 2>&1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, c.folder + c.reason + "\n");
    const std::string out = (folder / "liste.xlsx").string();
    run = apptest::RunCommand(inFolder + Quoted(std::string(SINAV_PROGRAM_DIR) + "/report") + " " + Quoted(c.folder) +
                              " faculty 0001 Command25 " + Quoted(out) + " 2>&1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, c.folder + c.reason + "\n");
    // The refusal must come before the report creates its output file.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  EXPECT_EQ(Dump("oss0001"), results);
}

TEST_F(EvaluateToolTest, MissingConstantsHandOverToTheEditor) {
  data::Recordset sabit = state.sinavDb.OpenTable("sabit");
  sabit.MoveFirst();
  sabit.Edit();
  sabit.SetField("s_no", Value("0002"));
  sabit.Update();
  apptest::AddFacultyExam(state, "0001");
  data::Recordset rates = state.sinavDb.OpenTable("sabit3");
  rates.AddNew();
  rates.SetField("s_no", Value("0002"));
  rates.Update();
  const ToolRun run = Evaluate();
  EXPECT_EQ(run.exitCode, 1);
  // Neither MESSAGE nor OPEN is expected: the hand-over is silent and comes before the reader file
  // would be asked for.
  EXPECT_EQ(Lines(run.output), (std::vector<std::string>{"STATUS\t", "EDITOR\tfrmSABITLER"}));
}

}  // namespace
}  // namespace evaluation
