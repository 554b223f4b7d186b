/*
 * Runs the faculty evaluation in process on a temporary program folder and checks its outcome, its
 * dialogs and the rows it stores. A test typically writes constants, keys and a reader file,
 * queues paths and answers in dialogs, calls Evaluate and reads the tables back with Rows. The
 * state and dialogs objects live through the whole test, so a second run sees what the first left,
 * and recorded messages pile up until cleared. The failure tests start from a complete run, keep
 * copies of its tables and compare them after a run that must change nothing.
 */
#include "evaluation/faculty_run.h"

#include <sys/stat.h>

#include <new>

#include "evaluation/run_constants.h"
#include "evaluation/sheet_transfer.h"
#include "intake/reader_transfer.h"
#include "keys/booklet_layout.h"
#include "text/regular_file.h"
#include "faculty_exam_fixture.h"

namespace evaluation {
namespace {

using data::Value;

// E_CEVSOS is compared at its full width of 250 characters, so short answers are filled up with
// blanks.
std::string Answers(const std::string& head) {
  std::string a = head;
  a.resize(250, ' ');
  return a;
}

class FacultyRunTest : public FacultyExamTest {
 protected:
  // Courses 1 (3 questions, weight 1) and 2 (2 questions, weight 2), penalty 4, keys of A.
  void StandardExam() {
    AddConstants({3, 2}, {1, 2}, Value(4));
    AddKeys({{'A', "ABCDE"}});
  }
  // Four lines make three sheets, as the empty second line yields none. The last sheet has no
  // number and a blank booklet, to show how those are stored. The file name is the same on each
  // call, so a later call overwrites the earlier file with equal content.
  std::string ThreeSheets() {
    return WriteReaderFile({Line("ALİ VELİ", "0000000101", "A", "ABCDE"), "",
                            Line("AYŞE", "0000000102", "A", "ABBBB"), Line("CAN", "", " ", "EEEDE")});
  }
};

TEST_F(FacultyRunTest, CompletedRunWritesOneRankedRowPerSheet) {
  StandardExam();
  dialogs.paths = {ThreeSheets()};
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.statuses, (std::vector<std::string>{"", kTransferStatus, kScoringStatus, kRankingStatus,
                                                          kCompletedStatus}));
  EXPECT_EQ(dialogs.fileDialogs, (std::vector<std::string>{std::string(kOpenDialogTitle) + "|" + kReaderFileFilter}));
  EXPECT_FALSE(dialogs.waitPointer);
  // An entry is added when progress reports 0 done, so two entries mean two phases. The total is 5
  // for the four written lines, the empty one included.
  EXPECT_EQ(phaseTotals, (std::vector<double>{5, 5}));
  EXPECT_EQ(state.readerLineCount, 5);
  EXPECT_EQ(state.penaltyDivisor, 4);

  const auto rows = Rows("oss0001");
  ASSERT_EQ(rows.size(), 3u);
  const auto& ali = rows[0];
  EXPECT_EQ(ali.at("s_no"), Value("0001"));
  EXPECT_EQ(ali.at("E_Adi"), Value(Padded("ALİ VELİ", 20)));
  EXPECT_EQ(ali.at("E_Grno"), Value("0000000101"));
  EXPECT_EQ(ali.at("E_KT"), Value("A"));
  EXPECT_TRUE(ali.at("E_TC").IsNull());
  EXPECT_EQ(ali.at("E_TURD"), Value(3.0));
  EXPECT_EQ(ali.at("E_MATD"), Value(2.0));
  EXPECT_EQ(ali.at("E_GYD"), Value(5.0));
  // Three right at weight 1 and two right at weight 2 give 3 + 4 = 7.
  EXPECT_EQ(ali.at("E_KPPUAN"), Value(7.0));
  EXPECT_EQ(ali.at("E_TURN"), Value(3.0));
  EXPECT_EQ(ali.at("E_MATN"), Value(4.0));
  EXPECT_EQ(ali.at("der_KPS"), Value(1.0));
  EXPECT_TRUE(ali.at("tt").IsNull());
  EXPECT_TRUE(ali.at("E_GYN").IsNull());
  EXPECT_EQ(ali.at("E_CEVSOS"), Value(Answers("ABCDE")));

