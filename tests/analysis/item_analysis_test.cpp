// The faculty question analysis into Frekans: the counting pass, the groups, the percentages,
// and what the table holds after each way out.
#include "analysis/item_analysis.h"

#include "analysis/analysis_fixture.h"
#include "analysis/analysis_run.h"
#include "keys/booklet_layout.h"

namespace analysistest {
namespace {

using data::Value;

// Each test stores courses, keys and mark strings, runs the faculty analysis, and checks the rows
// of Frekans. The order of the sheets is the rank order, so the position of an answer decides
// whether its student falls in the upper group, the lower group or neither. With the setting per
// booklet on, rows, positions and divisors are kept for each booklet letter; with it off, all
// students are pooled under "A". The last tests cover runs that end without rows, fail part way or
// are repeated.
class ItemAnalysisTest : public AnalysisTest {
 protected:
  bool Run() { return analysis::ComputeItemAnalysis(state, dialogs, Progress()); }
  // The setting is a number, not a flag: on is stored as -1.
  void PerBooklet(bool on) { state.settings.analysisPerBooklet = on ? -1 : 0; }

  // Booklet-A students ranked 1 to n, each answering question 1 with answers[i].
  std::vector<Sheet> OneQuestion(const std::vector<std::string>& answers, const std::string& booklet = "A") {
    std::vector<Sheet> sheets;
    for (const std::string& answer : answers) sheets.push_back({Value(booklet), Value(answer)});
    return sheets;
  }

