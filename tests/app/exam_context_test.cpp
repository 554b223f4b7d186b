/*
 * Runs AcceptExamChoice against the two program databases of the fixture and checks what it leaves
 * in state.context. A test adds exam rows, ExamListItems fills state.examListNumbers, and the
 * chooser then takes a position: a 1-based item, 0 for a new exam, or no value for no choice. An
 * accepted exam has its constants and answer keys loaded into the context, and the keys are also
 * copied into the first row of gecicicevap. Faculty exams live in sinavDb and vocational ones in
 * dbsDb, each mode with its own fields of the shared context.
 */
#include "app/exam_context.h"

#include <gtest/gtest.h>

#include "app/exam_list.h"
#include "app/exam_numbers.h"
#include "data/exam_tables.h"
#include "support/program_folder.h"

namespace app {
namespace {

using apptest::AddFacultyExam;
using apptest::AddRow;
using apptest::AddVocationalExam;

class ExamContextTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  // The settings name is what an exam without an institution falls back to. ilkgecis starts true
  // so that a test can see the chooser clear it.
  ExamContextTest() {
    state.settings.institutionName = "Pelvor";
    state.context.institutionName = "Pelvor";
    state.ilkgecis = true;
  }
  using Fields = std::vector<std::pair<std::string, data::Value>>;
  // Sets fields of the number's row in the table, found through the index.
  void SetRowFields(data::Database& db, const char* table, const char* index, const std::string& number,
                    const Fields& fields) {
    data::Recordset rs = db.OpenTable(table);
    rs.SetIndex(index);
    // Seek looks the number up through the index set just before it, so the index has to match the
    // table.
    rs.Seek({data::Value(number)});
    // A fatal assertion in a helper returns from the helper only; the calling test goes on with
    // its row unset.
    ASSERT_FALSE(rs.NoMatch());
    rs.Edit();
    for (const auto& [name, value] : fields) rs.SetField(name, value);
    rs.Update();
  }
  // The exam's row in sabit must exist already, so AddFacultyExam comes first.
  void SetFacultyFields(const std::string& number, const Fields& fields) {
    SetRowFields(state.sinavDb, "sabit", "S_NO", number, fields);
  }
  // Adds the Cevap row before filling it, because SetRowFields only edits a row it can find. Works
  // for either database.
  void SetKeys(data::Database& db, const std::string& number, const Fields& keys) {
    AddRow(db, "Cevap", number);
    SetRowFields(db, "Cevap", "S_No", number, keys);
  }
  // Reads whatever row comes first, without looking for a number: that row holds the copy of the
  // chosen exam's keys. It needs the table to have a row.
  std::string FirstRowKey(data::Database& db, const char* field) {
    data::Recordset rs = db.OpenTable("gecicicevap");
    rs.MoveFirst();
    return rs.Field(field).AsText();
  }
  // Chooses the listed exam of the number through the chooser.
  ChoiceResult Choose(Mode mode, const std::string& number) {
    // Called for its side effect: it refills state.examListNumbers, which the loop below and the
    // chooser both read.
    ExamListItems(state, mode);
    // Numbers are compared exactly, padding included, so a faculty exam "12" has to be asked for
    // as "12  ". Index i is passed as i + 1 because position 0 means a new exam.
    for (std::size_t i = 0; i < state.examListNumbers.size(); ++i)
      if (state.examListNumbers[i] == number) return AcceptExamChoice(state, mode, static_cast<int>(i + 1));
    // Records the failure without leaving the test; the caller then gets a value-initialised
    // result.
    ADD_FAILURE() << "not listed: " << number;
    return {};
  }
};

TEST_F(ExamContextTest, NothingChosenChangesNothing) {
  state.context.currentExamNo = "0001";
  ChoiceResult r = AcceptExamChoice(state, Mode::Faculty, std::nullopt);
  EXPECT_EQ(r.outcome, ChoiceOutcome::NothingChosen);
  EXPECT_EQ(state.context.currentExamNo, "0001");
  // The flag is cleared even though no exam was accepted.
  EXPECT_FALSE(state.ilkgecis);
  // An item past the list has no number either.
  EXPECT_EQ(AcceptExamChoice(state, Mode::Faculty, 5).outcome, ChoiceOutcome::NothingChosen);
}

// The first choice loads exam 0001, so there are constants to carry over when position 0 then asks
// for a new exam.
TEST_F(ExamContextTest, NewExamTakesTheProposalAndKeepsThePreviousConstants) {
  AddFacultyExam(state, "0001", "Final", 45356, "Fakülte");
  SetFacultyFields("0001", {{"Munit1", "Anatomi"}, {"Munit1ss", 20}, {"Munit2ss", 0}});
  ASSERT_EQ(Choose(Mode::Faculty, "0001").outcome, ChoiceOutcome::Accepted);
  ChoiceResult r = AcceptExamChoice(state, Mode::Faculty, 0);
  ASSERT_EQ(r.outcome, ChoiceOutcome::Accepted);
  // The highest number in sabit is 0001, so the proposal is 0002.
  EXPECT_EQ(r.examNo, "0002");
  EXPECT_EQ(state.context.currentExamNo, "0002");
  // A new exam's keys are empty strings, unlike the blank-filled keys of an existing exam that has
  // none stored.
  EXPECT_EQ(state.context.answerKeys, (std::array<std::string, 5>{}));
  EXPECT_EQ(state.context.courseNames[0], "Anatomi");
  EXPECT_EQ(state.context.examDescription, "Final");
  // The name comes from exam 0001, not from the settings: the fallback applies to an existing row
  // without an institution, not to a new exam.
  EXPECT_EQ(state.context.institutionName, "Fakülte");
  // Munit1ss is 20 and Munit2ss is 0, so the count ends after the first course.
  EXPECT_EQ(state.context.courseCount, 1);
  EXPECT_FALSE(state.sinavDb.HasTable("poss0002"));  // no constants row yet: no table made
  EXPECT_FALSE(state.ilkgecis);
}

TEST_F(ExamContextTest, FacultyExamLoadsItsConstantsAndKeys) {
  AddFacultyExam(state, "12", "Ara", 45356, "Tıp");
  // The zero in Munit3ss ends the course count at 2, although Munit4ss holds 30 again.
  SetFacultyFields("12", {{"Munit1", "Fizyoloji"}, {"Munit1ss", 20}, {"Munit2ss", 15}, {"Munit3ss", 0}, {"Munit4ss", 30}});
  // One key with text and one explicitly null; the other three fields are never set.
  SetKeys(state.sinavDb, "12", {{"sozel_a", "ABCDE"}, {"sozel_b", data::Value()}});
  ChoiceResult r = Choose(Mode::Faculty, "12  ");
  ASSERT_EQ(r.outcome, ChoiceOutcome::Accepted);
  // A reference, not a copy: the checks after the later choices see the context as it is then.
  const ExamContext& c = state.context;
  EXPECT_EQ(c.currentExamNo, "12  ");
  // Dates are day numbers: 45292 is 01.01.2024, and 64 days later in that leap year is 5 March.
  EXPECT_EQ(c.examDate, "05.03.2024");
  EXPECT_EQ(c.examDescription, "Ara");
  EXPECT_EQ(c.institutionName, "Tıp");
  EXPECT_EQ(c.courseNames[0], "Fizyoloji");
  // Munit2 was never set. The plain name stays empty, while the display name in courseTable
  // becomes a single blank.
  EXPECT_EQ(c.courseNames[1], "");
  EXPECT_EQ(c.courseTable[0].displayName, "Fizyoloji");
  EXPECT_EQ(c.courseTable[1].displayName, " ");
  EXPECT_EQ(c.courseTable[1].questionCount, 15);
  EXPECT_EQ(c.courseCount, 2);
  EXPECT_EQ(c.answerKeys[0], "ABCDE");
  // A key without a value becomes 250 blanks, whether the field was set to null (index 1) or left
  // alone (index 4).
  EXPECT_EQ(c.answerKeys[1], std::string(250, ' '));
  EXPECT_EQ(c.answerKeys[4], std::string(250, ' '));
  EXPECT_EQ(FirstRowKey(state.sinavDb, "sozel_a"), "ABCDE");
  // The padding is dropped for table names: the number "12  " gives poss12.
  EXPECT_TRUE(state.sinavDb.HasTable("poss12"));
  // Chosen again, the table is found and nothing is made.
  EXPECT_EQ(Choose(Mode::Faculty, "12  ").outcome, ChoiceOutcome::Accepted);
  // A new exam has no keys, and the first row of gecicicevap holds none either.
  ASSERT_EQ(AcceptExamChoice(state, Mode::Faculty, 0).outcome, ChoiceOutcome::Accepted);
  EXPECT_EQ(c.answerKeys[0], "");
  // The copy has to be cleared too, or the keys of exam 12 would still stand there for the new
  // exam.
  EXPECT_EQ(FirstRowKey(state.sinavDb, "sozel_a"), "");
}

TEST_F(ExamContextTest, KeysLoadWithoutAFirstRowToCopyThemInto) {
  {
    // The inner block ends the recordset's life before the chooser opens the same table.
    data::Recordset rs = state.sinavDb.OpenTable("gecicicevap");
    rs.MoveFirst();
    rs.Delete();
  }
  AddFacultyExam(state, "0001");
  SetKeys(state.sinavDb, "0001", {{"sozel_e", "EEE"}});
  ASSERT_EQ(Choose(Mode::Faculty, "0001").outcome, ChoiceOutcome::Accepted);
  // Index 4 belongs to sozel_e. The context gets its keys even when gecicicevap has no row to take
  // the copy.
  EXPECT_EQ(state.context.answerKeys[4], "EEE");
  EXPECT_EQ(state.context.answerKeys[0], std::string(250, ' '));
}

// The count runs from Munit1ss upwards and stops at the first zero. In the third case 20 counts,
// the null counts as well, and the zero stops it at 2.
TEST_F(ExamContextTest, CourseCountRules) {
  struct Case { std::vector<std::pair<int, data::Value>> counts; int courseCount; };
  const Case cases[] = {
      {{{1, 0}}, 0},
      {{{1, 20}, {2, 15}, {3, 0}, {4, 30}}, 2},
      {{{1, 20}, {2, data::Value()}, {3, 0}}, 2},  // a count without a value does not end the scan
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string number = "C" + std::to_string(++n);
    AddFacultyExam(state, number);
    Fields fields;
    for (const auto& [k, v] : c.counts) fields.push_back({"Munit" + std::to_string(k) + "ss", v});
    SetFacultyFields(number, fields);
    // Pads the number to the four characters the faculty list delivers: "C1" is looked for as "C1
    // ".
    ASSERT_EQ(Choose(Mode::Faculty, number + std::string(4 - number.size(), ' ')).outcome, ChoiceOutcome::Accepted);
    EXPECT_EQ(state.context.courseCount, c.courseCount) << number;
  }
  AddFacultyExam(state, "ALL");
  Fields all;
  // With no zero among the thirty fields the scan runs through to the last one.
  for (int k = 1; k <= 30; ++k) all.push_back({"Munit" + std::to_string(k) + "ss", 5});
  SetFacultyFields("ALL", all);
  Choose(Mode::Faculty, "ALL ");
  EXPECT_EQ(state.context.courseCount, 30);
}

TEST_F(ExamContextTest, AnExamWithoutDescriptionOrInstitutionShowsNoneOfThePrevious) {
  AddFacultyExam(state, "0001", "Final", 45356, "Başka Fakülte");
  // No description, date or institution. Exam 0001 is chosen first so that anything left over from
  // it would show.
  AddFacultyExam(state, "0002", {}, 0, {});
  Choose(Mode::Faculty, "0001");
  Choose(Mode::Faculty, "0002");
  EXPECT_EQ(state.context.examDescription, "");
  // Falls back to the settings name instead of keeping the institution of exam 0001.
  EXPECT_EQ(state.context.institutionName, "Pelvor");
  EXPECT_EQ(state.context.examDate, "");
}

TEST_F(ExamContextTest, VocationalExamLeavesTheFacultyContextAlone) {
  AddFacultyExam(state, "0001", "Fak", 45356, "Tıp");
  SetFacultyFields("0001", {{"Munit1", "Anatomi"}, {"Munit1ss", 10}});
  SetKeys(state.sinavDb, "0001", {{"sozel_a", "AAAA"}});
  Choose(Mode::Faculty, "0001");
  // A real copy, taken before the vocational choice, to compare the faculty fields with
  // afterwards.
  ExamContext facultyBefore = state.context;

  AddVocationalExam(state, "0003", "Final", 45356);
  SetRowFields(state.dbsDb, "sabit", "S_NO", "0003", {{"Ders1", "Hemşirelik"}, {"sosss", 40}});
  SetKeys(state.dbsDb, "0003", {{"sozel_a", "BBBB"}, {"sozel_c", data::Value()}});
  ChoiceResult r = Choose(Mode::Vocational, "0003");
  ASSERT_EQ(r.outcome, ChoiceOutcome::Accepted);
  const ExamContext& c = state.context;
  EXPECT_EQ(c.currentVocationalExamNo, "0003");
  EXPECT_EQ(c.vocationalCourseName, "Hemşirelik");
  // The vocational question count is kept as text, unlike the numeric counts in courseTable.
  EXPECT_EQ(c.vocationalQuestionCount, "40");
  EXPECT_EQ(c.vocationalAnswerKeys[0], "BBBB");
  // A missing vocational key is 100 blanks long, not the 250 of a faculty key.
  EXPECT_EQ(c.vocationalAnswerKeys[2], std::string(100, ' '));
  EXPECT_EQ(FirstRowKey(state.dbsDb, "sozel_a"), "BBBB");
  EXPECT_EQ(c.currentExamNo, facultyBefore.currentExamNo);
  EXPECT_EQ(c.courseNames, facultyBefore.courseNames);
  EXPECT_EQ(c.answerKeys, facultyBefore.answerKeys);
  // Each database has its own gecicicevap, so the vocational copy does not overwrite the faculty
  // one.
  EXPECT_EQ(FirstRowKey(state.sinavDb, "sozel_a"), "AAAA");
}

// Counting from the faculty table would give 000A; the expected 0002 follows the 0001 in dbsDb.
TEST_F(ExamContextTest, VocationalNewExamCountsFromItsOwnTable) {
  AddFacultyExam(state, "0009");
  AddVocationalExam(state, "0001", "Var olan");
  ChoiceResult r = AcceptExamChoice(state, Mode::Vocational, 0);
  ASSERT_EQ(r.outcome, ChoiceOutcome::Accepted);
  EXPECT_EQ(state.context.currentVocationalExamNo, "0002");
  EXPECT_EQ(state.context.vocationalAnswerKeys, (std::array<std::string, 5>{}));
}

TEST_F(ExamContextTest, NumbersAreAcceptedByTheirForm) {
  // Once read as numbers: "1E05" was refused and "01D4" read as 10000.
  for (const char* number : {"1E05", "01D4", "abc", "Z"}) {
    // Filled by hand, so no row with this number exists: a number of valid form is accepted even
    // without one.
    state.examListNumbers = {number};
    ChoiceResult r = AcceptExamChoice(state, Mode::Vocational, 1);
    EXPECT_EQ(r.outcome, ChoiceOutcome::Accepted) << number;
    EXPECT_EQ(state.context.currentVocationalExamNo, number);
  }
  state.context.currentExamNo = "0001";
  // One case for each reason to refuse: five characters, a hyphen, a letter outside ASCII, a blank
  // inside.
  for (const char* number : {"12345", "ab-c", "Ç1", "1 2"}) {
    state.examListNumbers = {number};
    ChoiceResult r = AcceptExamChoice(state, Mode::Faculty, 1);
    EXPECT_EQ(r.outcome, ChoiceOutcome::Refused) << number;
    EXPECT_FALSE(r.message.empty());
    // A refusal leaves the current exam as it was.
    EXPECT_EQ(state.context.currentExamNo, "0001");
  }
}

// ProposeNextExamNumber has no value to give here, and the chooser turns that into a refusal with
// its own message.
TEST_F(ExamContextTest, NoNewNumberAfterZZZZ) {
  AddFacultyExam(state, "ZZZZ");
  state.context.currentExamNo = "ZZZZ";
  ChoiceResult r = AcceptExamChoice(state, Mode::Faculty, 0);
  EXPECT_EQ(r.outcome, ChoiceOutcome::Refused);
  EXPECT_EQ(r.message, kNoExamNumberLeftMessage);
  EXPECT_EQ(state.context.currentExamNo, "ZZZZ");
}

TEST_F(ExamContextTest, BookletRankIndexIsAddedToAnExistingResultsTable) {
  AddFacultyExam(state, "0001");
  data::CreateExamResultTable(state.sinavDb, "oss0001");
  ASSERT_EQ(Choose(Mode::Faculty, "0001").outcome, ChoiceOutcome::Accepted);
  // FindIndex gives a null pointer when the table has no index of that name.
  EXPECT_NE(state.sinavDb.GetTableDef("oss0001").FindIndex("kit"), nullptr);
  EXPECT_EQ(Choose(Mode::Faculty, "0001").outcome, ChoiceOutcome::Accepted);  // already there: ignored
}

}  // namespace
}  // namespace app
