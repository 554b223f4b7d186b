/*
 * Runs EvaluateVocationalExam over a reader file and reads back what it left: tables, messages,
 * status texts and progress calls. The sheets taken from the file are checked in OSGECICI, the
 * scored and ranked rows in oss12. The first tests follow runs that complete, the next ones the
 * ways out before scoring, and those on EvaluatedBeforeTest a second run over results that already
 * exist. What a stopped run leaves depends on the cause: missing keys keep the reloaded sheets
 * beside the old results, while an exception undoes the sheets too.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include "data/exam_tables.h"
#include "evaluation/vocational_exam_fixture.h"
#include "keys/booklet_layout.h"
#include "intake/reader_transfer.h"
#include "support/memory_limit.h"
#include "text/lines.h"
#include "text/regular_file.h"

namespace evaluation {
namespace {

// Fills the key with spaces to 100 characters, one per question, so positions a test doesn't name
// are blank in the key. The subtraction is unsigned, so `start` must not be longer than 100.
std::string Key(const std::string& start) { return start + std::string(100 - start.size(), ' '); }

// Adds nothing to the fixture; it gives the tests a suite name of their own and
// EvaluatedBeforeTest a base.
class VocationalRunTest : public VocationalExamTest {};

TEST_F(VocationalRunTest, ScoresRanksAndLeavesTheTablesOfACompletedRun) {
  AddConstants(data::Value(4), data::Value(2.5f));
  AddKeys({{'A', Key("ABCDE")}, {'B', Key("EDCBA")}});
  WriteReaderFile({Line("ALİ", "100", "A", "ABCDA"),     // 4 right, 1 wrong
                   Line("VELİ", "200", "B", "EDCBA"),    // 5 right
                   Line("AYŞE", "100", "A", "ABC")});    // 3 right
  EXPECT_EQ(Evaluate(), RunOutcome::Completed);

  EXPECT_EQ(dialogs.questions, std::vector<std::string>{kVocationalFilePrompt});
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.statuses, (std::vector<std::string>{"", kTransferStatus, kScoringStatus, kRankingStatus,
                                                        kCompletedStatus}));
  EXPECT_FALSE(dialogs.waitPointer);
  EXPECT_EQ(state.readerFilePath, "DBS.dat");
  EXPECT_EQ(state.penaltyDivisor, 4);
  EXPECT_EQ(state.context.vocationalCourseName, "MAT");
  EXPECT_EQ(state.constantsMissing, 0);
  // One more than the three lines written, because the last CR LF is followed by an empty
  // remainder that is counted but makes no sheet.
  EXPECT_EQ(state.readerLineCount, 4);
  // The totals follow the line count, not the sheets: 4, then twice 4. The test with a skipped NUL
  // line has only two sheets and gets the same pair.
  EXPECT_EQ(phaseTotals, (std::vector<double>{4, 8}));
  // The two calls with done 0 open the phases and fill phaseTotals; the other nine report
  // progress, and the last of them stands at 6.
  EXPECT_EQ(progressCalls, 2 + 3 + 6);
  EXPECT_EQ(lastDone, 6);
  EXPECT_EQ(state.resultsRs.TableName(), "oss12");

  const auto sheets = Rows("OSGECICI");
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[0].at("E_Adi"), data::Value("ALİ                 "));
  EXPECT_EQ(sheets[2].at("E_CevSos"), data::Value("ABC"));

  const auto rows = Rows("oss12");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("s_no"), data::Value("12"));
  EXPECT_EQ(rows[0].at("E_Grno"), data::Value("100        "));
  EXPECT_EQ(rows[0].at("E_KT"), data::Value("A"));
  EXPECT_EQ(rows[0].at("E_SD").AsDouble(), 4);
  EXPECT_EQ(rows[0].at("E_SY").AsDouble(), 1);
  // 4 right less 1 wrong / divisor 4 = 3.75, and the next line multiplies by the coefficient: 3.75
  // * 2.5 = 9.375.
  EXPECT_FLOAT_EQ(rows[0].at("E_SN").AsDouble(), 3.75f);
  EXPECT_FLOAT_EQ(rows[0].at("E_SOSPUAN").AsDouble(), 9.375f);
  // A wrong answer is stored in lower case: the key has E at the fifth position, the sheet A, so
  // "a" is kept. The rest is filled with spaces to 100.
  EXPECT_EQ(rows[0].at("E_CEVSOS"), data::Value("ABCDa" + std::string(95, ' ')));
  EXPECT_FLOAT_EQ(rows[1].at("E_SOSPUAN").AsDouble(), 12.5f);
  // The scores are 9.375, 12.5 and 7.5 in row order, hence the overall ranks 2, 1, 3. In the group
  // ranks below, rows 0 and 2 share number 100 and get 1 and 2, while row 1 is alone under 200 and
  // gets 1.
  EXPECT_EQ(rows[1].at("der_sos").AsDouble(), 1);
  EXPECT_EQ(rows[0].at("der_sos").AsDouble(), 2);
  EXPECT_EQ(rows[2].at("der_sos").AsDouble(), 3);
  EXPECT_EQ(rows[1].at("gder_sos").AsDouble(), 1);
  EXPECT_EQ(rows[0].at("gder_sos").AsDouble(), 1);
  EXPECT_EQ(rows[2].at("gder_sos").AsDouble(), 2);
}

TEST_F(VocationalRunTest, QuestionRulesAndMarkCharacters) {
  AddConstants(data::Value(0), data::Value(1.0f));
  // key:     X, X, blank, A, A, A, A, A;  answers: blank, blank, B, blank, A, B, *, a
  AddKeys({{'A', Key("XX AAAAA")}});
  WriteReaderFile({Line("", "1", "A", "  B AB*a")});
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  const auto rows = Rows("oss12");
  ASSERT_EQ(rows.size(), 1u);
  // The B at the third position, where the key is blank, is marked in lower case like a wrong
  // answer, yet it isn't among the three counted in E_SY. The blank at the fourth position counts
  // neither way.
  EXPECT_EQ(rows[0].at("E_CEVSOS"), data::Value("  b Ab*a" + std::string(92, ' ')));
  EXPECT_EQ(rows[0].at("E_SD").AsDouble(), 3);  // two X, one right
  EXPECT_EQ(rows[0].at("E_SY").AsDouble(), 3);  // B, * and the lower-case a
  EXPECT_EQ(rows[0].at("E_SN").AsDouble(), 3);  // no penalty with divisor 0
}

TEST_F(VocationalRunTest, TheBookletLetterChoosesTheKeyExactlyAndIsStoredAsRead) {
  AddConstants(data::Value(0), data::Value(1.0f));
  // Each key is right at the first position for its own letter only, so one right answer proves
  // which key was used.
  AddKeys({{'A', Key("A")}, {'B', Key("B")}, {'C', Key("C")}, {'D', Key("D")}, {'E', Key("E")}});
  const struct {
    std::string booklet;
    // The last four booklets all expect A's key: a lower-case letter isn't matched to its capital,
    // and a blank, an unlisted letter or a Turkish one falls back to A as well. "Ç" is two bytes
    // here but one in the file, so the answers still start in the same column.
    std::string answer;  // the one answer that is right under the expected key
  } cases[] = {{"A", "A"}, {"B", "B"}, {"C", "C"}, {"D", "D"}, {"E", "E"},
               {"b", "A"}, {" ", "A"}, {"F", "A"}, {"Ç", "A"}};
  std::vector<std::string> lines;
  for (const auto& c : cases) lines.push_back(Line("X", "1", c.booklet, c.answer));
  WriteReaderFile(lines);
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  const auto rows = Rows("oss12");
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].booklet);
    EXPECT_EQ(rows[i].at("E_KT"), data::Value(cases[i].booklet));
    EXPECT_EQ(rows[i].at("E_SD").AsDouble(), 1);
  }
}

TEST_F(VocationalRunTest, NulLinesAreSkippedButCountedEmptyAndShortLinesAreSheets) {
  AddConstants(data::Value(0), data::Value(1.0f));
  AddKeys({{'A', Key("XA")}});
  // Three kinds of line: one that starts with 31 NULs and makes no sheet despite its answers, one
  // with nothing in it, which makes a sheet of Null fields, and one whose answers stop after two
  // of the 100 positions.
  WriteReaderFile({std::string(31, '\0') + "AAA", "", Line("KISA", "5", "A", "AA")});
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  EXPECT_EQ(state.readerLineCount, 4);
  EXPECT_EQ(phaseTotals, (std::vector<double>{4, 8}));
  const auto sheets = Rows("OSGECICI");
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_TRUE(sheets[0].at("E_Adi").IsNull());
  EXPECT_TRUE(sheets[0].at("E_CevSos").IsNull());
  const auto rows = Rows("oss12");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("E_SD").AsDouble(), 1);  // the X position only
  EXPECT_EQ(rows[0].at("E_CEVSOS"), data::Value(std::string(100, ' ')));
  EXPECT_TRUE(rows[0].at("E_KT").IsNull());
  // The A given at the X position is right as is the A at the second, so X accepts an answer as
  // well as a blank.
  EXPECT_EQ(rows[1].at("E_SD").AsDouble(), 2);
}

TEST_F(VocationalRunTest, EqualScoresGetConsecutiveRanksAndGroupsCompareAsTheIndex) {
  AddConstants(data::Value(0), data::Value(1.0f));
  AddKeys({{'A', Key("AAAA")}});
  WriteReaderFile({Line("A", "ab", "A", "AA"), Line("B", "AB", "A", "AA"), Line("C", "xy", "A", "AAAA"),
                   Line("D", "ab", "A", "A"), Line("E", "", "A", "AAA")});
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  const auto rows = Rows("oss12");
  ASSERT_EQ(rows.size(), 5u);
  // Scores 2, 2, 4, 1, 3: the later of the equal pair ranks first.
  const double overall[] = {4, 3, 1, 5, 2};
  // Group ranks restart at 1 for each number and ignore case: rows 0, 1 and 3 score 2, 2 and 1 in
  // one group, and the later of the equal pair again goes first, giving 2, 1, 3.
  const double group[] = {2, 1, 1, 3, 1};  // "ab", "AB" and "ab" one group; "xy"; the empty number
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].at("der_sos").AsDouble(), overall[i]);
    EXPECT_EQ(rows[i].at("gder_sos").AsDouble(), group[i]);
  }
}

TEST_F(VocationalRunTest, AnEmptyReaderFileCompletesWithEmptyTables) {
  AddConstants(data::Value(3), data::Value(1.0f));
  AddKeys({{'A', Key("A")}});
  WriteReaderFile({});
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  EXPECT_TRUE(Rows("OSGECICI").empty());
  EXPECT_TRUE(Rows("oss12").empty());
  EXPECT_EQ(dialogs.statuses.back(), kCompletedStatus);
}

TEST_F(VocationalRunTest, AnEmptyDivisorAndCoefficientReadAsZero) {
  AddConstants(data::Value(), data::Value());
  AddKeys({{'A', Key("AB")}});
  WriteReaderFile({Line("X", "1", "A", "AA")});
  // A value left over from earlier, so that the 0 below can only come from the run reading the
  // empty field.
  state.penaltyDivisor = 7;
  ASSERT_EQ(Evaluate(), RunOutcome::Completed);
  EXPECT_EQ(state.penaltyDivisor, 0);
  const auto rows = Rows("oss12");
  // One right and one wrong: with divisor 0 nothing is taken off and the net stays 1. The
  // coefficient 0 then makes the score 0.
  EXPECT_EQ(rows[0].at("E_SN").AsDouble(), 1);
  EXPECT_EQ(rows[0].at("E_SOSPUAN").AsDouble(), 0);
}

// --- the ways out before scoring

TEST_F(VocationalRunTest, MissingConstantsHandTheRunToTheEditor) {
  const struct {
    const char* name;
    bool otherExamRow;
    std::string examNo;
    const char* message;
  } cases[] = {{"table empty", false, "12", keys::kConstantsTableEmptyMessage},
               {"no row for the exam", true, "12", keys::kNoConstantsForExamMessage},
               {"no current exam", true, "", keys::kNoConstantsForExamMessage}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A program folder and state for each case, since the cases differ in what the constants table
    // holds. The fixture's own state and dialogs stay unused here.
    apptest::ProgramFolderTest fresh;
    fresh.state.context.currentVocationalExamNo = c.examNo;
    if (c.otherExamRow) apptest::AddVocationalExam(fresh.state, "99");
    apptest::ScriptedRunDialogs scripted;
    EXPECT_EQ(EvaluateVocationalExam(fresh.state, scripted, [](double, double) {}),
              RunOutcome::HandedToConstantsEditor);
    EXPECT_EQ(scripted.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(scripted.editorOpened, 1);
    EXPECT_EQ(fresh.state.constantsMissing, 1);
    // The constants are looked up before the file name is asked, so a run without them ends with
    // no question and no results table.
    EXPECT_TRUE(scripted.questions.empty());
    EXPECT_FALSE(fresh.state.dbsDb.HasTable("oss12"));
  }
}

TEST_F(VocationalRunTest, NoFileNameOrAMissingFileEndsBeforeAnyWrite) {
  AddConstants(data::Value(4), data::Value(1.0f));
  AddKeys({{'A', Key("A")}});
  // The fixture adds ".dat" to the name it is given, so this writes DBS.dat.dat.
  WriteReaderFile({Line("X", "1", "A", "A")}, "DBS.dat");
  const struct {
    std::optional<std::string> typed;
    std::string path;
    std::vector<std::string> messages;
  } cases[] = {{std::nullopt, "", {}},
               {std::string(""), "", {}},
               {std::string("YOK"), "YOK.dat", {std::string("YOK.dat") + kFileNotFoundSuffix}},
               {std::string("DBS"), "DBS.dat", {std::string("DBS.dat") + kFileNotFoundSuffix}}};
  // DBS.dat.dat exists; DBS.dat does not.
  std::filesystem::remove(folder / "DBS.dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    dialogs.messages.clear();
    EXPECT_NE(Evaluate(c.typed), RunOutcome::Completed);
    // The path is set even when the run ends here: empty when no name was given, otherwise the
    // typed name with ".dat" added. The divisor below is 4 because the constants are already read
    // by then.
    EXPECT_EQ(state.readerFilePath, c.path);
    EXPECT_EQ(dialogs.messages, c.messages);
    EXPECT_EQ(state.penaltyDivisor, 4);
    EXPECT_FALSE(state.dbsDb.HasTable("oss12"));
  }
  dialogs.messages.clear();
  // The extension is added even to a name that has it, so typing "DBS.dat" finds DBS.dat.dat.
  EXPECT_EQ(Evaluate(std::string("DBS.dat")), RunOutcome::Completed);
  EXPECT_EQ(state.readerFilePath, "DBS.dat.dat");
}

// Starts each test with exam 12 already evaluated: two sheets in OSGECICI, two rows in oss12 and a
// copy of those rows in `before`. The dialogs are reset at the end, so a test sees only the
// messages and questions of its own run. If this first run doesn't complete, the ASSERT keeps the
// test body from running.
class EvaluatedBeforeTest : public VocationalRunTest {
 protected:
  void SetUp() override {
    AddConstants(data::Value(0), data::Value(1.0f));
    AddKeys({{'A', Key("AB")}});
    WriteReaderFile({Line("ESKİ", "1", "A", "AB"), Line("ESKİ2", "2", "A", "A")});
    ASSERT_EQ(Evaluate(), RunOutcome::Completed);
    before = Rows("oss12");
    dialogs = {};
  }
  std::vector<std::map<std::string, data::Value>> before;
};

TEST_F(EvaluatedBeforeTest, DecliningTheReevaluationChangesNothing) {
  WriteReaderFile({Line("YENİ", "3", "A", "B")});
  // No answer was scripted for the re-evaluation question, and the run takes that as a refusal.
  // The new file has one sheet, so the two in OSGECICI show it was not loaded.
  EXPECT_EQ(Evaluate(), RunOutcome::Cancelled);
  EXPECT_EQ(dialogs.questions, (std::vector<std::string>{kVocationalFilePrompt, kReevaluationQuestion}));
  EXPECT_EQ(Rows("oss12"), before);
  EXPECT_EQ(Rows("OSGECICI").size(), 2u);
  EXPECT_EQ(state.resultsRs.TableName(), "oss12");
}

TEST_F(EvaluatedBeforeTest, AcceptingReplacesTheResults) {
  WriteReaderFile({Line("YENİ", "3", "A", "B")});
  dialogs.answers.push_back(app::RunAnswer::Ok);
  EXPECT_EQ(Evaluate(), RunOutcome::Completed);
  const auto rows = Rows("oss12");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("E_SY").AsDouble(), 1);
}

TEST_F(EvaluatedBeforeTest, MissingKeysLeaveTheReloadedSheetsAndTheOldResults) {
  state.dbsDb.DeleteAllRows("Cevap");
  // A key row of another exam, so the table isn't empty and the lookup has to fail on the exam
  // number.
  AddKeys({{'A', Key("A")}}, "99");
  WriteReaderFile({Line("YENİ", "3", "A", "B")});
  dialogs.answers.push_back(app::RunAnswer::Ok);
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{kNoAnswerKeyMessage});
  // One sheet, the new file's: the reload happens before the keys are looked up and is kept, while
  // the results stay those of the first run.
  EXPECT_EQ(Rows("OSGECICI").size(), 1u);
  EXPECT_EQ(Rows("oss12"), before);
  EXPECT_FALSE(dialogs.waitPointer);
}

TEST_F(EvaluatedBeforeTest, AFaultyKeyLetterRollsTheResultsBack) {
  state.dbsDb.DeleteAllRows("Cevap");
  AddKeys({{'A', Key("A7")}});
  // The first sheet is blank at the faulty position, the second is not.
  WriteReaderFile({Line("YENİ", "3", "A", "A"), Line("YENİ2", "4", "A", "AB")});
  dialogs.answers.push_back(app::RunAnswer::Ok);
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{kInvalidKeyMessage});
  EXPECT_EQ(Rows("oss12"), before);
  EXPECT_EQ(Rows("OSGECICI").size(), 2u);
  EXPECT_NE(dialogs.statuses.back(), kCompletedStatus);
}

TEST_F(VocationalRunTest, AFaultyKeyInANewExamLeavesTheNewTableEmpty) {
  AddConstants(data::Value(0), data::Value(1.0f));
  // A lower-case key letter is refused like any other faulty one. The table made for the new exam
  // stays, without rows, unlike after an exception, which removes it.
  AddKeys({{'A', Key("a")}});
  WriteReaderFile({Line("X", "1", "A", "A")});
  EXPECT_EQ(Evaluate(), RunOutcome::Failed);
  EXPECT_TRUE(state.dbsDb.HasTable("oss12"));
  EXPECT_TRUE(Rows("oss12").empty());
}

TEST_F(VocationalRunTest, FaultyKeyPositionsAnsweredByNoSheetComplete) {
  AddConstants(data::Value(0), data::Value(1.0f));
  AddKeys({{'A', Key("A?")}});
  WriteReaderFile({Line("X", "1", "A", "A"), Line("Y", "2", "A", "B ")});
  EXPECT_EQ(Evaluate(), RunOutcome::Completed);
  EXPECT_EQ(Rows("oss12").size(), 2u);
}

// Every refusal of the reader file names it as typed and says why; nothing changes.
TEST_F(EvaluatedBeforeTest, AReaderFileThatCannotBeReadSaysWhyAndLeavesTheTables) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string reason;
  };
  // A FIFO without a writer would block a plain open, and /dev/zero never ends, so these have to
  // be refused before any reading; otherwise the test would hang instead of failing.
  const Case cases[] = {
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "bu ad bir klasörün"},
      {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "normal bir dosya değil"},
      {"/dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "normal bir dosya değil"},
      {"over the cap",
       [](const std::filesystem::path& p) {
         // Creates the empty file first, as resize_file works only on one that exists.
         std::ofstream{p};
         std::filesystem::resize_file(p, text::kReaderFileCap + 1);  // sparse
       },
       "dosya çok büyük (en çok " + std::to_string(text::kReaderFileCap) + " bayt okunur)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = folder / "DBS.dat";
    std::filesystem::remove_all(path);
    c.make(path);
    dialogs = {};
    // With the re-evaluation agreed to, a refused question can't be what ends the run.
    dialogs.answers.push_back(app::RunAnswer::Ok);
    EXPECT_EQ(Evaluate(), RunOutcome::Failed);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{text::FileReadMessage("DBS.dat", c.reason)});
    EXPECT_EQ(Rows("OSGECICI").size(), 2u);
    EXPECT_EQ(Rows("oss12"), before);
    EXPECT_FALSE(dialogs.waitPointer);
  }
}

// A failure of any kind inside the run (here a failed allocation while the sheets are scored,
// after OSGECICI was reloaded) undoes the whole run and says why in Turkish.
TEST_F(EvaluatedBeforeTest, AnyFailureInsideTheRunUndoesItAndSaysWhyInTurkish) {
  WriteReaderFile({Line("YENİ", "3", "A", "B")});
  const std::vector<std::function<void()>> faults = {
      [] { throw std::bad_alloc(); },
      [] { throw std::out_of_range("vector::_M_range_check: __n (which is 7) >= this->size() (which is 2)"); },
  };
  const std::vector<std::string> reasons = {"bellek yetersiz", "programda beklenmeyen bir hata oluştu"};
  for (size_t i = 0; i < faults.size(); ++i) {
    SCOPED_TRACE(reasons[i]);
    dialogs = {};
    dialogs.answers.push_back(app::RunAnswer::Ok);
    dialogs.inputs.push_back(std::string("DBS"));
    // The progress callback is the way to fail in the middle of the run: calls with done 0 only
    // open a phase, so the first one above 0 comes once work is under way.
    const RunOutcome outcome = EvaluateVocationalExam(state, dialogs, [&](double done, double) {
      if (done > 0) faults[i]();
    });
    EXPECT_EQ(outcome, RunOutcome::Failed);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Değerlendirme yapılamadı; kayıtlı bilgiler "
                                                         "değiştirilmedi. Sebep: " + reasons[i]});
    EXPECT_EQ(Rows("OSGECICI").size(), 2u) << "the reloaded sheets are undone too";
    EXPECT_EQ(Rows("oss12"), before);
    EXPECT_EQ(state.resultsRs.RecordCount(), 2);
    EXPECT_FALSE(dialogs.waitPointer);
  }
}

// The run on a new exam undone: the results table it made goes with it.
TEST_F(VocationalRunTest, AFailureUndoesTheNewResultsTable) {
  AddConstants(data::Value(0), data::Value(1.0f));
  AddKeys({{'A', Key("AB")}});
  WriteReaderFile({Line("BİR", "1", "A", "AB")});
  dialogs.inputs.push_back(std::string("DBS"));
  EXPECT_EQ(EvaluateVocationalExam(state, dialogs, [](double done, double) {
              if (done > 0) throw std::bad_alloc();
            }),
            RunOutcome::Failed);
  // The table didn't exist before the run, so undoing removes it, and the results recordset opened
  // on it has to be closed as well.
  EXPECT_FALSE(state.dbsDb.HasTable("oss12"));
  EXPECT_FALSE(state.resultsRs.IsOpen());
  EXPECT_TRUE(Rows("OSGECICI").empty());
}

// Rows kept past the memory there is: the run stops with the Turkish reason, the tables as they
// were, in a child process whose address space is bounded.
TEST_F(EvaluatedBeforeTest, ManyEmptySheetsPastTheMemoryThereIsSayBellekYetersiz) {
  {
    std::ofstream out(folder / "DBS.dat", std::ios::binary);
    out << std::string(900'000, '\n');  // every empty line is a sheet of this run
  }
  const std::filesystem::path said = folder / "said.txt";
  // The limit is 48 MiB, while the file is under 1 MB, so it is the rows kept for 900,000 sheets
  // that run out of memory, not the text read.
  const int code = apptest::RunUnderMemoryLimit(48u << 20, [&] {
    // The child opens the databases through a state of its own and hands its result back by exit
    // code and by said.txt, because changes to its memory don't reach this process.
    app::AppState own;
    apptest::OpenState(own, folder.path());
    own.context = state.context;
    apptest::ScriptedRunDialogs ownDialogs;
    ownDialogs.answers.push_back(app::RunAnswer::Ok);
    ownDialogs.inputs.push_back(std::string("DBS"));
    const RunOutcome outcome = EvaluateVocationalExam(own, ownDialogs, [](double, double) {});
    std::ofstream out(said);
    for (const std::string& message : ownDialogs.messages) out << message;
    return outcome == RunOutcome::Failed ? 1 : 0;
  });
  EXPECT_EQ(code, 1);
  const std::string message = text::ReadFileBytes(said);
  EXPECT_NE(message.find("bellek yetersiz"), std::string::npos) << message;
  EXPECT_EQ(message.find("bad_alloc"), std::string::npos) << message;
  // Read through this process's own state, which shows that the child's undo reached the database
  // files.
  EXPECT_EQ(Rows("OSGECICI").size(), 2u);
  EXPECT_EQ(Rows("oss12"), before);
}

}  // namespace
}  // namespace evaluation