  const auto& ayse = rows[1];
  // Wrong answers are stored in lower case: ABBBB against ABCDE misses questions 3 to 5.
  EXPECT_EQ(ayse.at("E_CEVSOS"), Value(Answers("ABbbb")));
  EXPECT_EQ(ayse.at("E_TURY"), Value(1.0));
  EXPECT_EQ(ayse.at("E_MATY"), Value(2.0));
  // Two right and one wrong with divisor 4 give 2 - 1/4 = 1.75 at weight 1.
  EXPECT_EQ(ayse.at("E_TURN"), Value(1.75));
  // Two wrong answers and none right would give -0.5, but a course's net does not go below 0.
  EXPECT_EQ(ayse.at("E_MATN"), Value(0.0));
  // This value is taken over the whole sheet without weights, 2 right less 3 wrong / 4 = 1.25. It
  // therefore differs from the weighted total, where course 2 stopped at 0.
  EXPECT_EQ(ayse.at("E_GYPUAN"), Value(2 - 3 / 4.0));
  EXPECT_EQ(ayse.at("E_KPPUAN"), Value(1.75));
  EXPECT_EQ(ayse.at("der_KPS"), Value(3.0));

  const auto& can = rows[2];
  EXPECT_EQ(can.at("E_Grno"), Value(std::string(10, ' ')));
  // A blank booklet is scored and stored as A in the results, while OSGECICI below keeps the blank
  // that was read.
  EXPECT_EQ(can.at("E_KT"), Value("A"));
  // Course 1 has three wrong answers and counts as 0, so it takes nothing from the 4 points of
  // course 2.
  EXPECT_EQ(can.at("E_KPPUAN"), Value(4.0));  // D and E right in course 2, weight 2
  EXPECT_EQ(can.at("der_KPS"), Value(2.0));

  const auto sheets = Rows("OSGECICI");
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[2].at("E_Kit"), Value(" "));
  EXPECT_TRUE(sheets[0].at("E_GRNO1").IsNull());
}

TEST_F(FacultyRunTest, HundredScaleAndBookletsBToE) {
  // Booklet B holds course 2 first, then course 1.
  AddConstants({3, 2}, {1, 2}, Value(0));
  {
    data::Recordset rs = state.sinavDb.OpenTable("Sorular");
    // Each row names a course by its place in booklet A, and the other columns give its place in
    // those booklets. Course 1 becomes the second block and course 2 the first.
    for (int course : {1, 2}) {
      rs.AddNew();
      rs.SetField("S_No", Value("0001"));
      rs.SetField("A", Value(course));
      for (const char* letter : {"B", "C", "D", "E"}) rs.SetField(letter, Value(course == 2 ? 1 : 2));
      rs.Update();
    }
  }
  // The key of B is A's key with the last two questions moved to the front. The blank at the end
  // of C's key cancels question 5. The empty key of D is skipped by AddKeys, so that field is
  // never set.
  AddKeys({{'A', "ABCDE"}, {'B', "DEABC"}, {'C', "DEAB "}, {'D', ""}});
  // Switches on scaling: totals are given as a share of the highest reachable total, times 100.
  state.settings.scoreOutOf100 = -1;
  dialogs.paths = {WriteReaderFile({Line("B", "1", "B", "DEABC"), Line("C", "2", "C", "DEABA"),
                                    Line("D", "3", "D", "DEABC"), Line("b", "4", "b", "ABCDE")})};
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  const auto rows = Rows("oss0001");
  ASSERT_EQ(rows.size(), 4u);
  // B: all right: 3 + 2 x 2 = 7 of 7 -> 100; the first group holds positions 1 and 2.
  EXPECT_EQ(rows[0].at("E_TURD"), Value(3.0));
  // The counts follow the course and not the place on the sheet: positions 1 and 2 of booklet B
  // count for course 2.
  EXPECT_EQ(rows[0].at("E_MATD"), Value(2.0));
  EXPECT_EQ(rows[0].at("E_KPPUAN"), Value(100.0));
  EXPECT_EQ(rows[0].at("E_KT"), Value("B"));
  // C: question 5 cancelled, expected 2 + 2 x 2 = 6, value 6 -> 100.
  EXPECT_EQ(rows[1].at("E_CEVSOS"), Value(Answers("DEABa")));
  EXPECT_EQ(rows[1].at("E_KPPUAN"), Value(100.0));
  // D: an empty key cancels everything: expected total 0, the total stays unscaled.
  EXPECT_EQ(rows[2].at("E_KPPUAN"), Value(0.0));
  // Cancelled questions are stored in lower case like wrong ones, so here the whole sheet is.
  EXPECT_EQ(rows[2].at("E_CEVSOS"), Value(Answers("deabc")));
  // "b" is scored with booklet A's key and stored as read.
  EXPECT_EQ(rows[3].at("E_KT"), Value("b"));
  EXPECT_EQ(rows[3].at("E_KPPUAN"), Value(100.0));
}

