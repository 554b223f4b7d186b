/*
 * Checks how the course order of each booklet is loaded from the Sorular table and how question
 * numbers translate back to booklet A. Booklet 1 takes its order from the course numbers
 * themselves, while booklets 2 to 5 follow the positions in columns B to E. Tests add order rows,
 * load a layout with the question counts, and then query it. The last test covers reading those
 * counts from the constants table.
 */
#include "keys/booklet_layout.h"

#include <gtest/gtest.h>

#include "keys_fixture.h"

namespace keys {
namespace {

using keystest::BookletOrderRow;
using keystest::KeysTest;

class BookletLayoutTest : public KeysTest {
 protected:
  // The courses at positions 1.. of the booklet up to the last filled one.
  std::vector<int> Courses(const BookletLayout& layout, int booklet) {
    // A gap inside the list stays visible as 0, as in {2, 0, 1}; just the empty slots after the
    // last course are dropped.
    std::vector<int> courses;
    for (int i = 1; i <= kCourseSlots; ++i) courses.push_back(layout.Course(booklet, i));
    while (!courses.empty() && courses.back() == 0) courses.pop_back();
    return courses;
  }
  // Courses not given get a count of 0. The list must not be longer than the count array, which is
  // indexed by it directly.
  CourseQuestionCounts Counts(std::vector<int> first) {
    CourseQuestionCounts counts{};
    for (std::size_t k = 0; k < first.size(); ++k) counts[k] = first[k];
    return counts;
  }
};

TEST_F(BookletLayoutTest, BookletAIsTheIdentity) {
  BookletLayout layout = LoadBookletLayout(state.sinavDb, kExam, Counts({10, 5, 8}));
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(layout.Course(1, i), i);
  EXPECT_EQ(layout.Count(1, 2), 5);
  EXPECT_EQ(layout.BlockStart(1, 3), 16);
  // Courses 4 to 29 are empty and add nothing: 1 + 10 + 5 + 8 = 24.
  EXPECT_EQ(layout.BlockStart(1, 30), 24);
  for (int b = 2; b <= 5; ++b) EXPECT_TRUE(Courses(layout, b).empty()) << b;  // no Sorular rows
}

TEST_F(BookletLayoutTest, WalkOverTheEdgeList) {
  struct Case {
    const char* name;
    std::vector<BookletOrderRow> rows;  // booklet D's positions are in `d`
    std::vector<int> courses;           // booklet D, positions 1..
  };
  const std::string x = kExam;
  // Each row holds the exam, the course (A) and the positions in B, C and D. The walk starts at
  // position 1 and takes the rows in ascending order, filling the next slot each time, so
  // positions 1, 2, 4 give slots 1, 2, 3. Another exam or a course of 0 ends it; an empty or too
  // large course uses up a slot and the walk goes on.
  const std::vector<Case> cases = {
      {"gap closes up", {{x, 1, 0, 0, 1}, {x, 2, 0, 0, 2}, {x, 3, 0, 0, 4}}, {1, 2, 3}},
      {"equal positions", {{x, 1, 0, 0, 1}, {x, 2, 0, 0, 2}, {x, 3, 0, 0, 2}, {x, 4, 0, 0, 3}}, {1, 2, 3, 4}},
      {"no position 1", {{x, 1, 0, 0, 2}, {x, 2, 0, 0, 3}, {x, 3, 0, 0, 4}}, {}},
      {"next exam ends", {{x, 3, 0, 0, 1}, {x, 1, 0, 0, 2}, {"0008", 2, 0, 0, 1}, {"0008", 4, 0, 0, 9}}, {3, 1}},
      {"A = 0 ends", {{x, 2, 0, 0, 1}, {x, 0, 0, 0, 2}, {x, 1, 0, 0, 3}}, {2}},
      {"empty A leaves a gap", {{x, 2, 0, 0, 1}, {x, data::Value(), 0, 0, 2}, {x, 1, 0, 0, 3}}, {2, 0, 1}},
      {"A out of range leaves a gap", {{x, 2, 0, 0, 1}, {x, 31, 0, 0, 2}, {x, 1, 0, 0, 3}}, {2, 0, 1}},
      {"a position below 1 is never visited", {{x, 2, 0, 0, 0}, {x, 1, 0, 0, 1}, {x, 3, 0, 0, 2}}, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Rows left from the previous case would join the walk, so the table is emptied first.
      data::Recordset all = state.sinavDb.OpenTable("Sorular");
      while (all.RecordCount() > 0) {
        all.MoveFirst();
        all.Delete();
      }
    }
    AddOrders(c.rows);
    BookletLayout layout = LoadBookletLayout(state.sinavDb, kExam, Counts({10, 5, 8, 4}));
    EXPECT_EQ(Courses(layout, 4), c.courses);
    for (int b : {2, 3, 5}) EXPECT_TRUE(Courses(layout, b).empty()) << b;
    for (int i = 1; i <= 30; ++i) {
      int course = layout.Course(4, i);
      // Courses count from 1 and the array from 0, hence course - 1. An empty slot has no
      // questions.
      EXPECT_EQ(layout.Count(4, i), course == 0 ? 0 : Counts({10, 5, 8, 4})[course - 1]);
    }
  }
}

TEST_F(BookletLayoutTest, ThirtyCoursesFillPositionThirtyOfEveryBooklet) {
  std::vector<BookletOrderRow> rows;
  std::vector<int> counts;
  for (int k = 1; k <= 30; ++k) {
    // Columns B and D run backwards and C and E forwards. Course 1 therefore lies at position 30
    // of booklet B, and course 30 at position 1 of booklet D.
    rows.push_back({kExam, k, 31 - k, k, 31 - k, k});
    counts.push_back(k % 3 + 1);
  }
  rows.push_back({kExam, 5, 31, 31, 31, 31});  // a 31st row is never taken
  AddOrders(rows);
  BookletLayout layout = LoadBookletLayout(state.sinavDb, kExam, Counts(counts));
  EXPECT_EQ(layout.Course(2, 30), 1);
  EXPECT_EQ(layout.Course(3, 30), 30);
  EXPECT_EQ(layout.Course(4, 1), 30);
  EXPECT_EQ(layout.Course(5, 30), 30);
  EXPECT_EQ(layout.Count(2, 30), counts[0]);
}

TEST_F(BookletLayoutTest, BlockStartAndBlockLookup) {
  // Counts 10, 0, 8: booklet B holds course 3, then the empty course 2, then course 1.
  AddOrders({{kExam, 1, 3, 0, 0, 0}, {kExam, 2, 2, 0, 0, 0}, {kExam, 3, 1, 0, 0, 0}});
  BookletLayout layout = LoadBookletLayout(state.sinavDb, kExam, Counts({10, 0, 8}));
  EXPECT_EQ(layout.BlockStart(2, 1), 1);
  EXPECT_EQ(layout.BlockStart(2, 2), 9);
  // An empty course has the same start as the block after it, so looking up question 9 has to skip
  // block 2 and answer 3.
  EXPECT_EQ(layout.BlockStart(2, 3), layout.BlockStart(2, 2));
  struct Case {
    int question;
    std::optional<int> block;
    std::optional<int> inA;
  };
  // In booklet B course 3 covers questions 1 to 8 and course 1 covers 9 to 18. Course 3 starts at
  // 11 in booklet A, so question 8 becomes 11 + 7 = 18. Numbers outside 1 to 18 have no block.
  for (const Case& c : {Case{1, 1, 11}, Case{8, 1, 18}, Case{9, 3, 1}, Case{18, 3, 10}, Case{19, std::nullopt, std::nullopt},
                        Case{0, std::nullopt, std::nullopt}, Case{250, std::nullopt, std::nullopt}}) {
    EXPECT_EQ(layout.BlockOf(2, c.question), c.block) << c.question;
    EXPECT_EQ(layout.QuestionOfBookletA(2, c.question), c.inA) << c.question;
  }
  EXPECT_EQ(layout.BlockOf(1, 10), 1);
  EXPECT_EQ(layout.BlockOf(1, 11), 3);  // course 2 has no questions
}

// A missing table is not an error: booklet A still gets its counts and the other booklets have no
// courses.
TEST_F(BookletLayoutTest, NoTableLeavesBookletsEmpty) {
  state.sinavDb.DropTable("Sorular");
  BookletLayout layout = LoadBookletLayout(state.sinavDb, kExam, Counts({3}));
  EXPECT_EQ(layout.Count(1, 1), 3);
  EXPECT_EQ(layout.Course(2, 1), 0);
}

TEST_F(BookletLayoutTest, CountsAndTheTwoMissingConstantsOutcomes) {
  CourseCountsResult none = ReadCourseQuestionCounts(state.recordsets.sabitRs, kExam);
  EXPECT_EQ(none.outcome, ConstantsOutcome::TableEmpty);
  EXPECT_STREQ(none.Message(), "Bu sınava ait sabit değerler girilmemiş\rBilgileri girdikten sonra tekrar değerlendirin.");
  // A row for a different exam makes the table non-empty, which leads to the second outcome. The
  // two messages differ by a full stop before the line break.
  AddConstants("0001", {4});
  CourseCountsResult other = ReadCourseQuestionCounts(state.recordsets.sabitRs, kExam);
  EXPECT_EQ(other.outcome, ConstantsOutcome::NoExamRow);
  EXPECT_STREQ(other.Message(), "Bu sınava ait sabit değerler girilmemiş.\rBilgileri girdikten sonra tekrar değerlendirin.");
  AddConstants(kExam, {10, 0, 8});
  CourseCountsResult found = ReadCourseQuestionCounts(state.recordsets.sabitRs, kExam);
  EXPECT_EQ(found.outcome, ConstantsOutcome::Found);
  EXPECT_STREQ(found.Message(), "");
  EXPECT_EQ(found.counts[0], 10);
  EXPECT_EQ(found.counts[2], 8);
  EXPECT_EQ(found.counts[3], 0);  // empty
  EXPECT_EQ(found.counts[29], 0);
}

}  // namespace
}  // namespace keys
