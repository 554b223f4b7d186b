/*
 * Checks which exams DeleteExam removes, which it refuses and what it leaves behind. A typed
 * number is first judged by its form and against the mode's current exam; then the rows and tables
 * that carry it go from both databases, or none do if a step fails. The helpers build a complete
 * faculty exam and later check that it is wholly gone or wholly kept, so most tests put a second
 * exam beside the deleted one.
 */
#include "app/exam_deletion.h"

#include <gtest/gtest.h>

#include "data/exam_tables.h"
#include "support/program_folder.h"

namespace app {
namespace {

using apptest::AddFacultyExam;
using apptest::AddRow;
using apptest::AddVocationalExam;
using apptest::RowsOf;

class ExamDeletionTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  // A faculty exam with everything that carries its number.
  void AddWholeFacultyExam(const std::string& number) {
    AddFacultyExam(state, number, "Final");
    for (const char* table : {"Cevap", "sabit2", "sabit3", "Sorular"}) AddRow(state.sinavDb, table, number);
    AddRow(state.dbsDb, "PuanTablo", number);
    // The second row is deliberate: deletion has to remove every PuanTablo row of the number, not
    // just the first.
    AddRow(state.dbsDb, "PuanTablo", number);
    data::CreateExamResultTable(state.sinavDb, data::ResultTableName(number));
    data::CreatePracticalTable(state.sinavDb, data::PracticalTableName(number));
  }
  // Table names are put together here by hand rather than through ResultTableName, so a wrong name
  // there would show.
  void ExpectFacultyExamGone(const std::string& number) {
    for (const char* table : {"sabit", "Cevap", "sabit2", "sabit3", "Sorular"})
      EXPECT_EQ(RowsOf(state.sinavDb, table, number), 0) << table;
    EXPECT_EQ(RowsOf(state.dbsDb, "PuanTablo", number), 0);
    EXPECT_FALSE(state.sinavDb.HasTable("oss" + number));
    EXPECT_FALSE(state.sinavDb.HasTable("poss" + number));
  }
  // Expects exactly what AddWholeFacultyExam made, including the two PuanTablo rows; an exam built
  // any other way fails here.
  void ExpectFacultyExamKept(const std::string& number) {
    for (const char* table : {"sabit", "Cevap", "sabit2", "sabit3", "Sorular"})
      EXPECT_EQ(RowsOf(state.sinavDb, table, number), 1) << table;
    EXPECT_EQ(RowsOf(state.dbsDb, "PuanTablo", number), 2);
    EXPECT_TRUE(state.sinavDb.HasTable("oss" + number));
    EXPECT_TRUE(state.sinavDb.HasTable("poss" + number));
  }
};

TEST_F(ExamDeletionTest, FacultyExamGoesWithEverythingThatCarriesItsNumber) {
  AddWholeFacultyExam("0001");
  AddWholeFacultyExam("0002");
  // The current exam is the one that stays, so the deletion of 0001 is not refused.
  state.context.currentExamNo = "0002";
  EXPECT_EQ(DeleteExam(state, Mode::Faculty, "0001").outcome, DeletionOutcome::Deleted);
  ExpectFacultyExamGone("0001");
  ExpectFacultyExamKept("0002");
}

TEST_F(ExamDeletionTest, EmptyAndInvalidInput) {
  AddWholeFacultyExam("0001");
  EXPECT_EQ(DeleteExam(state, Mode::Faculty, "").outcome, DeletionOutcome::Empty);
  // Blanks alone count as no input, not as an invalid number.
  EXPECT_EQ(DeleteExam(state, Mode::Faculty, "   ").outcome, DeletionOutcome::Empty);
  // "genel" matters most: taken as a number it would name ossgenel, a table of the program itself
  // that belongs to no exam.
  for (const char* typed : {"genel", "00001", "0'1", "a b", "*"}) {
    DeletionResult r = DeleteExam(state, Mode::Faculty, typed);
    EXPECT_EQ(r.outcome, DeletionOutcome::InvalidNumber) << typed;
    EXPECT_FALSE(r.message.empty());
  }
  EXPECT_TRUE(state.sinavDb.HasTable("ossgenel"));
  EXPECT_TRUE(state.dbsDb.HasTable("ossgenel"));
  EXPECT_EQ(DeleteExam(state, Mode::Vocational, "genel").outcome, DeletionOutcome::InvalidNumber);
  // Checked again because vocational results tables live in dbsDb, where the same name exists.
  EXPECT_TRUE(state.dbsDb.HasTable("ossgenel"));
  ExpectFacultyExamKept("0001");
}

TEST_F(ExamDeletionTest, TheCurrentExamIsRefusedInEveryForm) {
  AddWholeFacultyExam("000A");
  AddWholeFacultyExam("12");
  state.context.currentExamNo = "000A";
  // Case and surrounding blanks do not hide the current exam.
  for (const char* typed : {"000A", "000a", " 000a ", "000A  "}) {
    DeletionResult r = DeleteExam(state, Mode::Faculty, typed);
    EXPECT_EQ(r.outcome, DeletionOutcome::RefusedCurrent) << typed;
    // The carriage return separates the two lines of the message.
    EXPECT_EQ(r.message, "Şu an aktif olan dosyayı silmeye çalıştınız.\rSınav No Değiştirdikten sonra deneyiniz.");
  }
  ExpectFacultyExamKept("000A");
  // The padding may also be on the other side: the current number is "12  " and the typed one
  // "12".
  state.context.currentExamNo = "12  ";
  EXPECT_EQ(DeleteExam(state, Mode::Faculty, "12").outcome, DeletionOutcome::RefusedCurrent);
  // The other mode's current exam is no obstacle.
  state.context.currentVocationalExamNo = "000A";
  // 000A can go now because the faculty context points to 12; that it is the current vocational
  // exam does not count. The lower-case input still finds the upper-case rows and tables.
  EXPECT_EQ(DeleteExam(state, Mode::Faculty, "000a").outcome, DeletionOutcome::Deleted);
  ExpectFacultyExamGone("000A");
}

// Table names ignore the case of every ASCII letter, the Turkish comparison of numbers tells "i"
// from "I": a number that names the current exam's tables is the current exam.
TEST_F(ExamDeletionTest, ANumberNamingTheCurrentExamsTablesIsRefused) {
  AddVocationalExam(state, "000I");
  data::CreateVocationalResultTable(state.dbsDb, "oss000I");
  state.context.currentVocationalExamNo = "000I";
  EXPECT_EQ(DeleteExam(state, Mode::Vocational, "000i").outcome, DeletionOutcome::RefusedCurrent);
  EXPECT_TRUE(state.dbsDb.HasTable("oss000I"));
  EXPECT_EQ(RowsOf(state.dbsDb, "sabit", "000I"), 1);

  AddWholeFacultyExam("000I");
  state.context.currentExamNo = "000I";
  EXPECT_EQ(DeleteExam(state, Mode::Faculty, "000i").outcome, DeletionOutcome::RefusedCurrent);
  // A check by number alone would have let the deletion through and dropped the tables in use.
  ExpectFacultyExamKept("000I");
}

// For a faculty exam the sabit row decides whether the exam exists. Without it even matching keys
// and results stay untouched.
TEST_F(ExamDeletionTest, FacultyNumberWithoutConstantsRowDeletesNothing) {
  data::CreateExamResultTable(state.sinavDb, "oss0007");
  AddRow(state.sinavDb, "Cevap", "0007");
  EXPECT_EQ(DeleteExam(state, Mode::Faculty, "0007").outcome, DeletionOutcome::NothingFound);
  EXPECT_TRUE(state.sinavDb.HasTable("oss0007"));
  EXPECT_EQ(RowsOf(state.sinavDb, "Cevap", "0007"), 1);
}

// Missing keys and result tables are no error; the constants row alone makes the deletion succeed.
TEST_F(ExamDeletionTest, FacultyExamWithoutKeysOrResults) {
  AddFacultyExam(state, "0003");
  EXPECT_EQ(DeleteExam(state, Mode::Faculty, "0003").outcome, DeletionOutcome::Deleted);
  EXPECT_EQ(RowsOf(state.sinavDb, "sabit", "0003"), 0);
}

TEST_F(ExamDeletionTest, ShortFacultyNumberMatchesItsPaddedRow) {
  // The rows carry the padded number while the table name does not, and the typed "12" has to
  // reach both.
  AddFacultyExam(state, "12  ");
  AddRow(state.sinavDb, "sabit3", "12  ");
  data::CreateExamResultTable(state.sinavDb, "oss12");
  EXPECT_EQ(DeleteExam(state, Mode::Faculty, "12").outcome, DeletionOutcome::Deleted);
  EXPECT_EQ(RowsOf(state.sinavDb, "sabit", "12"), 0);
  EXPECT_EQ(RowsOf(state.sinavDb, "sabit3", "12"), 0);
  EXPECT_FALSE(state.sinavDb.HasTable("oss12"));
}

TEST_F(ExamDeletionTest, VocationalExam) {
  AddVocationalExam(state, "0003");
  AddRow(state.dbsDb, "Cevap", "0003");
  data::CreateVocationalResultTable(state.dbsDb, "oss0003");
  // Both exams have a table called oss0003, one in each database, so deleting from the wrong
  // database would show.
  AddWholeFacultyExam("0003");  // the faculty exam of the same number stays
  state.context.currentVocationalExamNo = "0004";
  EXPECT_EQ(DeleteExam(state, Mode::Vocational, "0003").outcome, DeletionOutcome::Deleted);
  EXPECT_EQ(RowsOf(state.dbsDb, "sabit", "0003"), 0);
  EXPECT_EQ(RowsOf(state.dbsDb, "Cevap", "0003"), 0);
  EXPECT_FALSE(state.dbsDb.HasTable("oss0003"));
  ExpectFacultyExamKept("0003");

  state.context.currentVocationalExamNo = "0004";
  // Exam 0004 has no rows at all, yet the answer is a refusal: the current exam is checked before
  // anything is looked up.
  EXPECT_EQ(DeleteExam(state, Mode::Vocational, "0004").outcome, DeletionOutcome::RefusedCurrent);
  // Without a constants row the results table still goes; with neither, nothing is found.
  data::CreateVocationalResultTable(state.dbsDb, "oss0005");
  EXPECT_EQ(DeleteExam(state, Mode::Vocational, "0005").outcome, DeletionOutcome::Deleted);
  EXPECT_FALSE(state.dbsDb.HasTable("oss0005"));
  EXPECT_EQ(DeleteExam(state, Mode::Vocational, "0006").outcome, DeletionOutcome::NothingFound);
}

TEST_F(ExamDeletionTest, AFailureDeletesNothing) {
  AddWholeFacultyExam("0001");
  // A Sorular of a foreign layout fails after the results tables, the keys and the PuanTablo rows
  // are gone: all of that must come back.
  state.sinavDb.DropTable("Sorular");
  // This Sorular has only the field x, so there is no exam number to delete by.
  state.sinavDb.CreateTable({"Sorular", {data::TextField("x", 4)}, {}});
  DeletionResult r = DeleteExam(state, Mode::Faculty, "0001");
  EXPECT_EQ(r.outcome, DeletionOutcome::Failed);
  EXPECT_FALSE(r.message.empty());
  // Sorular is left out because the test itself replaced it.
  for (const char* table : {"sabit", "Cevap", "sabit2", "sabit3"})
    EXPECT_EQ(RowsOf(state.sinavDb, table, "0001"), 1) << table;
  // These rows are in the other database, so the undo has to cover dbsDb as well as sinavDb.
  EXPECT_EQ(RowsOf(state.dbsDb, "PuanTablo", "0001"), 2);
  // Dropped tables must return too, not only deleted rows.
  EXPECT_TRUE(state.sinavDb.HasTable("oss0001"));
  EXPECT_TRUE(state.sinavDb.HasTable("poss0001"));
}

}  // namespace
}  // namespace app