TEST_F(FacultyRunTest, PerQuestionPointsFollowTheBookletsBlocks) {
  // The last argument fills Ayri, which makes the points of PuanTablo count for each question
  // instead of the course weights.
  AddConstants({2, 2}, {1, 1}, Value(4), Value("1"));
  {
    data::Recordset rs = state.sinavDb.OpenTable("Sorular");
    for (int course : {1, 2}) {
      rs.AddNew();
      rs.SetField("S_No", Value("0001"));
      rs.SetField("A", Value(course));
      rs.SetField("B", Value(course == 2 ? 1 : 2));
      rs.Update();
    }
    data::Recordset points = state.dbsDb.OpenTable("PuanTablo");
    // Each row holds a question's number in A, its number in B and its points. Question 1 of A is
    // question 3 of B and earns 2 points.
    const char* rows[][3] = {{"1", "3", "2"}, {"2", "4", "2"}, {"3", "1", "3"}, {"4", "2", "3"}};
    for (const auto& row : rows) {
      points.AddNew();
      points.SetField("s_no", Value("0001"));
      points.SetField("A", Value(row[0]));
      points.SetField("B", Value(row[1]));
      points.SetField("Puan", Value(row[2]));
      points.Update();
    }
  }
  AddKeys({{'A', "ABCD"}, {'B', "CDAB"}});
  // Only position 4 is wrong. It is question 2 of booklet A, in course 1 and worth 2 points, so a
  // quarter of those 2 points is lost.
  dialogs.paths = {WriteReaderFile({Line("B", "1", "B", "CDAA")})};
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  const auto rows = Rows("oss0001");
  // Block 1 of B holds course 2: 3 + 3 points; block 2 course 1: 2 right, 2 / 4 lost.
  EXPECT_EQ(rows[0].at("E_MATN"), Value(6.0));
  EXPECT_EQ(rows[0].at("E_TURN"), Value(1.5));
  // The total is the sum of both blocks, 6 + 1.5.
  EXPECT_EQ(rows[0].at("E_KPPUAN"), Value(7.5));
  EXPECT_EQ(rows[0].at("E_TURY"), Value(1.0));
}

TEST_F(FacultyRunTest, SinglesAreStoredAsTheLayerRoundsThem) {
  AddConstants({3}, {1.1f}, Value(3));
  AddKeys({{'A', "AAA"}});
  state.settings.scoreOutOf100 = -1;
  dialogs.paths = {WriteReaderFile({Line("X", "1", "A", "AAB")})};
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  const auto rows = Rows("oss0001");
  const double net = 2 - 1 / 3.0;
  // The weight 1.1f is widened before multiplying, so the product is in double. The result is
  // narrowed to float once, when stored; rounding earlier could change the last digits, and these
  // comparisons are exact.
  const double value = net * static_cast<double>(1.1f);
  // This product is computed in float, unlike the value above, and only then widened for the
  // division. The stored total is about 1.8333 x 100 / 3.3 = 55.56.
  const float expectedTotal = 3 * 1.1f;
  EXPECT_EQ(rows[0].at("E_TURN"), Value(static_cast<double>(static_cast<float>(value))));
  EXPECT_EQ(rows[0].at("E_KPPUAN"),
            Value(static_cast<double>(static_cast<float>(value * (100.0 / static_cast<double>(expectedTotal))))));
}

TEST_F(FacultyRunTest, MissingConstantsHandOverToTheEditor) {
  dialogs.paths = {ThreeSheets()};
  EXPECT_EQ(Evaluate(), RunOutcome::HandedToConstantsEditor);
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{keys::kConstantsTableEmptyMessage}));
  EXPECT_EQ(dialogs.editorOpened, 1);
  EXPECT_TRUE(dialogs.fileDialogs.empty());

  // A row for another exam makes the constants table non-empty, so the second run reports that
  // this exam is missing instead of an empty table.
  apptest::AddFacultyExam(state, "0002");
  dialogs.messages.clear();
  EXPECT_EQ(Evaluate(), RunOutcome::HandedToConstantsEditor);
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{keys::kNoConstantsForExamMessage}));
  EXPECT_EQ(state.constantsMissing, 1);
}

