// The question analysis by group into Frekans1 of both databases.
#include "analysis/group_item_analysis.h"

#include "analysis/analysis_fixture.h"

namespace analysistest {
namespace {

using data::Value;

// Runs the analysis by group and reads back Frekans1. A group is a group number together with a
// booklet letter, held in state.groupKeys as the number followed by the letter, such as "1001A".
// That list lives in the shared state and outlasts a run. Percentages are taken over the students
// of the group. A faculty run writes two rows for each position, a vocational run one row under
// the course name.
class GroupItemAnalysisTest : public AnalysisTest {
 protected:
  bool RunFaculty() { return analysis::ComputeItemAnalysisByGroup(state, dialogs, Progress()); }
  bool RunVocational() { return analysis::ComputeVocationalItemAnalysisByGroup(state, dialogs, Progress()); }
  std::vector<Row> Faculty() { return Rows(state.sinavDb, "Frekans1"); }
  std::vector<Row> Vocational() { return Rows(state.dbsDb, "Frekans1"); }
};

TEST_F(GroupItemAnalysisTest, FacultyGroupsHaveACountedSozelAndAnEmptySayisalRowPerPosition) {
  SetCourses({"Fizik", "Kimya"}, {1, 1});
  SetKeys({{'A', "AB"}});
  SetResults({{Value("A"), Value("AB"), Value("1001")},
              {Value(), Value(), Value("1002")},   // a roster student: no group
              {Value("A"), Value("c*"), Value("1001")},
              {Value(" "), Value("AA"), Value("1003")},  // a group without rows
              {Value("B"), Value(), Value("1004")}},
             true);
  ASSERT_TRUE(RunFaculty());
  const std::vector<Row> rows = Faculty();
  // Two groups write rows, "1001" in booklet A and "1004" in booklet B, each with 2 positions and
  // 2 sections: 2 * 2 * 2 = 8. The "1004" student has no marks but still gets his rows.
  ASSERT_EQ(rows.size(), 8u);
  const struct {
    const char* booklet;
    const char* group;
    const char* section;
    int question;
    const char* key;
    const char* counted;  // the raised counter, "" none
    double percentage;
  } expected[] = {
      {"A", "1001", "Sözel", 1, "A", "a", 50},   {"A", "1001", "Sayısal", 1, " ", "", 0},
      {"A", "1001", "Sözel", 2, "B", "b", 50},   {"A", "1001", "Sayısal", 2, " ", "", 0},
      {"B", "1004", "Sözel", 1, " ", "", 0},     {"B", "1004", "Sayısal", 1, " ", "", 0},
      {"B", "1004", "Sözel", 2, " ", "", 0},     {"B", "1004", "Sayısal", 2, " ", "", 0},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const Row& row = rows[i];
    EXPECT_EQ(row.at("Kitap"), Value(expected[i].booklet));
    EXPECT_EQ(row.at("grup"), Value(expected[i].group));
    EXPECT_EQ(row.at("SozelSayisal"), Value(expected[i].section));
    EXPECT_EQ(row.at("SoruNo").AsInteger(), expected[i].question);
    EXPECT_EQ(row.at("dogru"), Value(expected[i].key));
    // An empty string means that no counter is checked for this row. Otherwise one of the two
    // students in the group chose the option, so the count is 1 and the percentage 50.
    if (*expected[i].counted) {
      EXPECT_EQ(row.at(expected[i].counted).AsInteger(), 1);
      // Turns the counter's letter into its percentage column, for example "a" into "yuzdeA".
      const std::string percentage = std::string("yuzde") + static_cast<char>(expected[i].counted[0] - 'a' + 'A');
      EXPECT_FLOAT_EQ(row.at(percentage).AsDouble(), expected[i].percentage);
    }
  }
  // The second 1001 sheet: "c" and "*" (question 2 invalid) over the group of two.
  EXPECT_EQ(rows[0].at("c").AsInteger(), 1);
  EXPECT_FLOAT_EQ(rows[2].at("yuzdeG").AsDouble(), 50);
  // The blank booklet letter still makes a key, "1003 ", although that group has no rows. The
  // student without a number makes none.
  EXPECT_EQ(state.groupKeys, (std::vector<std::string>{"1001A", "1003 ", "1004B"}));
}

TEST_F(GroupItemAnalysisTest, MoreThanAHundredAndOneGroupsEachKeepTheirDivisor) {
  SetCourses({"Fizik"}, {1});
  std::vector<Sheet> sheets;
  for (int i = 0; i < 150; ++i) sheets.push_back({Value("A"), Value("A"), Value(std::to_string(5000 + i))});
  SetResults(sheets, true);
  ASSERT_TRUE(RunFaculty());
  const std::vector<Row> rows = Faculty();
  ASSERT_EQ(rows.size(), 300u);
  // Even indexes are the counted Sözel rows. Each group has one student who answered "A", so a
  // divisor lost or shared between groups would show as something other than 100.
  for (size_t i = 0; i < rows.size(); i += 2) EXPECT_FLOAT_EQ(rows[i].at("yuzdeA").AsDouble(), 100) << i;

  // A second run finds its keys kept and writes the same table.
  ASSERT_TRUE(RunFaculty());
  EXPECT_EQ(Faculty(), rows);
  // The second run must find its 150 keys again instead of adding them twice.
  EXPECT_EQ(state.groupKeys.size(), 150u);
}

TEST_F(GroupItemAnalysisTest, VocationalGroupsCountUnderTheCourseNameOverTheGroup) {
  // Group "12" has four students. Question 1 has three "a" and one "b", so 3 / 4 = 75. Question 2
  // has three "a" and one sheet that ends before it; that student stays in the divisor, which
  // again gives 75.
  SetVocationalExam("MAT", "2", {{'A', "CA"}},
                    {{Value("A"), Value("AA"), Value("12")},
                     {Value("A"), Value("aA"), Value("12")},
                     {Value("A"), Value("A"), Value("12")},
                     {Value("A"), Value("BA"), Value("12")},
                     {Value("A"), Value("AA"), Value()},  // no number: no group
                     {Value("B"), Value(), Value("13")}});
  // The faculty run's keys stay in front of the vocational ones.
  state.groupKeys = {"1001A"};
  ASSERT_TRUE(RunVocational());
  const std::vector<Row> rows = Vocational();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].at("SozelSayisal"), Value("MAT"));
  EXPECT_EQ(rows[0].at("dogru"), Value("C"));
  EXPECT_EQ(rows[0].at("a").AsInteger(), 3);
  EXPECT_FLOAT_EQ(rows[0].at("yuzdeA").AsDouble(), 75);
  EXPECT_FLOAT_EQ(rows[1].at("yuzdeA").AsDouble(), 75);
  // A student without a mark string still writes his rows, without counts.
  EXPECT_EQ(rows[2].at("grup"), Value("13"));
  EXPECT_EQ(rows[2].at("dogru"), Value(" "));
  EXPECT_FLOAT_EQ(rows[2].at("yuzdeA").AsDouble(), 0);
  // The run appends to the list and does not clear it. The fifth student has no group number and
  // leaves no key.
  EXPECT_EQ(state.groupKeys, (std::vector<std::string>{"1001A", "12A", "13B"}));
}

}  // namespace
}  // namespace analysistest
