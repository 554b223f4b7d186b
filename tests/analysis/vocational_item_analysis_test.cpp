// The vocational question analysis into Frekans of dbs.mdb.
#include "analysis/analysis_fixture.h"
#include "analysis/analysis_run.h"
#include "analysis/item_analysis.h"

namespace analysistest {
namespace {

using data::Value;

// The run returns only whether it went through; its results are read back from Frekans in dbsDb,
// and the progress from phases and steps, which the callback of Progress fills.
class VocationalItemAnalysisTest : public AnalysisTest {
 protected:
  bool Run() { return analysis::ComputeVocationalItemAnalysis(state, dialogs, Progress()); }
  std::vector<Row> Frekans() { return Rows(state.dbsDb, "Frekans"); }
};

TEST_F(VocationalItemAnalysisTest, CountsPerStoredLetterOverItsStudentsWithoutGroups) {
  // Question 1 gets the marks "B", "b", "*" and a blank. Upper and lower case count for the same
  // option, which gives b 2, one invalid and one blank.
  SetVocationalExam("Türkçe Dil", "2", {{'B', "B"}},
                    {{Value("B"), Value("BA")}, {Value("B"), Value("bA")}, {Value("B"), Value("*")}, {Value("B"), Value(" A")}});
  ASSERT_TRUE(Run());
  const std::vector<Row> rows = Frekans();
  ASSERT_EQ(rows.size(), 2u);
  const Row& first = rows[0];
  EXPECT_EQ(first.at("Kitap"), Value("B"));
  EXPECT_EQ(first.at("SozelSayisal"), Value("Türkçe Dil"));
  EXPECT_EQ(first.at("dogru"), Value("B"));
  EXPECT_EQ(first.at("b").AsInteger(), 2);
  EXPECT_EQ(first.at("gecersiz").AsInteger(), 1);
  EXPECT_EQ(first.at("Bos").AsInteger(), 1);
  // Every percentage over the booklet's four students (the faculty run gives b 2 of 3).
  EXPECT_FLOAT_EQ(first.at("yuzdeB").AsDouble(), 50);
  EXPECT_FLOAT_EQ(first.at("yuzdeG").AsDouble(), 25);
  EXPECT_FLOAT_EQ(first.at("yuzdeBos").AsDouble(), 25);
  // These fields need upper and lower groups or are not worked out in this run, so they must stay
  // Null and not become 0.
  for (const char* none : {"ZorUst", "AyiriciUstUst", "AyiriciUstAlt", "Zorluk", "Ayirici"})
    EXPECT_TRUE(first.at(none).IsNull()) << none;
  // Past the key's end a blank; past the shorter mark strings no count.
  EXPECT_EQ(rows[1].at("dogru"), Value(" "));
  // The student with the single mark "*" adds nothing to question 2, not even a blank, but stays
  // in the divisor: 3 of 4 is 75.
  EXPECT_EQ(rows[1].at("a").AsInteger(), 3);
  EXPECT_FLOAT_EQ(rows[1].at("yuzdeA").AsDouble(), 75);
  // A single phase is announced, with the student count as its total, and one step follows for
  // each student.
  EXPECT_EQ(phases, std::vector<double>{4});
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(dialogs.statuses, std::vector<std::string>{analysis::kPercentagesStatus});
}

TEST_F(VocationalItemAnalysisTest, EachLetterAsStoredHasItsOwnRowsAndDivisor) {
  // In table order: a blank and a missing letter add nothing; "*" and "a" are letters of their own.
  SetVocationalExam("MAT", "3 soru", {{'A', "ABC"}},
                    {{Value("*"), Value("ABC")},
                     {Value(" "), Value("AAA")},
                     {Value("A"), Value("ABC")},
                     {Value(), Value("AAA")},
                     {Value("a"), Value("CCC")},
                     {Value("*"), Value("   ")}});
  ASSERT_TRUE(Run());
  const std::vector<Row> rows = Frekans();
  // Three letters with three questions each; the count is taken from the number that "3 soru"
  // begins with.
  ASSERT_EQ(rows.size(), 9u);
  const char* letters[] = {"*", "A", "a"};
  for (size_t l = 0; l < 3; ++l)
    for (int q = 1; q <= 3; ++q) {
      const Row& row = rows[l * 3 + static_cast<size_t>(q - 1)];
      EXPECT_EQ(row.at("Kitap"), Value(letters[l]));
      EXPECT_EQ(row.at("SoruNo").AsInteger(), q);
      // Only "A" has a key. The lookup does not fold case, so "a" gets blanks just as "*" does.
      EXPECT_EQ(row.at("dogru"), Value(l == 1 ? std::string(1, "ABC"[q - 1]) : std::string(" ")));
    }
  EXPECT_FLOAT_EQ(rows[0].at("yuzdeA").AsDouble(), 50);    // 1 of the two "*" students
  EXPECT_FLOAT_EQ(rows[0].at("yuzdeBos").AsDouble(), 50);
  // The "AAA" sheets without a letter are not added here: the divisor is the one student stored
  // under "A".
  EXPECT_FLOAT_EQ(rows[3].at("yuzdeA").AsDouble(), 100);
  EXPECT_FLOAT_EQ(rows[6].at("yuzdeC").AsDouble(), 100);
}

TEST_F(VocationalItemAnalysisTest, NoQuestionCountOrNoStudentsGiveNoRows) {
  struct Case {
    const char* count;
    std::vector<Sheet> sheets;
    std::vector<double> phases;
  };
  // A student without a question count still opens a phase of 1; ten questions without students
  // open none.
  const Case cases[] = {{"", {{Value("A"), Value("A")}}, {1}}, {"10", {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // The second case sets the exam up again, so the table left by the first has to go.
    if (state.dbsDb.HasTable("oss12")) state.dbsDb.DropTable("oss12");
    phases.clear();
    SetVocationalExam("MAT", c.count, {}, c.sheets);
    // Having nothing to write counts as success.
    EXPECT_TRUE(Run());
    EXPECT_TRUE(Frekans().empty());
    EXPECT_EQ(phases, c.phases);
  }
}

}  // namespace
}  // namespace analysistest