TEST_F(FacultyRunTest, ThresholdRateRowOfAnotherExamOnlyHandsOver) {
  StandardExam();
  // The constants of 0001 are complete here; a sabit3 row of another exam is alone enough to open
  // the editor, without a message.
  apptest::AddRow(state.sinavDb, "sabit3", "0002");
  EXPECT_EQ(Evaluate(), RunOutcome::HandedToConstantsEditor);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.editorOpened, 1);
}

TEST_F(FacultyRunTest, CancelledAndMissingReaderFile) {
  StandardExam();
  // No path is queued, which the run takes as a cancelled file dialog.
  EXPECT_EQ(Evaluate(), RunOutcome::Cancelled);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(state.readerFilePath, "");
  const std::string missing = (folder / "yok.dat").string();
  dialogs.paths = {missing};
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{missing + kFileNotFoundSuffix}));
  // The missing file is noticed before a results table is created.
  EXPECT_FALSE(state.sinavDb.HasTable("oss0001"));
}

// Base for runs that must fail. SetUp completes one run and keeps copies of the three tables a run
// writes. A fatal failure in SetUp keeps the test body from running, so no test compares with
// incomplete copies.
class FailedRunTest : public FacultyRunTest {
 protected:
  // A first, complete run leaves a results table, OSGECICI and the roster to compare with.
  void SetUp() override {
    StandardExam();
    AddRoster({{"101", "ESKİ AD"}});
    dialogs.paths = {ThreeSheets()};
    ASSERT_EQ(Evaluate(), RunOutcome::Completed);
    results = Rows("oss0001");
    sheets = Rows("OSGECICI");
    roster = Rows("Isimler");
    dialogs.messages.clear();
  }
  void AddRoster(const std::vector<std::pair<std::string, std::string>>& entries) {
    data::Recordset rs = state.sinavDb.OpenTable("Isimler");
    for (const auto& [number, name] : entries) {
      rs.AddNew();
      rs.SetField("Sec_Kod", Value(number));
      rs.SetField("Sec_Ad", Value(name));
      rs.Update();
    }
  }
  // Compares every field of every row in order. The wait pointer is checked as well, because a
  // failing run has to take it back before it returns.
  void ExpectNothingChanged() {
    EXPECT_EQ(Rows("oss0001"), results);
    EXPECT_EQ(Rows("OSGECICI"), sheets);
    EXPECT_EQ(Rows("Isimler"), roster);
    EXPECT_FALSE(dialogs.waitPointer);
  }
  std::vector<std::map<std::string, Value>> results, sheets, roster;
};

TEST_F(FailedRunTest, NoKeyRowLeavesEverythingAsItWas) {
  data::Recordset keys = state.sinavDb.OpenTable("Cevap");
  keys.MoveFirst();
  keys.Delete();
  dialogs.paths = {WriteReaderFile({Line("YENİ", "9", "A", "A")}, "yeni.dat")};
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{kNoAnswerKeyMessage}));
  ExpectNothingChanged();
  // The open results recordset must still show the three rows of the first run, not only the table
  // on disk.
  EXPECT_EQ(state.resultsRs.RecordCount(), 3);
}

TEST_F(FailedRunTest, InvalidKeyCharacterLeavesEverythingAsItWas) {
  data::Recordset keys = state.sinavDb.OpenTable("Cevap");
  keys.MoveFirst();
  keys.Edit();
  keys.SetField("sozel_a", Value("AZ"));
  keys.Update();
  // The first sheet leaves question 2 blank and passes; the second answers it.
  dialogs.paths = {WriteReaderFile({Line("A", "1", "A", "A"), Line("B", "2", "A", "AB")}, "yeni.dat")};
  // The error shows only at the second sheet, after the first was accepted, so the work on the
  // first must be undone as well.
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{kInvalidKeyMessage}));
  ExpectNothingChanged();
}

TEST_F(FailedRunTest, UnreadableReaderFileLeavesEverythingAsItWas) {
  // A folder does exist under this name, so the refusal must give the reason it cannot be read and
  // not say that the file is missing.
  const std::filesystem::path folderAsFile = folder / "klasor.dat";
  std::filesystem::create_directory(folderAsFile);
  dialogs.paths = {folderAsFile.string()};
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], text::FileReadMessage(folderAsFile.string(), "bu ad bir klasörün"));
  ExpectNothingChanged();
}