  static double Number(const Row& row, const char* field) { return row.at(field).AsDouble(); }
};

TEST_F(ItemAnalysisTest, CountsEachAnswerCharacterUnderItsOptionInBothSettings) {
  // The name is cut to its first 15 characters, not bytes; the key is copied unchanged, blank past its end.
  SetCourses({"Çocuk Sağlığı ve Hastalıkları"}, {8});
  SetKeys({{'A', "ABXF O"}});
  // These are 15 characters but 20 bytes in UTF-8, so a cut by bytes would end earlier and fail
  // the comparison.
  const std::string name = "Çocuk Sağlığı v";
  struct Expected {
    int question;
    std::array<long, 7> counts;  // a, b, c, d, e, Bos, gecersiz
    const char* key;
  };
  // The first student's marks "Aac *7ıE" cover one case each: either letter case counts under its
  // option, a space under Bos, "*" under gecersiz, and "7" and "ı" under nothing. The second
  // student's "b" ends after question 1 and adds nothing to the others, not even a blank.
  const Expected expected[] = {
      {1, {1, 1, 0, 0, 0, 0, 0}, "A"}, {2, {1, 0, 0, 0, 0, 0, 0}, "B"}, {3, {0, 0, 1, 0, 0, 0, 0}, "X"},
      {4, {0, 0, 0, 0, 0, 1, 0}, "F"}, {5, {0, 0, 0, 0, 0, 0, 1}, " "}, {6, {0, 0, 0, 0, 0, 0, 0}, "O"},
      {7, {0, 0, 0, 0, 0, 0, 0}, " "}, {8, {0, 0, 0, 0, 1, 0, 0}, " "},
  };
  for (const bool perBooklet : {false, true}) {
    SCOPED_TRACE(perBooklet);
    PerBooklet(perBooklet);
    // The results are stored on the first pass only; both settings then read the same table.
    if (!state.sinavDb.HasTable("oss0001")) SetResults({{Value("A"), Value("Aac *7ıE")}, {Value("A"), Value("b")}});
    ASSERT_TRUE(Run());
    const std::vector<Row> rows = Frekans();
    ASSERT_EQ(rows.size(), 8u);
    const char* fields[] = {"a", "b", "c", "d", "e", "Bos", "gecersiz"};
    for (size_t i = 0; i < rows.size(); ++i) {
      const Row& row = rows[i];
      EXPECT_EQ(row.at("Kitap"), Value("A"));
      EXPECT_EQ(row.at("SozelSayisal"), Value(name));
      EXPECT_EQ(row.at("SoruNo").AsInteger(), expected[i].question);
      EXPECT_EQ(row.at("dogru"), Value(expected[i].key)) << i;
      for (size_t f = 0; f < 7; ++f) EXPECT_EQ(row.at(fields[f]).AsInteger(), expected[i].counts[f]) << i << fields[f];
    }
  }
}

TEST_F(ItemAnalysisTest, BookletsLaidOutBySorularWithTheSettingOnAndPooledUnderAWithItOff) {
  SetCourses({"Fizik", "Kimya"}, {10, 5});
  // Booklet B starts with the second course, so its positions 1 to 5 are Kimya and 6 to 15 Fizik,
  // while booklet A has Fizik at 1 to 10. SoruNo is the position in the booklet, not within the
  // course.
  SetBlockOrder('B', {2, 1});
  SetKeys({{'A', "AAAAAAAAAACCCCC"}, {'B', "BBBBBDDDDDDDDDD"}});
  SetResults({{Value("A"), Value("AAAAAAAAAACCCCC")}, {Value("B"), Value("BBBBBDDDDDDDDDD")}});

  PerBooklet(true);
  ASSERT_TRUE(Run());
  std::vector<Row> rows = Frekans();
  ASSERT_EQ(rows.size(), 30u);
  for (int q = 1; q <= 5; ++q) {
    const Row row = Find(rows, "B", "Kimya", q);
    EXPECT_EQ(row.at("dogru"), Value("B"));
    EXPECT_EQ(row.at("b").AsInteger(), 1);
  }
  for (int q = 6; q <= 15; ++q) {
    const Row row = Find(rows, "B", "Fizik", q);
    EXPECT_EQ(row.at("dogru"), Value("D"));
    EXPECT_EQ(row.at("d").AsInteger(), 1);
  }

  // Off: both students under "A", each by his own booklet's layout; only booklet A's students
  // write key characters.
  PerBooklet(false);
  ASSERT_TRUE(Run());
  rows = Frekans();
  // Booklet A gives 15 rows. Booklet B shares only Fizik 6 to 10 with them and adds Kimya 1 to 5
  // and Fizik 11 to 15, so 15 + 5 + 5 = 25.
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(Find(rows, "A", "Fizik", 3).at("a").AsInteger(), 1);
  EXPECT_EQ(Find(rows, "A", "Fizik", 3).at("dogru"), Value("A"));
  const Row shared = Find(rows, "A", "Fizik", 7);
  EXPECT_EQ(shared.at("a").AsInteger(), 1);
  EXPECT_EQ(shared.at("d").AsInteger(), 1);
  EXPECT_EQ(shared.at("dogru"), Value("A"));
  // Only the booklet B student reaches this row. His answer is counted but the key field stays
  // null, which is different from the blank written when a key string is too short.
  const Row bookletBOnly = Find(rows, "A", "Kimya", 2);
  EXPECT_EQ(bookletBOnly.at("b").AsInteger(), 1);
  EXPECT_TRUE(bookletBOnly.at("dogru").IsNull());
  EXPECT_TRUE(Find(rows, "A", "Fizik", 13).at("dogru").IsNull());
  // Rows are added in the order the students, in rank order, first reach them.
  EXPECT_EQ(rows[15].at("SozelSayisal"), Value("Kimya"));
  EXPECT_EQ(rows[15].at("SoruNo").AsInteger(), 1);
}

// Upper group: rank positions 1 to G = 27 % of N; lower group: N - G + 1 to N.
TEST_F(ItemAnalysisTest, GroupsAreTheBestAndTheWorst27PercentByRank) {
  SetCourses({"Fizik"}, {1});
  SetKeys({{'A', "A"}});
  struct Case {
    int students;
    std::vector<int> rightAt;  // rank positions answering "A"; the others "b"
    double upper, lower;
  };
  // The cases sit on the group edges. Of 3 students G is 0 and nobody is in a group; of 4 it is 1.
  // Of 100 it is 27, so ranks 27 and 74 count while 28 and 73 do not. Of 101 it is still 27 and
  // the lower group starts at 101 - 27 + 1 = 75, which leaves 74 out.
  const Case cases[] = {
      {3, {1, 2, 3}, 0, 0},     {4, {1, 2, 3, 4}, 1, 1}, {4, {1}, 1, 0},
      {4, {4}, 0, 1},           {100, {27, 28, 73, 74}, 1, 1}, {101, {74, 75}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.students);
    std::vector<std::string> answers(static_cast<size_t>(c.students), "b");
    for (int at : c.rightAt) answers[static_cast<size_t>(at - 1)] = "A";
    if (state.sinavDb.HasTable("oss0001")) state.sinavDb.DropTable("oss0001");
    SetResults(OneQuestion(answers));
    ASSERT_TRUE(Run());
    const Row row = Frekans().at(0);
    // The division is done in integers before the conversion, so 101 students give 27 and not
    // 27.27.
    const double g = 27 * c.students / 100;
    EXPECT_EQ(Number(row, "AyiriciUstUst"), c.upper);
    EXPECT_EQ(Number(row, "AyiriciUstAlt"), c.lower);
    EXPECT_EQ(Number(row, "ZorUst"), c.upper + c.lower);
    // Both values divide by the two groups together. For 100 students with one right answer in
    // each group, Zorluk is 2 / 54 and Ayirici 0. A group size of 0 must give 0, not a division by
    // zero.
    EXPECT_FLOAT_EQ(Number(row, "Zorluk"), g > 0 ? (c.upper + c.lower) / (2 * g) : 0);
    EXPECT_FLOAT_EQ(Number(row, "Ayirici"), g > 0 ? (c.upper - c.lower) / (2 * g) : 0);
  }
}

TEST_F(ItemAnalysisTest, OptionPercentagesOverTheAnsweringStudentsBlanksOverAll) {
  SetCourses({"Fizik"}, {2});
  SetKeys({{'A', "AA"}});
  // Question 1: 3 blanks, 2 "A", 4 "b", 1 "*"; question 2: everybody blank (the divisor becomes 1).
  SetResults(OneQuestion({"  ", "  ", "  ", "A ", "A ", "b ", "b ", "b ", "b ", "* "}));
  ASSERT_TRUE(Run());
  const std::vector<Row> rows = Frekans();
  // Ten students less 3 blanks leave a divisor of 7. The "*" stays in it, as 2 + 4 + 1 = 7. Blanks
  // and invalid marks are taken over all ten instead, which gives 30 and 10.
  EXPECT_FLOAT_EQ(Number(rows[0], "yuzdeA"), static_cast<float>(2.0 / 7 * 100));
  EXPECT_FLOAT_EQ(Number(rows[0], "yuzdeB"), static_cast<float>(4.0 / 7 * 100));
  EXPECT_FLOAT_EQ(Number(rows[0], "yuzdeC"), 0);
  EXPECT_FLOAT_EQ(Number(rows[0], "yuzdeBos"), 30);
  EXPECT_FLOAT_EQ(Number(rows[0], "yuzdeG"), 10);
  // All ten are blank here, so 10 - 10 would be a divisor of 0; with 1 in its place the options
  // come out as 0.
  for (const char* option : {"yuzdeA", "yuzdeB", "yuzdeC", "yuzdeD", "yuzdeE"}) EXPECT_EQ(Number(rows[1], option), 0);
  EXPECT_FLOAT_EQ(Number(rows[1], "yuzdeBos"), 100);
}

TEST_F(ItemAnalysisTest, RankPositionsCountWithinTheBookletWithTheSettingOn) {
  PerBooklet(true);
  SetCourses({"Fizik"}, {1});
  SetBlockOrder('C', {1});
  SetKeys({{'A', "A"}, {'C', "C"}});
  // C's best student is rank 2 overall; within C he is position 1, the upper group of four.
  SetResults({{Value("A"), Value("b")},
              {Value("C"), Value("C")},
              {Value("A"), Value("b")},
              {Value("C"), Value("a")},
              {Value("A"), Value("b")},
              {Value("C"), Value("a")},
              {Value("A"), Value("b")},
              {Value("C"), Value("a")}});
  ASSERT_TRUE(Run());
  const Row c = Find(Frekans(), "C", "Fizik", 1);
  // Booklet C has four students, so G is 27 * 4 / 100 = 1. By overall rank its best student would
  // be second and miss the upper group.
  EXPECT_EQ(Number(c, "AyiriciUstUst"), 1);
  EXPECT_EQ(Number(c, "AyiriciUstAlt"), 0);
  // Three of C's four students chose "a". Over all eight students it would be 37.5.
  EXPECT_FLOAT_EQ(Number(c, "yuzdeA"), 75);
}

// An answer is right when the evaluation accepts it for the key character: "F" takes A or B; "X"
// and a cancelled question take nothing here.
TEST_F(ItemAnalysisTest, RightAnswersFollowTheEvaluationsRuleForEveryKeyCharacter) {
  SetCourses({"Fizik"}, {4});
  SetKeys({{'A', "FX C"}});
  // Four students: the upper group is rank 1, the lower rank 4.
  SetResults(OneQuestion({"BAAC", "AAAC", "AAAC", "bAAd"}));
  ASSERT_TRUE(Run());
  const std::vector<Row> rows = Frekans();
  struct Expected {
    double upper, lower, difficulty, discrimination;
  };
  // A wrong answer is held in lower case: "b" counts as "B", right under "F".
  const Expected expected[] = {{1, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0.5, 0.5}};
  for (size_t q = 0; q < 4; ++q) {
    SCOPED_TRACE(q + 1);
    EXPECT_EQ(Number(rows[q], "AyiriciUstUst"), expected[q].upper);
    EXPECT_EQ(Number(rows[q], "AyiriciUstAlt"), expected[q].lower);
    EXPECT_FLOAT_EQ(Number(rows[q], "Zorluk"), expected[q].difficulty);
    EXPECT_FLOAT_EQ(Number(rows[q], "Ayirici"), expected[q].discrimination);
  }
}

TEST_F(ItemAnalysisTest, RowsWithoutAMarkStringAreNoExaminees) {
  SetCourses({"Fizik"}, {1});
  SetKeys({{'A', "A"}});
  // Two roster students without a sheet ranked last: not in N, not in the lower group.
  std::vector<Sheet> sheets = OneQuestion({"A", "A", "A", "A"});
  sheets.push_back({Value(), Value()});
  sheets.push_back({Value(), Value()});
  SetResults(sheets);
  ASSERT_TRUE(Run());
  const Row row = Frekans().at(0);
  // With the two roster students counted, this would be 4 of 6, about 66.7, and the lower group
  // would be rank 6, who has no answer.
  EXPECT_FLOAT_EQ(Number(row, "yuzdeA"), 100);
  EXPECT_EQ(Number(row, "AyiriciUstAlt"), 1);
  EXPECT_FLOAT_EQ(Number(row, "Zorluk"), 1);

  // Only roster students: no row at all.
  state.sinavDb.DropTable("oss0001");
  SetResults({{Value(), Value()}});
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Frekans().empty());
}

TEST_F(ItemAnalysisTest, AStudentWithoutABookletLetterIsPassedOverInTheRankWalk) {
  PerBooklet(true);
  SetCourses({"Fizik"}, {1});
  SetKeys({{'A', "A"}});
  SetResults({{Value("A"), Value("A")},
              {Value(), Value("A")},
              {Value("A"), Value("A")},
              {Value("A"), Value("A")},
              {Value("A"), Value("A")}});
  ASSERT_TRUE(Run());
  const Row row = Frekans().at(0);
  // The student without a letter adds nothing to the count and takes no position, so ranks 1, 3, 4
  // and 5 become positions 1 to 4.
  EXPECT_EQ(row.at("a").AsInteger(), 4);
  EXPECT_EQ(Number(row, "AyiriciUstUst"), 1);
  EXPECT_EQ(Number(row, "AyiriciUstAlt"), 1);  // rank 5, position 4 of booklet A
  EXPECT_FLOAT_EQ(Number(row, "Zorluk"), 1);
}

TEST_F(ItemAnalysisTest, ALetterOutsideAToEHasRowsAndADivisorOfItsOwn) {
  PerBooklet(true);
  SetCourses({"Fizik"}, {1});
  SetBlockOrder('C', {1});
  SetKeys({{'C', "C"}});
  SetResults({{Value("C"), Value("C")},
              {Value("c"), Value("a")},
              {Value("C"), Value("C")},
              {Value("C"), Value("C")},
              {Value("c"), Value(" ")},
              {Value("C"), Value("C")}});
  ASSERT_TRUE(Run());
  const std::vector<Row> rows = Frekans();
  // "C" and "c" are two booklets: the letter is compared with its case. The small one finds no
  // key, so its key character is blank although "C" has one.
  ASSERT_EQ(rows.size(), 2u);
  const Row& capital = rows[0];
  const Row& small = rows[1];
  EXPECT_EQ(capital.at("Kitap"), Value("C"));
  EXPECT_EQ(capital.at("c").AsInteger(), 4);
  EXPECT_FLOAT_EQ(Number(capital, "Zorluk"), 1);
  EXPECT_EQ(small.at("Kitap"), Value("c"));
  EXPECT_EQ(small.at("dogru"), Value(" "));
  EXPECT_EQ(small.at("a").AsInteger(), 1);
  EXPECT_FLOAT_EQ(Number(small, "yuzdeA"), 100);  // 1 of 2 - 1 blank
  EXPECT_FLOAT_EQ(Number(small, "yuzdeBos"), 50);
  // Two students give G = 54 / 100 = 0, so there are no groups and both values are 0.
  EXPECT_EQ(Number(small, "Zorluk"), 0);
  EXPECT_EQ(Number(small, "Ayirici"), 0);
}

TEST_F(ItemAnalysisTest, WithoutTheExamsConstantsRowTheRunEndsDoneWithNoRows) {
  SetResults(OneQuestion({"A"}));
  struct Case {
    bool otherExamRow;
    std::vector<std::string> messages;
  };
  // With no constants row at all the run is silent; with only another exam's row it shows a
  // message. Either way it returns true and the earlier row is gone.
  const Case cases[] = {{false, {}}, {true, {keys::kNoConstantsForExamMessage}}};
  for (const Case& c : cases) {
    if (c.otherExamRow) apptest::AddFacultyExam(state, "0002");
    AddEarlierRow(state.sinavDb, "Frekans");
    dialogs.messages.clear();
    EXPECT_TRUE(Run());
    EXPECT_EQ(dialogs.messages, c.messages);
    EXPECT_TRUE(Frekans().empty());
  }
}

TEST_F(ItemAnalysisTest, AFailureLeavesFrekansAsItWas) {
  SetCourses({"Fizik", "Kimya Bilimi"}, {2, 2});
  SetResults(OneQuestion({"AAAA"}));
  // A table whose course names hold 5 characters: the first Kimya row fails after the Fizik rows.
  data::TableDef narrow = state.sinavDb.GetTableDef("Frekans");
  // "Fizik" is exactly 5 characters and still fits, while "Kimya Bilimi" does not, so the failure
  // comes after rows have already been written.
  for (data::FieldDef& field : narrow.fields)
    if (field.name == "SozelSayisal") field.size = 5;
  // The shared recordset is open on the table about to be dropped, so it is closed first and
  // opened again on the new one.
  state.recordsets.frekansRs.Close();
  state.sinavDb.DropTable("Frekans");
  state.sinavDb.CreateTable(narrow);
  state.recordsets.frekansRs = state.sinavDb.OpenTable("Frekans");
  AddEarlierRow(state.sinavDb, "Frekans");

  EXPECT_FALSE(Run());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // Only the start of the message is compared, because the reason after it comes from the failure
  // itself.
  EXPECT_EQ(dialogs.messages[0].rfind("Soru analizi yapılamadı; kayıtlı bilgiler değiştirilmedi. Sebep: ", 0), 0u)
      << dialogs.messages[0];
  const std::vector<Row> rows = Frekans();
  ASSERT_EQ(rows.size(), 1u);
  // The earlier row is the only one left: neither the emptying of the table nor the Fizik rows
  // remain.
  EXPECT_EQ(rows[0].at("Kitap"), Value("Z"));
}

TEST_F(ItemAnalysisTest, AResultsTableWithoutMarkStringsFailsWithoutChangingFrekans) {
  SetCourses({"Fizik"}, {1});
  state.sinavDb.CreateTable({"oss0001", {data::TextField("E_KT", 1), data::SingleField("der_KPS")}, {{"der_KPS", {"der_KPS"}}}});
  data::Recordset rs = state.sinavDb.OpenTable("oss0001");
  rs.AddNew();
  rs.SetField("E_KT", Value("A"));
  rs.Update();
  AddEarlierRow(state.sinavDb, "Frekans");
  EXPECT_FALSE(Run());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The message must name the column that the table lacks. Unlike the stop for an exam not
  // evaluated, this failure keeps the earlier row.
  EXPECT_NE(dialogs.messages[0].find("E_CEVSOS"), std::string::npos) << dialogs.messages[0];
  EXPECT_EQ(Frekans().size(), 1u);
}

TEST_F(ItemAnalysisTest, TwoRunsGiveTheSameTableAndLeaveTheRecordsetsAsTheRunsDo) {
  SetCourses({"Fizik", "Kimya"}, {3, 2});
  SetBlockOrder('B', {2, 1});
  SetKeys({{'A', "ABCDE"}, {'B', "EDCBA"}});
  SetResults({{Value("A"), Value("ABCDE")}, {Value("B"), Value("EDCBa")}, {Value("A"), Value("AB*  ")},
              {Value("B"), Value("EDC")}, {Value("A"), Value("eeeee")}});
  ASSERT_TRUE(Run());
  const std::vector<Row> first = Frekans();
  // One size is reported for each of the two passes, and both are the five students.
  EXPECT_EQ(phases, (std::vector<double>{5, 5}));
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(dialogs.statuses, std::vector<std::string>{analysis::kPercentagesStatus});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Frekans(), first);
  // The run leaves the shared recordsets open: the results one on the exam's table, the Frekans
  // one on its "Kitap" index and seeing all the new rows.
  EXPECT_EQ(state.resultsRs.TableName(), "oss0001");
  EXPECT_EQ(state.recordsets.frekansRs.Index(), "Kitap");
  EXPECT_EQ(state.recordsets.frekansRs.RecordCount(), static_cast<long>(first.size()));
}

TEST_F(ItemAnalysisTest, AnEmptyResultsTableGivesNoRowsAndShowsOnlyTheGroupPass) {
  SetCourses({"Fizik"}, {1});
  SetResults({});
  EXPECT_TRUE(Run());
  EXPECT_TRUE(Frekans().empty());
  // The single size of 0 shows that the counting pass is not announced when there are no students.
  EXPECT_EQ(phases, std::vector<double>{0});
  EXPECT_EQ(steps, 0);
}

}  // namespace
}  // namespace analysistest
