// The threshold grade workbook (Command33) and its formula layout (Command32) read back: the grade
// rule and the number literals, the course values, titles, pages, cells, totals, averages and
// hiding, the stops and messages, orders and masking.
#include <set>

#include "reports/column_letters.h"
#include "reports/course_grade.h"
#include "reports/threshold_grade_sheet.h"
#include "report_fixture.h"

namespace {

using V = data::Value;

// ---- the grade rule and the literals

TEST(CourseGradeTest, EveryPointMissingBelowTheHalfCountsTwice) {
  // The fields stand in the order of CourseGrade's parameters, with the expected grade last. The
  // half is (coefficient x questions + maximum) / 2 and the total is coefficient x correct +
  // points; a total below the half becomes 2 x total - half. For coefficient 1 with 10 right, 5
  // points, 40 questions and maximum 20, the total is 15 against a half of 30, so the grade is 0.
  struct Case {
    float coefficient;
    std::optional<float> correct;
    float points, questions, maximum;
    std::optional<float> grade;
  };
  const Case cases[] = {
      {2, 15, 6, 20, 10, 36},   // above the half of 25
      {2, 10, 5, 20, 10, 25},   // at the half: the total
      {2, 8, 4, 20, 10, 15},    // 20 against 25: 2 x 20 - 25
      {2, 0, 0, 20, 10, -25},   // nothing: minus the half
      {0, 9, 3, 20, 10, 1},     // coefficient 0: the points against half the maximum
      {1, 30, 10, 40, 20, 40},  //
      {1, 10, 5, 40, 20, 0},    //
      {1, 5, 0, 40, 20, -20},   // below a quarter: negative
      {2, 6, 0, 10, 0, 12},     // maximum 0: half of the theory alone
      {1, 1, 0, 10, -4, -1},    // a negative maximum still enters the half: (10 - 4) / 2
      {2, std::nullopt, 5, 20, 10, std::nullopt},  // no correct count: no grade
  };
  // The grades are compared exactly, which works because every value in the table, halves
  // included, has an exact float representation. A case with a value like 7.3 needs a tolerance,
  // as in the check after the loop.
  for (const Case& c : cases) {
    EXPECT_EQ(reports::CourseGrade(c.coefficient, c.correct, c.points, c.questions, c.maximum), c.grade)
        << c.coefficient << " " << c.correct.value_or(-99) << " " << c.points;
  }
  // In single precision: 2.5 x 12 + 7.3 is the float next to 37.3, not 37.3.
  const auto single = reports::CourseGrade(2.5f, 12.0f, 7.3f, 20, 10);
  // The result is an optional, so it must hold a value before the next two lines dereference it.
  ASSERT_TRUE(single);
  // The tolerance is tight enough to tell single from double arithmetic: 30 + 7.3f summed in
  // double is about 37.30000019, while rounding that sum to a float gives 37.29999924.
  EXPECT_NEAR(static_cast<double>(*single), 37.29999924, 1e-8);
  EXPECT_NE(static_cast<double>(*single), 37.3);
}

// The half mark is (coefficient x questions + maximum) / 2, as in CourseGrade, but a negative
// maximum is handled differently. With 2 x 20 and -4 the result stays 20 here, where CourseGrade's
// half would be 18. Both rules are pinned, so merging the two functions would change results.
TEST(CourseGradeTest, TheFormulaHalfMarkLeavesOutAMaximumOfZeroOrBelow) {
  EXPECT_EQ(reports::FormulaHalfMark(1.5f, 40, 20), 40.0f);
  EXPECT_EQ(reports::FormulaHalfMark(2, 20, 0), 20.0f);
  EXPECT_EQ(reports::FormulaHalfMark(2, 20, -4), 20.0f);
  EXPECT_EQ(reports::FormulaHalfMark(0.5f, 10, 4), 4.5f);
  EXPECT_EQ(reports::FormulaHalfMark(0, 10, 7), 3.5f);
}

// These literals end up inside cell formulas, such as "R8*.5" in the formula layout. The leading
// zero is dropped, a value is rounded to seven significant digits (2/3 gives .6666667), and a
// whole number of more than seven digits changes to exponent form: 1234567 stays plain, 12345678
// becomes 1.234568E+07.
TEST(CourseGradeTest, ASingleAsALiteralOfSevenSignificantDigits) {
  const std::pair<float, const char*> cases[] = {
      {1.5f, "1.5"},        {40, "40"},           {0.75f, ".75"},           {0, "0"},
      {-0.5f, "-.5"},       {-40, "-40"},         {1.0f / 3, ".3333333"},   {2.0f / 3, ".6666667"},
      {37.3f, "37.3"},      {0.1f, ".1"},         {0.05f, ".05"},           {12.5f, "12.5"},
      {100, "100"},         {1234567, "1234567"}, {12345678, "1.234568E+07"}, {1e-6f, "1E-06"},
      {123.4567f, "123.4567"}, {9.6f, "9.6"},
  };
  for (const auto& [value, literal] : cases) EXPECT_EQ(reports::SingleLiteral(value), literal) << value;
}

// ---- the reports

class GradeTest : public ReportTest {
 protected:
  // The exam's question counts and names: a first call makes the exam, later ones rewrite its
  // sabit row (slots not given have none).
  void Courses(const std::map<int, int>& counts, const std::map<int, std::string>& names = {}) {
    // The exam is chosen only once, so a test can call this in a loop and change the courses of
    // the same exam without creating it again.
    if (state.context.currentExamNo.empty()) ChooseExam({}, {});
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.SetIndex("S_NO");
    sabit.Seek({V(kExam)});
    sabit.Edit();
    for (int k = 1; k <= 30; ++k) {
      const auto count = counts.find(k);
      // All 30 slots are written on every call, so a count left over from an earlier call is
      // emptied and cannot leak into the next case.
      sabit.SetField("Munit" + std::to_string(k) + "ss", count != counts.end() ? V(count->second) : V());
      // A given name wins, even for a slot without a count. A slot with a count but no name gets
      // "Ders" and its number, and the rest get an empty name. The names go to the context, which
      // counts from 0, while the table's fields count from 1.
      const std::string name = names.count(k) ? names.at(k) : count != counts.end() ? "Ders" + std::to_string(k) : "";
      state.context.courseNames[k - 1] = name;
    }
    sabit.Update();
  }
  // This edits the exam's existing row, so Courses must have run first. Slots not given keep the
  // coefficient they had, unlike the counts in Courses.
  void SetCoefficients(const std::map<int, float>& coefficients) {
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.SetIndex("S_NO");
    sabit.Seek({V(kExam)});
    sabit.Edit();
    for (const auto& [slot, value] : coefficients) sabit.SetField("Munit" + std::to_string(slot) + "ks", V(value));
    sabit.Update();
  }
  // Each call adds a new row for the exam instead of changing the old one. Call it once per test;
  // a test that needs other maxima afterwards edits the row in place.
  void SetMaxima(const std::map<int, V>& maxima) {
    data::Recordset rs = state.sinavDb.OpenTable("sabit2");
    rs.AddNew();
    rs.SetField("s_no", V(kExam));
    for (const auto& [slot, value] : maxima) rs.SetField("pra" + std::to_string(slot), value);
    rs.Update();
  }
  // A student with correct counts by slot (wrong counts and values left 0).
  static Student With(const std::string& number, const std::string& name, double rank,
                      const std::map<int, V>& correct = {}) {
    // The rank goes into der_KPS, the field that decides the "Toplam Puan" order: students with
    // ranks 1, 2 and 3 are listed in that sequence.
    Student s{number, name, {{"der_KPS", V(rank)}}, {}};
    for (const auto& [slot, value] : correct) s.courses[slot] = {value, V(0.0), V(0.0)};
    return s;
  }
  // n students 1..n, each with `correct` right in every given slot.
  void Students(int n, const std::vector<int>& slots = {}) {
    // The old result table goes first, so that a loop can call this with one student count after
    // another.
    if (state.sinavDb.HasTable(data::ResultTableName(kExam))) state.sinavDb.DropTable(data::ResultTableName(kExam));
    std::vector<Student> students;
    for (int i = 1; i <= n; ++i) {
      std::map<int, V> correct;
      // The counts run through 0 to 6 and start again, so student 7 has 0 right and student 8 has
      // 1.
      for (int slot : slots) correct[slot] = V(static_cast<double>(i % 7));
      students.push_back(With(std::to_string(1000 + i), "Öğrenci " + std::to_string(i), i, correct));
    }
    data::Transaction transaction(state.sinavDb);
    CreateResults(students);
    transaction.Commit();
  }
  // Maps column letters to text for the cells that exist in the row. A formatted blank appears
  // with an empty text, so an empty map means the row has no cell at all, and comparing whole maps
  // also catches a cell too many.
  static std::map<std::string, std::string> RowTexts(const xlsxtest::SheetData& sheet, int row) {
    std::map<std::string, std::string> texts;
    for (const auto& [place, cell] : sheet.cells)
      if (place.first == row) texts[reports::ColumnLetters(place.second)] = cell.value;
    return texts;
  }
  static std::string Formula(const xlsxtest::SheetData& sheet, const std::string& address) {
    const xlsxtest::Cell* cell = sheet.At(address);
    return cell ? cell->formula : "<none>";
  }
  static std::string Fill(const xlsxtest::SheetData& sheet, const std::string& address) {
    const xlsxtest::Cell* cell = sheet.At(address);
    return cell ? cell->fill : "<none>";
  }
  static std::string Format(const xlsxtest::SheetData& sheet, const std::string& address) {
    const xlsxtest::Cell* cell = sheet.At(address);
    return cell ? cell->numberFormat : "<none>";
  }
  static std::set<std::string> Hidden(const xlsxtest::SheetData& sheet) {
    std::set<std::string> hidden;
    for (int column : sheet.hiddenColumns) hidden.insert(reports::ColumnLetters(column));
    return hidden;
  }
};

constexpr const char* kGrey = "E0E0E0";
// Command33 is the main layout: three columns per slot from D on, up to slot 20, so slot k starts
// at column 4 + 3 x (k - 1). Command32 is the formula layout: seven columns per slot, up to slot
// 15, starting at 4 + 7 x (k - 1). Slot 3 therefore begins at J in the first and at R in the
// second.
const char* const kLayouts[] = {"Command33", "Command32"};

TEST_F(GradeTest, CourseValuesOfTheFirstTwentySlots) {
  Courses({{1, 25}, {2, 24}, {3, 30}, {4, 10}, {21, 5}}, {{1, "Anatomi"}});
  SetCoefficients({{1, 1.5f}, {2, 0.5f}, {21, 3}});
  SetMaxima({{1, V(20.0)}, {3, V()}, {4, V(-2.0)}});
  SetRatios(kExam, {{1, V(50.0)}, {2, V(40.0)}, {3, V(50.0)}});  // slot 4's ratio left empty
  CreateResults({});
  CreatePractical({});
  // The setting is a number used as a flag, -1 for on and 0 for off. It changes only how
  // thresholds with a fraction come out; whole ones like slot 3's 15 are the same in both passes.
  for (const bool fractional : {false, true}) {
    state.settings.fractionalThresholds = fractional ? -1 : 0;
    reports::ReportRequest request{state, dialogs, "Numara", "27.12.2026"};
    const auto inputs = reports::ReadThresholdGradeInputs(request);
    ASSERT_TRUE(inputs);
    const auto& c = inputs->courses;
    EXPECT_EQ(c[0].name, "Anatomi");
    EXPECT_EQ(c[0].questionCount, 25);
    EXPECT_EQ(c[0].coefficient, 1.5f);
    EXPECT_EQ(c[0].practicalMaximum, 20.0f);
    EXPECT_EQ(c[0].threshold, fractional ? 12.5f : 12.0f);
    // The fraction is cut off, not rounded: 9.6 becomes 9, where rounding would give 10. The 12.5
    // of slot 1 alone would not show this, since rounding half to even also gives 12.
    EXPECT_EQ(c[1].threshold, fractional ? 9.6f : 9.0f);  // 40 % of 24
    EXPECT_EQ(c[1].coefficient, 0.5f);
    EXPECT_EQ(c[1].practicalMaximum, 0.0f);
    EXPECT_EQ(c[2].threshold, 15.0f);
    EXPECT_EQ(c[2].coefficient, 0.0f);        // empty
    EXPECT_EQ(c[2].practicalMaximum, 0.0f);   // empty
    EXPECT_EQ(c[3].threshold, 0.0f);          // an empty ratio
    EXPECT_EQ(c[3].practicalMaximum, -2.0f);  // as stored
    // Index 4 is slot 5, which has no question count and so is not shown.
    EXPECT_FALSE(c[4].Shown());
    EXPECT_EQ(c[4].name, " ");  // an exam's course without a name
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

TEST_F(GradeTest, WithoutARatioRowHalfTheQuestionsAndWithoutASabit2RowNoMaxima) {
  Courses({{1, 25}, {2, 30}});
  CreateResults({});
  CreatePractical({});
  reports::ReportRequest request{state, dialogs, "Numara", "27.12.2026"};
  const auto inputs = reports::ReadThresholdGradeInputs(request);
  ASSERT_TRUE(inputs);
  // Half of 25 is 12.5 and loses its fraction, just as a threshold from a stored ratio of 50 does.
  EXPECT_EQ(inputs->courses[0].threshold, 12.0f);
  EXPECT_EQ(inputs->courses[1].threshold, 15.0f);
  for (const auto& course : inputs->courses) EXPECT_EQ(course.practicalMaximum, 0.0f);
}

// A slot keeps its own columns whether or not the slots before it are shown, so a gap leaves title
// cells unwritten. "T.Puan" and "Notu" follow the last shown slot that the layout can hold: with
// slots 15 and 20 the main layout puts them after slot 20 at BL and BM, the formula layout after
// slot 15 at DE and DF. A slot with a negative count is not shown.
TEST_F(GradeTest, TitlesOfTheShownSlotsInTheirOwnColumns) {
  struct Case {
    const char* what;
    std::map<int, int> counts;
    std::map<int, std::string> names;
    std::map<std::string, std::string> main, formula;  // row 7 from D on
  };
  const Case cases[] = {
      {"a gap and a name with blanks around it",
       {{1, 25}, {3, 10}},
       {{1, "  Genel Anatomi "}, {3, "Fizyoloji"}},
       {{"D", "Genel Anatomi (25)"}, {"E", "Genel Anatomi lab"}, {"F", "Genel Anatomi NOT"}, {"J", "Fizyoloji (10)"},
        {"K", "Fizyoloji lab"}, {"L", "Fizyoloji NOT"}, {"M", "T.Puan"}, {"N", "Notu"}},
       {{"D", "Genel Anatomi (25)"}, {"E", "Genel Anatomi teo"}, {"F", "Genel Anatomi lab"}, {"G", "Genel Anatomi Top"},
        {"H", "Genel Anatomi eksi (ham)"}, {"I", "Genel Anatomi eksi"}, {"J", "Genel Anatomi NOT"},
        {"R", "Fizyoloji (10)"}, {"S", "Fizyoloji teo"}, {"T", "Fizyoloji lab"}, {"U", "Fizyoloji Top"},
        {"V", "Fizyoloji eksi (ham)"}, {"W", "Fizyoloji eksi"}, {"X", "Fizyoloji NOT"}, {"Y", "T.Puan"},
        {"Z", "Notu"}}},
      {"a course without a name",
       {{1, 8}},
       {{1, " "}},
       {{"D", " (8)"}, {"E", " lab"}, {"F", " NOT"}, {"G", "T.Puan"}, {"H", "Notu"}},
       {{"D", " (8)"}, {"E", " teo"}, {"F", " lab"}, {"G", " Top"}, {"H", " eksi (ham)"}, {"I", " eksi"},
        {"J", " NOT"}, {"K", "T.Puan"}, {"L", "Notu"}}},
      {"only the last slot of each layout",
       {{15, 6}, {20, 5}},
       {},
       {{"AT", "Ders15 (6)"}, {"AU", "Ders15 lab"}, {"AV", "Ders15 NOT"}, {"BI", "Ders20 (5)"}, {"BJ", "Ders20 lab"},
        {"BK", "Ders20 NOT"}, {"BL", "T.Puan"}, {"BM", "Notu"}},
       {{"CX", "Ders15 (6)"}, {"CY", "Ders15 teo"}, {"CZ", "Ders15 lab"}, {"DA", "Ders15 Top"},
        {"DB", "Ders15 eksi (ham)"}, {"DC", "Ders15 eksi"}, {"DD", "Ders15 NOT"}, {"DE", "T.Puan"}, {"DF", "Notu"}}},
      {"past the layout's last slot", {{16, 4}, {21, 10}, {25, 3}}, {},
       {{"AW", "Ders16 (4)"}, {"AX", "Ders16 lab"}, {"AY", "Ders16 NOT"}, {"AZ", "T.Puan"}, {"BA", "Notu"}},
       {{"D", "T.Puan"}, {"E", "Notu"}}},
      {"a negative count", {{1, -5}, {2, 3}}, {},
       {{"G", "Ders2 (3)"}, {"H", "Ders2 lab"}, {"I", "Ders2 NOT"}, {"J", "T.Puan"}, {"K", "Notu"}},
       {{"K", "Ders2 (3)"}, {"L", "Ders2 teo"}, {"M", "Ders2 lab"}, {"N", "Ders2 Top"}, {"O", "Ders2 eksi (ham)"},
        {"P", "Ders2 eksi"}, {"Q", "Ders2 NOT"}, {"R", "T.Puan"}, {"S", "Notu"}}},
      {"no course", {}, {}, {{"D", "T.Puan"}, {"E", "Notu"}}, {{"D", "T.Puan"}, {"E", "Notu"}}},
  };
  CreatePractical({});
  Students(1);
  for (const Case& c : cases) {
    Courses(c.counts, c.names);
    for (const char* button : kLayouts) {
      const auto workbook = Run(button);
      ASSERT_TRUE(workbook) << c.what;
      // The maps in the cases hold only the titles from D on; the three fixed titles are the same
      // in both layouts and are added here.
      auto expected = std::string(button) == "Command33" ? c.main : c.formula;
      expected.insert({{"A", "S/N"}, {"B", "No"}, {"C", "Ad Soyad"}});
      EXPECT_EQ(RowTexts(workbook->sheets[0], 7), expected) << c.what << " " << button;
    }
  }
}

// The first page holds 34 students and each later one up to 35, since the break comes before
// student 35, 70 and so on. Student 34 is in row 41, rows 42 and 43 stay empty, row 44 repeats the
// titles and student 35 is in row 45.
TEST_F(GradeTest, ANewPageWithTheTitleRowBeforeEvery35thStudent) {
  Courses({{1, 10}, {3, 5}});
  CreatePractical({});
  // The counts sit on both sides of each page change: 34 still fits on one page, 35 opens the
  // second with a single student, and 69, 70 and 71 do the same for the third. 0 checks that the
  // averages label still gets its row.
  for (const int n : {0, 1, 34, 35, 36, 69, 70, 71, 105}) {
    Students(n, {1, 3});
    for (const char* button : kLayouts) {
      SCOPED_TRACE(std::string(button) + " with " + std::to_string(n) + " students");
      const auto workbook = Run(button);
      ASSERT_TRUE(workbook);
      const auto& s = workbook->sheets[0];
      const auto titles = RowTexts(s, 7);
      std::vector<int> breaks;
      // A full page takes 38 rows: 35 students, two empty rows and the titles. That is why break,
      // empty rows and titles all repeat at a distance of 38.
      for (int m = 1; m <= n / 35; ++m) {
        breaks.push_back(5 + 38 * m);
        EXPECT_TRUE(RowTexts(s, 4 + 38 * m).empty()) << m;
        EXPECT_TRUE(RowTexts(s, 5 + 38 * m).empty()) << m;
        EXPECT_EQ(RowTexts(s, 6 + 38 * m), titles) << m;
      }
      EXPECT_EQ(s.pageBreaks, breaks);
      for (int student = 1; student <= n; ++student) {
        // Each page begun before or at this student moves the row down by three, for the two empty
        // rows and the titles. Student 70 is on the third page, in row 7 + 70 + 6 = 83.
        const int row = 7 + student + 3 * (student / 35);
        ASSERT_EQ(Text(s, "A" + std::to_string(row)), std::to_string(student));
        ASSERT_EQ(Text(s, "C" + std::to_string(row)), "Öğrenci " + std::to_string(student));
      }
      const int averages = 8 + n + 3 * (n / 35);
      const std::string last = std::to_string(averages - 1);
      EXPECT_EQ(Text(s, "B" + std::to_string(averages)), "Ortalamalar");
      // The cells are ordered by row first, so the last entry shows that nothing is written below
      // the averages.
      EXPECT_EQ(s.cells.rbegin()->first.first, averages);
      if (n > 0) {
        // The range runs from the first student to the last across the repeated title rows. This
        // works because SUM and AVERAGE skip text in a range, and because the sum is divided by
        // the number of students, not by the number of rows.
        EXPECT_EQ(Formula(s, "D" + std::to_string(averages)), "SUM(D8:D" + last + ")/" + std::to_string(n));
        if (std::string(button) == "Command33") {
          EXPECT_EQ(Formula(s, "N" + std::to_string(averages)), "ROUND(AVERAGE(N8:N" + last + "),2)");
        }
      }
      EXPECT_TRUE(dialogs.messages.empty());
    }
  }
}

TEST_F(GradeTest, PastTheSheetsLimitOfBreaksTheWholeListIsWrittenAndSaidOnce) {
  Courses({});
  CreatePractical({});
  // Every 35th student asks for a break, so this count asks for exactly one too many, and the last
  // student is the one who opens the page without a break.
  const int n = 35 * (reports::kMaxPageBreaks + 1);  // one break more than a sheet holds
  Students(n);
  for (const char* button : kLayouts) {
    // The dialogs keep their messages between runs, so they are cleared to show that each layout
    // reports the limit once by itself.
    dialogs.messages.clear();
    const auto workbook = Run(button);
    ASSERT_TRUE(workbook) << button;
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{reports::kPageBreaksLeftOutMessage}) << button;
    const auto& s = workbook->sheets[0];
    ASSERT_EQ(s.pageBreaks.size(), static_cast<size_t>(reports::kMaxPageBreaks));
    EXPECT_EQ(s.pageBreaks.back(), 5 + 38 * reports::kMaxPageBreaks);
    // The row still counts the page whose break was left out: only the break is missing, while the
    // empty rows and the titles are written as usual.
    const int last = 7 + n + 3 * (n / 35);
    EXPECT_EQ(Text(s, "A" + std::to_string(last)), std::to_string(n));
    EXPECT_EQ(Text(s, "B" + std::to_string(last + 1)), "Ortalamalar");
  }
}

// Slots 1, 3 and 20: 20 questions with coefficient 2 and maximum 10 (half 25), 25 questions with
// no coefficient and maximum 7 (half 3.5), 4 questions with coefficient 1 and maximum 0; the
// thresholds of half the questions: 10, 12 (12.5 with fractions) and 2.
class GradeCellsTest : public GradeTest {
 protected:
  // Courses comes first, because it chooses the exam whose row the coefficients are written to.
  // The three students cover different kinds of missing data: Ali has everything, Berk has no
  // practical row, and Cem has no counts but a practical row with a value for slot 3 only.
  void SetUp() override {
    Courses({{1, 20}, {3, 25}, {20, 4}}, {{1, "Anatomi"}, {3, "Fizyoloji"}, {20, "Seçmeli"}});
    SetCoefficients({{1, 2}, {20, 1}});
    SetMaxima({{1, V(10.0)}, {3, V(7.0)}, {20, V(0.0)}});
    CreateResults({With("20240101", "Ali", 1, {{1, V(10.0)}, {3, V(11.0)}, {20, V(2.0)}}),
                   With("20240102", "Berk", 2, {{1, V(9.0)}, {3, V(12.0)}, {20, V(3.0)}}),
                   {"20240103", "Cem", {{"der_KPS", V(3.0)}, {"tt", V(1.0)}}, {}}});
    CreatePractical({{"20240101", {{1, V(5.0)}, {3, V(3.0)}, {20, V(-1.0)}}}, {"20240103", {{3, V(4.0)}}}});
  }
};

TEST_F(GradeCellsTest, CountsPointsAndGradesWithTheirGreyMarks) {
  const auto workbook = Run("Command33");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->sheets[0];
  EXPECT_EQ(s.name, "@");
  ExpectTexts(s, {{"B3", "Rapor Adı"}, {"C3", "Vize Sınavı"}, {"B4", "İlan Tarihi"}, {"C4", "27.12.2026"},
                  {"B5", "Sınav Tarihi"}, {"C5", "12.06.2026"}});
  // Ali: 10 right at the threshold 10, 5 points at the half of 10: neither grey; 25 against 25.
  ExpectTexts(s, {{"D8", "10"}, {"E8", "5"}, {"F8", "25"}});
  EXPECT_EQ(Fill(s, "D8"), "");
  EXPECT_EQ(Fill(s, "E8"), "");
  EXPECT_EQ(Format(s, "D8"), "#0");
  EXPECT_EQ(Format(s, "E8"), "#0.00");
  EXPECT_EQ(Format(s, "F8"), "#0.0");
  // Fizyoloji: 11 below 12 and 3 below 3.5 are grey; no coefficient: 3 against 3.5 gives 2.5.
  ExpectTexts(s, {{"J8", "11"}, {"K8", "3"}, {"L8", "2.5"}});
  EXPECT_EQ(Fill(s, "J8"), kGrey);
  EXPECT_EQ(Fill(s, "K8"), kGrey);
  // Seçmeli, maximum 0: only negative points are below its half; 1 against 2 gives 0.
  ExpectTexts(s, {{"BI8", "2"}, {"BJ8", "-1"}, {"BK8", "0"}});
  EXPECT_EQ(Fill(s, "BI8"), "");
  EXPECT_EQ(Fill(s, "BJ8"), kGrey);
  EXPECT_EQ(Fill(s, "L8"), "");
  // The sum runs over the grade cells of every slot up to the last, gaps included.
  EXPECT_EQ(Formula(s, "BL8"), "SUM(F8+I8+L8+O8+R8+U8+X8+AA8+AD8+AG8+AJ8+AM8+AP8+AS8+AV8+AY8+BB8+BE8+BH8+BK8)");
  EXPECT_EQ(Text(s, "BL8"), "27.5");
  EXPECT_EQ(Format(s, "BL8"), "#0.00");
  EXPECT_EQ(Formula(s, "BM8"), "ROUND(BL8,2)");
  EXPECT_EQ(Text(s, "BM8"), "27.5");
  // The value keeps two decimals and only the display is whole: the cell holds 27.5. The formula
  // layout instead rounds the value itself with ROUND(AF8,0).
  EXPECT_EQ(Format(s, "BM8"), "#0");
  EXPECT_EQ(s.At("G8"), nullptr);  // slot 2 writes nothing
  // Berk has no practical row, right after Ali who has one: 0 points, grey where the maximum is
  // above 0; 9 just below 10 is grey; 12 is not below 12; -3.5 enters the total with its sign.
  ExpectTexts(s, {{"D9", "9"}, {"E9", "0"}, {"F9", "11"}, {"J9", "12"}, {"K9", "0"}, {"L9", "-3.5"}, {"BJ9", "0"},
                  {"BK9", "3"}, {"BL9", "10.5"}});
  // Berk's grade of 11 comes from 2 x 9 + 0 = 18 against the half of 25: 2 x 18 - 25.
  EXPECT_EQ(Fill(s, "D9"), kGrey);
  EXPECT_EQ(Fill(s, "E9"), kGrey);
  EXPECT_EQ(Fill(s, "J9"), "");
  EXPECT_EQ(Fill(s, "K9"), kGrey);
  EXPECT_EQ(Fill(s, "BJ9"), "");
  // Cem, added from the roster: no counts, so no value, no mark and no grade; the points of his
  // row, 0 for a slot without a value.
  for (const char* address : {"D10", "F10", "J10", "L10", "BI10", "BK10"}) {
    // The cell must exist without a value: it carries the number format, and its missing type
    // marks it as blank, not 0.
    ASSERT_NE(s.At(address), nullptr) << address;
    EXPECT_EQ(s.At(address)->type, "") << address;
    EXPECT_EQ(Fill(s, address), "") << address;
  }
  EXPECT_EQ(Format(s, "F10"), "#0.0");
  ExpectTexts(s, {{"E10", "0"}, {"K10", "4"}, {"BL10", "0"}, {"BM10", "0"}});
  EXPECT_EQ(Fill(s, "K10"), "");

  state.settings.fractionalThresholds = -1;  // 12 is below 12.5
  EXPECT_EQ(Fill(Run("Command33")->sheets[0], "J9"), kGrey);
}

// Here the correct counts and points are values and everything after them is a formula, so the
// sheet itself applies the rule that CourseGrade applies in code. The counts set up by the fixture
// are replaced; slot 20 thereby loses its questions, and its leftover coefficient has no effect.
TEST_F(GradeCellsTest, TheFormulaLayoutBuildsTheGradeInTheSheet) {
  Courses({{1, 40}, {3, 10}, {4, 25}, {16, 9}});
  SetCoefficients({{1, 1.5f}, {3, 0.5f}, {4, 0}, {16, 3}});
  // The fixture has already added the exam's row of maxima, so it is edited here; SetMaxima would
  // add a second row.
  data::Recordset maxima = state.sinavDb.OpenTable("sabit2");
  maxima.MoveFirst();
  maxima.Edit();
  maxima.SetField("pra1", V(20.0));
  maxima.SetField("pra3", V(0.0));
  maxima.SetField("pra4", V(7.0));
  maxima.Update();
  state.settings.maskStudentNumbers = -1;  // never masked here
  const auto workbook = Run("Command32");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->sheets[0];
  ExpectTexts(s, {{"B3", "Rapor Adı"}, {"C3", "Öğrenci Ders Ayrıntıları"}, {"B4", "Tarih"}, {"C4", "27.12.2026"},
                  {"B5", "Sınav Tarihi"}, {"C5", "12.06.2026"}, {"B8", "20240101"}});
  // Slot 1, coefficient 1.5, 40 questions, maximum 20: half mark 40; 10 right below 20 is grey,
  // 5 points below 10 too.
  const std::pair<const char*, const char*> slot1[] = {{"E8", "D8*1.5"}, {"G8", "E8+F8"}, {"H8", "G8-40"},
                                                        {"I8", "(H8-ABS(H8))/2"}, {"J8", "G8+I8"}};
  // (H8-ABS(H8))/2 is H8 when negative and 0 otherwise, which adds the missing points a second
  // time without an IF. With a total of 20 and a half mark of 40, H8 is -20, I8 is -20 and the
  // grade is 0. With slot 3's total of 8.5 against 2.5 the term is 0 and the grade stays 8.5.
  for (const auto& [address, formula] : slot1) {
    EXPECT_EQ(Formula(s, address), formula) << address;
    EXPECT_EQ(Format(s, address), "#0.0") << address;
  }
  ExpectTexts(s, {{"D8", "10"}, {"E8", "15"}, {"F8", "5"}, {"G8", "20"}, {"H8", "-20"}, {"I8", "-20"}, {"J8", "0"}});
  EXPECT_EQ(Fill(s, "D8"), kGrey);
  EXPECT_EQ(Fill(s, "F8"), kGrey);
  EXPECT_EQ(Format(s, "F8"), "#0.00");
  // Slot 3, coefficient .5, maximum 0: half mark 2.5.
  EXPECT_EQ(Formula(s, "S8"), "R8*.5");
  EXPECT_EQ(Formula(s, "V8"), "U8-2.5");
  ExpectTexts(s, {{"R8", "11"}, {"T8", "3"}, {"X8", "8.5"}});
  EXPECT_EQ(Fill(s, "R8"), "");  // 11 is not below 5
  // Slot 4, coefficient 0: the theory is 0, the half mark 3.5.
  EXPECT_EQ(Formula(s, "Z8"), "Y8*0");
  EXPECT_EQ(Formula(s, "AC8"), "AB8-3.5");
  // The total takes one term per slot up to the last shown one, seven columns apart, including Q8
  // of the unshown slot 2.
  EXPECT_EQ(Formula(s, "AF8"), "SUM(J8+Q8+X8+AE8)");
  EXPECT_EQ(Format(s, "AF8"), "#0.0");
  EXPECT_EQ(Formula(s, "AG8"), "ROUND(AF8,0)");
  EXPECT_EQ(Format(s, "AG8"), "#0");
  EXPECT_EQ(Text(s, "AF8"), "5");  // 0 + 8.5 - 3.5: no value in slot 4 of Ali's row
  EXPECT_EQ(Text(s, "AH7"), "<none>");  // slot 16 takes no part
  // Berk: no practical row gives 0, grey where the half is above 0.
  ExpectTexts(s, {{"F9", "0"}, {"T9", "0"}, {"AA9", "0"}});
  EXPECT_EQ(Fill(s, "F9"), kGrey);
  EXPECT_EQ(Fill(s, "T9"), "");
  EXPECT_EQ(Fill(s, "AA9"), kGrey);
  // Cem: an empty count and an empty stored point stay empty and untinted, and the grade is
  // minus the half mark; his row's 4 points of slot 3 are written.
  for (const char* address : {"D10", "F10", "R10", "AA10"}) {
    ASSERT_NE(s.At(address), nullptr) << address;
    EXPECT_EQ(s.At(address)->type, "") << address;
    EXPECT_EQ(Fill(s, address), "") << address;
  }
  // Blank inputs count as 0 in the formulas, so Cem gets -40 in slot 1 here, while the main layout
  // leaves his grade blank. The total is -40 + 4 - 3.5 = -39.5, and ROUND goes away from zero at a
  // half, giving -40.
  ExpectTexts(s, {{"J10", "-40"}, {"T10", "4"}, {"V10", "1.5"}, {"X10", "4"}, {"AE10", "-3.5"}, {"AF10", "-39.5"}, {"AG10", "-40"}});
}

TEST_F(GradeCellsTest, AFieldTheTablesCannotGiveCountsZero) {
  // The renamed fields are the correct count of slot 1 and the points of slot 3, as the columns D
  // and K below show. A field that does not exist reads as 0 for every student, unlike an existing
  // field without a value, which leaves the cell blank.
  state.sinavDb.RenameField(data::ResultTableName(kExam), "E_TURD", "E_TURX");
  state.sinavDb.RenameField(data::PracticalTableName(kExam), "E_ITAP", "E_ITAX");
  const auto main = Run("Command33");
  ASSERT_TRUE(main);
  const auto& s = main->sheets[0];
  // Cem's count too is 0, not empty: 5 points against 25 give -15, nothing against 25 gives -25.
  ExpectTexts(s, {{"D8", "0"}, {"F8", "-15"}, {"K8", "0"}, {"D10", "0"}, {"F10", "-25"}, {"K10", "0"}});
  EXPECT_EQ(Fill(s, "D8"), kGrey);
  EXPECT_EQ(Fill(s, "K8"), kGrey);
  const auto formulas = Run("Command32");
  ASSERT_TRUE(formulas);
  ExpectTexts(formulas->sheets[0], {{"D8", "0"}, {"T8", "0"}, {"D10", "0"}, {"T10", "0"}, {"J8", "-15"}});
}

// Compares the workbook of each layout as a whole, so a change in a cell that the other tests do
// not name shows up here too.
TEST_F(GradeCellsTest, Golden) {
  for (const char* button : kLayouts) {
    const auto workbook = Run(button);
    ASSERT_TRUE(workbook);
    ExpectGolden(*workbook, std::string(button) == "Command33" ? "threshold_grades" : "threshold_grade_formulas");
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

// Slots 1 and 3 with questions, slot 2 without: the means, the centring and what is hidden.
class GradeAveragesTest : public GradeTest {
 protected:
  void SetUp() override {
    Courses({{1, 10}, {3, 10}});
    SetMaxima({{1, V(10.0)}, {3, V(10.0)}});
  }
};

TEST_F(GradeAveragesTest, APracticalColumnHidesOnlyAtAMeanOfExactlyZero) {
  // 0.012 points among three students: a mean of 0.004, shown 0.0, keeps the column.
  CreateResults({With("1", "Ali", 1, {{1, V(4.0)}, {3, V(5.0)}}), With("2", "Berk", 2, {{1, V(2.0)}}),
                 {"3", "Cem", {{"der_KPS", V(3.0)}, {"tt", V(1.0)}}, {}}});
  CreatePractical({{"1", {{1, V(0.012)}}}});
  const auto main = Run("Command33");
  ASSERT_TRUE(main);
  const auto& s = main->sheets[0];
  EXPECT_EQ(Text(s, "B11"), "Ortalamalar");
  // Cem has no count but is still one of the three students: (4 + 2) / 3 = 2, where an average
  // over the filled cells would give 3.
  EXPECT_EQ(Formula(s, "D11"), "SUM(D8:D10)/3");  // the absent student counts in n
  EXPECT_EQ(Text(s, "D11"), "2");
  EXPECT_NEAR(s.At("E11")->Number(), 0.004, 1e-6);
  EXPECT_EQ(Format(s, "E11"), "0.0");
  EXPECT_EQ(Formula(s, "M11"), "SUM(M8:M10)/3");
  EXPECT_TRUE(s.At("N11")->arrayFormula);
  EXPECT_EQ(Formula(s, "N11"), "ROUND(AVERAGE(N8:N10),2)");
  EXPECT_EQ(Format(s, "N11"), "0.0");
  EXPECT_EQ(Hidden(s), (std::set<std::string>{"F", "H", "I", "K", "L"}));
  std::map<int, std::string> centred;
  for (int c = 4; c <= 14; ++c) centred[c] = "center";
  EXPECT_EQ(s.columnAlignment, centred);
  for (const char* address : {"D7", "N7", "D8", "E11", "N11", "G11"}) EXPECT_EQ(s.At(address)->alignment, "center") << address;
  EXPECT_EQ(s.At("C8")->alignment, "");

  const auto formulas = Run("Command32");
  ASSERT_TRUE(formulas);
  const auto& f = formulas->sheets[0];
  // In the main layout "Notu" gets a rounded AVERAGE as an array formula; here it is treated like
  // every other column.
  EXPECT_EQ(Formula(f, "Z11"), "SUM(Z8:Z10)/3");  // "Notu" too is the sum over n
  EXPECT_FALSE(f.At("Z11")->arrayFormula);
  // Of each slot's seven columns only the count and, with a mean other than 0, the practical
  // points stay visible: D and F, K, and R.
  EXPECT_EQ(Hidden(f), (std::set<std::string>{"E", "G", "H", "I", "J", "L", "M", "N", "O", "P", "Q", "S", "T", "U",
                                              "V", "W", "X"}));
  EXPECT_TRUE(f.columnAlignment.empty());
  EXPECT_EQ(f.At("D8")->alignment, "");
}

// With no students there is nothing to divide by, so no mean is written. A practical column
// without a mean is hidden like one with a mean of 0, which is why E joins the hidden columns
// here.
TEST_F(GradeAveragesTest, WithoutAStudentOnlyTheLabelAndEveryGradeAndPracticalColumnHidden) {
  CreateResults({});
  CreatePractical({});
  const auto main = Run("Command33");
  ASSERT_TRUE(main);
  const auto& s = main->sheets[0];
  EXPECT_EQ(RowTexts(s, 8), (std::map<std::string, std::string>{{"B", "Ortalamalar"}}));
  EXPECT_EQ(s.cells.rbegin()->first.first, 8);
  EXPECT_EQ(Hidden(s), (std::set<std::string>{"E", "F", "H", "I", "K", "L"}));
  EXPECT_EQ(s.columnAlignment.size(), 11u);
  const auto formulas = Run("Command32");
  ASSERT_TRUE(formulas);
  const auto& f = formulas->sheets[0];
  EXPECT_EQ(RowTexts(f, 8), (std::map<std::string, std::string>{{"B", "Ortalamalar"}}));
  EXPECT_EQ(Hidden(f), (std::set<std::string>{"E", "F", "G", "H", "I", "J", "L", "M", "N", "O", "P", "Q", "S", "T",
                                              "U", "V", "W", "X"}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(GradeTest, WithoutConstantsMessageAOrBThenTheStudentsWithoutCourses) {
  CreateResults({With("101", "Ali", 1, {{1, V(5.0)}})});
  CreatePractical({{"101", {{1, V(3.0)}}}});
  // The exam number is set directly, without Courses, so the exam has no row of constants. The
  // course name and Ali's 5 right answers are there to show that neither brings up a course column
  // without a question count.
  state.context.currentExamNo = kExam;
  state.context.courseNames[0] = "Anatomi";
  for (const char* message : {reports::kNoConstantsAtAllMessage, reports::kNoConstantsForExamMessage}) {
    // The order of the messages matters: at first there are no constants for any exam, and from
    // the second pass on another exam has some while the current one still has none. Both layouts
    // report the message and then write the workbook all the same.
    if (message == reports::kNoConstantsForExamMessage) apptest::AddFacultyExam(state, "0002");
    for (const char* button : kLayouts) {
      dialogs.messages.clear();
      const auto workbook = Run(button);
      ASSERT_TRUE(workbook) << button;
      EXPECT_EQ(dialogs.messages, std::vector<std::string>{message}) << button;
      const auto& s = workbook->sheets[0];
      EXPECT_EQ(RowTexts(s, 7), (std::map<std::string, std::string>{
                                    {"A", "S/N"}, {"B", "No"}, {"C", "Ad Soyad"}, {"D", "T.Puan"}, {"E", "Notu"}}));
      EXPECT_EQ(Text(s, "C8"), "Ali");
      ASSERT_NE(s.At("D8"), nullptr);
      EXPECT_EQ(s.At("D8")->type, "");  // "T.Puan" without terms: a formatted blank
      EXPECT_EQ(Text(s, "E8"), "0");
      EXPECT_EQ(Text(s, "B9"), "Ortalamalar");
      EXPECT_TRUE(s.hiddenColumns.empty());
    }
  }
}

// Numbers, names and ranks are chosen so that each order gives a different sequence. Column A
// numbers the rows as listed and does not follow the student.
TEST_F(GradeTest, StudentsInTheChosenOrderNumberedAsListed) {
  Courses({{1, 10}});
  CreateResults({With("300", "Cem", 1), With("100", "Berk", 3), With("200", "Ali", 2)});
  CreatePractical({});
  const std::pair<const char*, std::vector<std::string>> orders[] = {
      {"Numara", {"Berk", "Ali", "Cem"}}, {"Adı Soyadı", {"Ali", "Berk", "Cem"}}, {"Toplam Puan", {"Cem", "Ali", "Berk"}}};
  for (const auto& [order, names] : orders) {
    for (const char* button : kLayouts) {
      const auto workbook = Run(button, order);
      ASSERT_TRUE(workbook);
      EXPECT_EQ(ColumnTexts(workbook->sheets[0], "C", 8, 3), names) << order << " " << button;
      EXPECT_EQ(ColumnTexts(workbook->sheets[0], "A", 8, 3), (std::vector<std::string>{"1", "2", "3"}));
    }
  }
}

// The mask keeps the first three and last two characters and puts a star for each one between:
// 20240017 becomes 202***17. A number as short as "7" stays as it is, and an empty number leaves
// the cell unwritten in both layouts.
TEST_F(GradeTest, OnlyTheMainLayoutMasksNumbers) {
  Courses({{1, 10}});
  CreateResults({With("20240017", "Ali", 1), With("7", "Berk", 2), {"", "Cem", {{"der_KPS", V(3.0)}}, {}}});
  CreatePractical({});
  for (const bool mask : {false, true}) {
    state.settings.maskStudentNumbers = mask ? -1 : 0;
    const auto main = Run("Command33");
    EXPECT_EQ(ColumnTexts(main->sheets[0], "B", 8, 3),
              (std::vector<std::string>{mask ? "202***17" : "20240017", "7", "<none>"}));
    const auto formulas = Run("Command32");
    EXPECT_EQ(ColumnTexts(formulas->sheets[0], "B", 8, 3), (std::vector<std::string>{"20240017", "7", "<none>"}));
  }
}

}  // namespace