TEST_F(FailedRunTest, DatabaseFailureSaysWhyAndUndoesTheRun) {
  state.settings.namesFromRoster = -1;
  // Without this table the run meets a database error of its own making, not a bad input file.
  state.sinavDb.DropTable("OSGECICI");
  // Rows gives an empty list for a table that does not exist, so the copy is taken again; the old
  // one would make the last comparison fail.
  sheets = Rows("OSGECICI");
  dialogs.answers = {app::RunAnswer::Yes};
  // Paths are used up in the order the run asks for them: the reader file first, then the roster
  // workbook.
  dialogs.paths = {ThreeSheets(), std::string(SINAV_FIXTURES) + "/evaluation_roster.xls"};
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const std::string prefix = "Değerlendirme yapılamadı; kayıtlı bilgiler değiştirilmedi. Sebep: ";
  EXPECT_EQ(dialogs.messages[0].rfind(prefix, 0), 0u) << dialogs.messages[0];
  EXPECT_GT(dialogs.messages[0].size(), prefix.size());
  ExpectNothingChanged();
  EXPECT_EQ(state.resultsRs.RecordCount(), 3);
  // The roster is back to its single entry, also in the recordset the program holds open.
  EXPECT_EQ(state.recordsets.isimlerRs.RecordCount(), 1);
}

TEST_F(FailedRunTest, DamagedRosterWorkbookKeepsTheRoster) {
  state.settings.namesFromRoster = -1;
  const std::filesystem::path damaged = folder / "bozuk.xls";
  // The name ends in .xls but the content is plain text, so the file passes as existing and fails
  // when it is read as a workbook.
  std::ofstream(damaged) << "not a workbook";
  dialogs.answers = {app::RunAnswer::Yes};
  dialogs.paths = {ThreeSheets(), damaged.string()};
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("bozuk.xls"), std::string::npos);
  ExpectNothingChanged();
}

TEST_F(FailedRunTest, FormulaCellInTheRosterKeepsTheRoster) {
  state.settings.namesFromRoster = -1;
  dialogs.answers = {app::RunAnswer::Yes};
  dialogs.paths = {ThreeSheets(), std::string(SINAV_FIXTURES) + "/roster.xls"};
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The message must name the cell, so the user can find the formula in the workbook.
  EXPECT_NE(dialogs.messages[0].find("C4"), std::string::npos);
  ExpectNothingChanged();
}

TEST_F(FailedRunTest, RosterCancelAndMissingWorkbookTouchNothing) {
  state.settings.namesFromRoster = -1;
  // No answer is queued, so the roster question itself ends the run as cancelled.
  dialogs.paths = {ThreeSheets()};
  EXPECT_EQ(Evaluate(), RunOutcome::Cancelled);
  EXPECT_EQ(dialogs.questions, (std::vector<std::string>{kRosterQuestion}));
  dialogs.answers = {app::RunAnswer::Yes, app::RunAnswer::Yes};
  // Two runs share this queue. The first takes a reader file and the empty path, which cancels the
  // workbook dialog; the second takes a reader file and a workbook that does not exist. Only the
  // second leaves a message.
  dialogs.paths = {ThreeSheets(), "", ThreeSheets(), (folder / "yok.xls").string()};
  EXPECT_EQ(Evaluate(), RunOutcome::Cancelled);
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{(folder / "yok.xls").string() + kFileNotFoundSuffix}));
  ExpectNothingChanged();
}

// A roster path that exists but names no workbook is refused with its reason, not as missing.
TEST_F(FailedRunTest, ARosterThatIsNoWorkbookSaysWhy) {
  state.settings.namesFromRoster = -1;
  std::filesystem::create_directory(folder / "klasor.xls");
  // Opening a FIFO without a writer blocks, and reading /dev/zero never reaches an end. Both must
  // be refused by their file type before anything is read, or the test would hang.
  ASSERT_EQ(::mkfifo((folder / "fifo.xls").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder / "sifir.xls");
  const std::pair<const char*, const char*> cases[] = {
      {"klasor.xls", "bu ad bir klasörün"},
      {"fifo.xls", "normal bir dosya değil"},
      {"sifir.xls", "normal bir dosya değil"},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    // Messages and leftover answers of the previous case would otherwise mix into this one.
    dialogs = {};
    dialogs.answers = {app::RunAnswer::Yes};
    dialogs.paths = {ThreeSheets(), (folder / name).string()};
    EXPECT_EQ(Evaluate(), RunOutcome::Failed);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{text::FileReadMessage(name, reason)});
    ExpectNothingChanged();
  }
}

