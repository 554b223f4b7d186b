/*
 * Checks the points per question kept in PuanTablo: looking them up by booklet, seeding the 250
 * rows of an exam and writing each question's number in booklets B to E. The numbering is tested
 * in steps, first as a calculation on a layout, then written to rows in any order, and last with
 * the layout read from the exam's constants and orders. Rows of a second exam, 0008, are added in
 * several tests to show that they are neither counted nor changed.
 */
#include "keys/question_points.h"

#include <gtest/gtest.h>

#include "keys_fixture.h"

namespace keys {
namespace {

using keystest::KeysTest;

class QuestionPointsTest : public KeysTest {};

// A comma and a point both work as decimal sign and blanks around a number are ignored, while an
// empty text, a text that is no number and a missing row all give 0.
TEST_F(QuestionPointsTest, LookupReadsPuanOfTheBookletField) {
  AddPointRow(kExam, "1", data::Value("2,5"));
  AddPointRow(kExam, "2", data::Value("2.5"));
  AddPointRow(kExam, "3", data::Value(""));
  AddPointRow(kExam, "4", data::Value("x"));
  AddPointRow(kExam, "5", data::Value(" 3 "));
  AddPointRow("0008", "6", data::Value("9"));
  {
    // Question 6 of booklet C is the row whose C holds "6".
    data::Recordset rs = state.dbsDb.OpenTable("PuanTablo");
    // The index is keyed by exam and then A, so Seek needs both values in this order.
    rs.SetIndex("A");
    rs.Seek({data::Value(kExam), data::Value("1")});
    rs.Edit();
    rs.SetField("C", data::Value("6"));
    rs.Update();
  }
  QuestionPointTable points = LoadQuestionPoints(state.dbsDb, kExam);
  struct Case {
    int booklet, question;
    float points;
  };
  for (const Case& c : {Case{1, 1, 2.5f}, Case{1, 2, 2.5f}, Case{1, 3, 0}, Case{1, 4, 0}, Case{1, 5, 3}, Case{1, 6, 0},
                        Case{1, 7, 0}, Case{3, 6, 2.5f}, Case{3, 1, 0}, Case{2, 1, 0}})
    EXPECT_FLOAT_EQ(points[c.booklet - 1][c.question - 1], c.points) << c.booklet << "/" << c.question;
}

TEST_F(QuestionPointsTest, NoTableGivesZeroPoints) {
  state.dbsDb.DropTable("PuanTablo");
  QuestionPointTable points = LoadQuestionPoints(state.dbsDb, kExam);
  EXPECT_FLOAT_EQ(points[0][0], 0);
}

TEST_F(QuestionPointsTest, SeedingAddsOnlyWhatTheExamLacks) {
  AddPointRow(kExam, "2", data::Value("4"));
  AddPointRow(kExam, "200");
  AddPointRow("0008", "1");
  // Questions 2 and 200 are already there, so 250 - 2 = 248 rows are added.
  EXPECT_EQ(SeedQuestionPointRows(state.dbsDb, kExam), 248);
  auto rows = PointRows(kExam);
  ASSERT_EQ(rows.size(), 250u);
  for (int q = 1; q <= 250; ++q) EXPECT_EQ(rows[q - 1][0], std::to_string(q));
  EXPECT_EQ(rows[1][5], "4");  // the existing row keeps its points
  EXPECT_EQ(rows[0][1], "");
  EXPECT_EQ(SeedQuestionPointRows(state.dbsDb, kExam), 0);
  EXPECT_EQ(PointRows(kExam).size(), 250u);
  EXPECT_EQ(PointRows("0008").size(), 1u);
}

// Counts 10, 5, 8; booklet B holds courses 3, 1, 2.
BookletLayout ExampleLayout() {
  CourseQuestionCounts counts{};
  counts[0] = 10;
  counts[1] = 5;
  counts[2] = 8;
  BookletLayout layout(counts);
  layout.SetPlace(2, 1, 3, 8);
  layout.SetPlace(2, 2, 1, 10);
  layout.SetPlace(2, 3, 2, 5);
  return layout;
}

TEST_F(QuestionPointsTest, NumberingFollowsBlockStart) {
  BookletQuestionNumbers numbers = NumberBookletQuestions(ExampleLayout());
  // The numbers start with booklet B, since A's questions keep their own: index 0 is B, 1 is C and
  // 3 is E.
  const auto& b = numbers[0];
  for (int q = 16; q <= 23; ++q) EXPECT_EQ(b[q - 1], q - 15);
  for (int q = 1; q <= 10; ++q) EXPECT_EQ(b[q - 1], q + 8);
  // The same shift of 8 holds for courses 1 and 2 because they stay neighbours in B behind the 8
  // questions of course 3: question 11 becomes 19.
  for (int q = 11; q <= 15; ++q) EXPECT_EQ(b[q - 1], q + 8);
  for (int q = 24; q <= 250; ++q) EXPECT_EQ(b[q - 1], 0);
  for (int q = 1; q <= 250; ++q) EXPECT_EQ(numbers[1][q - 1], 0);  // booklet C has no blocks
}

TEST_F(QuestionPointsTest, NumberingAgreesWithTheBlockLookup) {
  CourseQuestionCounts counts{};
  // The counts run from 1 to 9 apart from the empty course 5 and add up to 148, well within the
  // 250 questions.
  for (int k = 0; k < 30; ++k) counts[k] = k == 4 ? 0 : (k * 7) % 9 + 1;  // course 5 has no questions
  BookletLayout layout(counts);
  // Booklet E has the courses in reverse: position 1 holds course 30, position 30 course 1.
  for (int i = 1; i <= 30; ++i) layout.SetPlace(5, i, 31 - i, counts[30 - i]);
  BookletQuestionNumbers numbers = NumberBookletQuestions(layout);
  int total = 0;
  for (int c : counts) total += c;
  for (int q = 1; q <= total; ++q) {
    int n = numbers[3][q - 1];
    ASSERT_GT(n, 0) << q;
    // Numbering and lookup must be inverses: the number a question gets in E has to lead back to
    // that question.
    EXPECT_EQ(layout.QuestionOfBookletA(5, n), q);
  }
}

TEST_F(QuestionPointsTest, CourseAtTwoPositionsKeepsTheLaterNumbers) {
  CourseQuestionCounts counts{};
  counts[0] = 3;
  counts[1] = 2;
  BookletLayout layout(counts);
  layout.SetPlace(3, 1, 1, 3);
  layout.SetPlace(3, 2, 2, 2);
  layout.SetPlace(3, 3, 1, 3);
  BookletQuestionNumbers numbers = NumberBookletQuestions(layout);
  // Course 1 is numbered 1 to 3 at position 1 and again 6 to 8 at position 3, and the later
  // numbers replace the earlier. Course 2 lies between them with 4 and 5.
  EXPECT_EQ(numbers[1][0], 6);
  EXPECT_EQ(numbers[1][2], 8);
  EXPECT_EQ(numbers[1][3], 4);
}

TEST_F(QuestionPointsTest, EachRowIsWrittenByItsOwnA) {
  // Rows added out of order, question 7 missing, question 3 doubled, a row outside 1..250.
  for (int q = 250; q >= 1; --q)
    if (q != 7) AddPointRow(kExam, std::to_string(q));
  AddPointRow(kExam, "3", data::Value("1"));
  AddPointRow(kExam, "abc");
  AddPointRow("0008", "1");
  WriteBookletQuestionNumbers(state.dbsDb, kExam, NumberBookletQuestions(ExampleLayout()));
  auto rows = PointRows(kExam);
  for (const auto& row : rows) {
    // An A that is no number matches no question, so its row is left as it was and does not even
    // get a 0.
    if (row[0] == "abc") {
      EXPECT_EQ(row[1], "");
      continue;
    }
    int q = std::stoi(row[0]);
    // Questions 16 to 23 open booklet B, 1 to 15 follow 8 places later and the rest get 0. Both
    // rows of question 3 must hold 11.
    int expected = q >= 16 && q <= 23 ? q - 15 : q <= 15 ? q + 8 : 0;
    EXPECT_EQ(row[1], std::to_string(expected)) << q;
    EXPECT_EQ(row[2], "0");
    EXPECT_EQ(row[4], "0");
  }
  EXPECT_EQ(PointRows("0008")[0][1], "");
}

TEST_F(QuestionPointsTest, NumberingTheTableReadsItsOwnConnection) {
  SeedQuestionPointRows(state.dbsDb, kExam);
  // The constants are read through a path and not through state, so the call opens sinav.mdb
  // itself; the handle count at the end shows that it closes it again.
  NumberingResult none = NumberQuestionPointTable(folder / "sinav.mdb", state.dbsDb, kExam);
  EXPECT_FALSE(none.written);
  EXPECT_EQ(none.message, kConstantsTableEmptyMessage);
  AddConstants("0001", {1});
  EXPECT_EQ(NumberQuestionPointTable(folder / "sinav.mdb", state.dbsDb, kExam).message, kNoConstantsForExamMessage);
  EXPECT_EQ(PointRows(kExam)[0][1], "");
  AddConstants(kExam, {10, 5, 8});
  // These orders describe the same booklet B as ExampleLayout, so question 16 becomes 1 and
  // question 1 becomes 9.
  AddOrders({{kExam, 1, 2, 0, 0, 0}, {kExam, 2, 3, 0, 0, 0}, {kExam, 3, 1, 0, 0, 0}});
  NumberingResult done = NumberQuestionPointTable(folder / "sinav.mdb", state.dbsDb, kExam);
  EXPECT_TRUE(done.written);
  auto rows = PointRows(kExam);
  EXPECT_EQ(rows[15][1], "1");
  EXPECT_EQ(rows[0][1], "9");
  // Once the numbering is written, a booklet without courses holds "0", no longer the empty field
  // of a seeded row.
  EXPECT_EQ(rows[0][2], "0");
  EXPECT_EQ(data::Database::OpenHandleCount(folder / "sinav.mdb"), 1);
}

}  // namespace
}  // namespace keys