// A failure of any kind inside the run's transaction (here thrown once rows were written)
// undoes it all and says why in Turkish.
TEST_F(FailedRunTest, AnyFailureInsideTheRunUndoesItAndSaysWhyInTurkish) {
  dialogs.paths = {ThreeSheets()};
  // Calls the evaluation directly to pass its own progress callback. The exception is thrown from
  // the second step on and is no database error, so the run must undo itself for foreign
  // exceptions too.
  EXPECT_EQ(EvaluateFacultyExam(state, dialogs, [](double done, double) {
              if (done > 1) throw std::bad_alloc();
            }),
            RunOutcome::Failed);
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{"Değerlendirme yapılamadı; kayıtlı bilgiler değiştirilmedi. Sebep: bellek yetersiz"});
  ExpectNothingChanged();
  EXPECT_EQ(state.resultsRs.RecordCount(), 3);
  EXPECT_FALSE(dialogs.waitPointer);
}

TEST_F(FacultyRunTest, RosterImportNamesAbsentStudentsAndRanks) {
  StandardExam();
  state.settings.namesFromRoster = -1;
  dialogs.answers = {app::RunAnswer::Yes};
  // Sheets: 101 (right), " 103" with a leading blank, 104 not listed.
  dialogs.paths = {WriteReaderFile({Line("OKUNAN", "101", "A", "ABCDE"), Line("ÜÇ", " 103", "A", "A"),
                                    Line("DÖRT", "104", "A", "AB")}),
                   std::string(SINAV_FIXTURES) + "/evaluation_roster.xls"};
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  // The workbook is asked for last, with its own file filter.
  EXPECT_EQ(dialogs.fileDialogs.back(), std::string(kOpenDialogTitle) + "|" + kRosterFileFilter);

  const auto roster = Rows("Isimler");
  ASSERT_EQ(roster.size(), 4u);  // up to the row whose first column is empty
  EXPECT_EQ(roster[0].at("Sec_Kod"), Value("101"));
  EXPECT_EQ(roster[0].at("Sec_Ad"), Value("Yılmaz Ayşe"));
  EXPECT_EQ(roster[1].at("Sec_Kod"), Value("00102"));
  // The surname has 19 letters and, with the blank after it, fills the 20 characters of a name.
  // The blank stays at the end, as it does after Kaya below.
  EXPECT_EQ(roster[1].at("Sec_Ad"), Value("Uzunsoyadlıoğulları "));
  EXPECT_EQ(roster[2].at("Sec_Kod"), Value(" 103"));
  EXPECT_EQ(roster[2].at("Sec_Ad"), Value("Kaya "));
  EXPECT_EQ(roster[3].at("Sec_Ad"), Value("Tekrar Kişi"));

  const auto rows = Rows("oss0001");
  // The fourth roster entry, Tekrar Kişi, adds no row of its own.
  ASSERT_EQ(rows.size(), 4u);  // three sheets and 00102
  EXPECT_EQ(rows[0].at("E_Adi"), Value("Yılmaz Ayşe"));
  // The value of tt is 0 for a listed student with a sheet, 1 for a listed student without one,
  // and null for a sheet whose number is not on the roster.
  EXPECT_EQ(rows[0].at("tt"), Value(0.0));
  EXPECT_EQ(rows[1].at("E_Adi"), Value("Kaya "));  // blanks removed on both sides
  EXPECT_EQ(rows[1].at("tt"), Value(0.0));
  EXPECT_EQ(rows[2].at("E_Adi"), Value(Padded("DÖRT", 20)));
  EXPECT_TRUE(rows[2].at("tt").IsNull());
  EXPECT_EQ(rows[3].at("E_Grno"), Value("00102"));
  EXPECT_EQ(rows[3].at("E_Adi"), Value("Uzunsoyadlıoğulları "));
  EXPECT_EQ(rows[3].at("tt"), Value(1.0));
  EXPECT_EQ(rows[3].at("s_no"), Value("0001"));
  // An absent student has no score and no answers, but still takes a rank after all scored rows.
  EXPECT_TRUE(rows[3].at("E_KPPUAN").IsNull());
  EXPECT_TRUE(rows[3].at("E_CEVSOS").IsNull());
  EXPECT_EQ(rows[0].at("der_KPS"), Value(1.0));
  EXPECT_EQ(rows[3].at("der_KPS"), Value(4.0));
}

TEST_F(FacultyRunTest, EqualTotalsTakeDistinctRanksTheLaterRowFirst) {
  AddConstants({2}, {1}, Value(0));
  AddKeys({{'A', "AA"}});
  state.settings.namesFromRoster = -1;
  {
    data::Recordset rs = state.sinavDb.OpenTable("Isimler");
    // Number 9 is listed twice but must give one absent row. None of these numbers has a sheet, so
    // three sheets and two absent students make five rows.
    for (const char* number : {"9", "8", "9"}) {
      rs.AddNew();
      rs.SetField("Sec_Kod", Value(number));
      rs.SetField("Sec_Ad", Value(std::string("AD ") + number));
      rs.Update();
    }
  }
  // Answering No keeps the stored roster and opens no workbook, so the reader file is the only
  // path queued.
  dialogs.answers = {app::RunAnswer::No};
  dialogs.paths = {WriteReaderFile({Line("1", "1", "A", "A"), Line("2", "2", "A", "AA"), Line("3", "3", "A", "A")})};
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  const auto rows = Rows("oss0001");
  ASSERT_EQ(rows.size(), 5u);  // 9 and 8 once each
  // The totals are 1, 2 and 1. The second row leads, then the third comes before the first
  // although both have 1 point.
  EXPECT_EQ(rows[1].at("der_KPS"), Value(1.0));
  EXPECT_EQ(rows[2].at("der_KPS"), Value(2.0));
  EXPECT_EQ(rows[0].at("der_KPS"), Value(3.0));
  EXPECT_EQ(rows[4].at("der_KPS"), Value(4.0));  // absent rows last, the later first
  EXPECT_EQ(rows[3].at("der_KPS"), Value(5.0));
  EXPECT_EQ(rows[3].at("E_Grno"), Value("9"));
  EXPECT_EQ(rows[3].at("tt"), Value(1.0));
}

TEST_F(FacultyRunTest, LineCountStopsAt32767) {
  StandardExam();
  // The 32800 empty lines lie above 32767, the largest signed 16-bit number, where the count must
  // stop without overflowing. Empty lines make no sheets, so the run completes with no result
  // rows.
  dialogs.paths = {WriteReaderFile(std::vector<std::string>(32800, ""))};
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  EXPECT_EQ(state.readerLineCount, 32767);
  EXPECT_EQ(phaseTotals, (std::vector<double>{32767, 32767}));
  EXPECT_TRUE(Rows("oss0001").empty());
  EXPECT_EQ(dialogs.statuses.back(), kCompletedStatus);
}

TEST_F(FacultyRunTest, EmptyRosterKeepsTheNamesReadAndMarksNobody) {
  StandardExam();
  state.settings.namesFromRoster = -1;
  dialogs.answers = {app::RunAnswer::No};
  dialogs.paths = {ThreeSheets()};
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  const auto rows = Rows("oss0001");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].at("E_Adi"), Value(Padded("AYŞE", 20)));
  // With nobody listed there is nobody to compare with, so tt stays null instead of marking the
  // sheets as unlisted or absent.
  for (const auto& row : rows) EXPECT_TRUE(row.at("tt").IsNull());
}

TEST_F(FacultyRunTest, IdentityNumberColumnWithTcOn) {
  StandardExam();
  state.settings.useTcNumber = -1;
  // With this setting on, an 11 digit field stands between the number and the booklet. The
  // literals are joined by the compiler and split only to show the fields. Line cannot be used,
  // since it puts the booklet straight after the number.
  dialogs.paths = {WriteReaderFile({"AD                  0000000101" "12345678901" "C" "ABCDE"})};
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  const auto rows = Rows("oss0001");
  EXPECT_EQ(rows[0].at("E_TC"), Value("12345678901"));
  // A booklet read from the wrong column would show a digit here instead of C.
  EXPECT_EQ(rows[0].at("E_KT"), Value("C"));
  EXPECT_EQ(Rows("OSGECICI")[0].at("E_GRNO1"), Value("12345678901"));
}

}  // namespace
}  // namespace evaluation
