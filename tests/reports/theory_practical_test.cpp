// The course details (Command21) and the all-courses theory-practical list (Command31) read back:
// thresholds, header rows, student rows, averages and hidden columns, stops, orders and masking.
#include <cmath>
#include <functional>

#include "report_fixture.h"
#include "reports/column_letters.h"

namespace {

using V = data::Value;
using reports::CellName;
using reports::ColumnLetters;

constexpr const char* kDetails = "Command21";
constexpr const char* kAllCourses = "Command31";

// Each slot takes three columns: theory, practical points and total. Slot 1 starts at column 5 (E)
// and slot 30 at 92, so a slot's practical column is Theory(slot) + 1 and its total Theory(slot) +
// 2.
int Theory(int slot) { return 3 * slot + 2; }

// Shared set-up for both reports. A test chooses the exam, creates the results and practical
// tables, then runs one report or both; the reports stop with a message when either table is
// missing, so even a test without practical points creates an empty one.
class TheoryPracticalTest : public ReportTest {
 protected:
  // One student per course value, numbered 101, 102, ... in rank order, each value in every
  // slot given.
  void StudentsWithValues(const std::vector<int>& slots, const std::vector<V>& values) {
    std::vector<Student> students;
    for (size_t i = 0; i < values.size(); ++i) {
      Student s{std::to_string(101 + i), "Öğrenci " + std::to_string(i + 1), {{"der_KPS", V(static_cast<double>(i + 1))}}, {}};
      // Of a course's three values the last is the one the theory column shows; the first two stay
      // null. With no slots the students have no course values, and with no values the results
      // table is created empty.
      for (int k : slots) s.courses[k] = {V(), V(), values[i]};
      students.push_back(s);
    }
    CreateResults(students);
  }

  // The folder as it was before the exam was chosen, for tables of cases.
  void ClearExam() {
    // Dropping both exam tables lets the next case create them afresh under the same exam number.
    for (const std::string& table : {data::ResultTableName(kExam), data::PracticalTableName(kExam)})
      if (state.sinavDb.HasTable(table)) state.sinavDb.DropTable(table);
    for (const char* table : {"sabit", "sabit2", "sabit3"}) state.sinavDb.DeleteAllRows(table);
    // Only the context is reset. The settings and the sort index name keep what an earlier case
    // set, so a case that depends on them has to set them itself.
    state.context = app::ExamContext{};
  }

  // Every row of the tables a report reads, for the check that it wrote nothing.
  std::string TablesRead() {
    std::string text;
    for (const std::string& table : {std::string("sabit"), std::string("sabit2"), std::string("sabit3"),
                                     data::ResultTableName(kExam), data::PracticalTableName(kExam)}) {
      text += "[" + table + "]\n";
      if (!state.sinavDb.HasTable(table)) continue;
      data::Recordset rs = state.sinavDb.OpenTable(table);
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        for (int f = 0; f < rs.FieldCount(); ++f) {
          const V value = rs.Field(f);
          // A null is written as \N, so a report that turned a null into an empty text, or the
          // reverse, would still change the dump.
          text += rs.FieldName(f) + "=" + (value.IsNull() ? "\\N" : value.AsText()) + "\t";
        }
        text += "\n";
      }
    }
    return text;
  }

  // Both variants, each checked to leave the tables as they were.
  std::pair<xlsxtest::WorkbookData, xlsxtest::WorkbookData> RunBoth(const std::string& sort = "Toplam Puan") {
    // The dump is taken before the first run and compared after the second, so a write by either
    // variant shows up.
    const std::string before = TablesRead();
    auto details = Run(kDetails, sort);
    auto list = Run(kAllCourses, sort);
    EXPECT_EQ(TablesRead(), before);
    EXPECT_TRUE(details && list);
    // The ASSERT macros need a function returning void, so a failed run is recorded by the EXPECT
    // above and a pair of empty workbooks is returned.
    if (!details || !list) return {};
    return {*details, *list};
  }

  static bool Hidden(const xlsxtest::SheetData& s, int column) { return s.hiddenColumns.count(column) > 0; }
};

// ---- golden dumps

class TheoryPracticalGoldenTest : public TheoryPracticalTest {
 protected:
  void SetUp() override {
    // Slot 3 has no questions: a gap, and the end of the courses in use (courseCount 2), so
    // slot 4 is shown without an average. Slot 2 has an empty name.
    ChooseExam({{1, 20}, {2, 15}, {4, 10}}, {{1, "Anatomi"}, {2, ""}, {4, "Fizyoloji"}});
    // At 50 % slot 1's threshold is 10, and at 70 % slot 2's is 10.5, or 10 without fractions.
    // Slot 4's ratio holds no value, so its threshold is 0 and Berk's -1.0 still lies below it.
    SetRatios(kExam, {{1, V(50.0)}, {2, V(70.0)}, {4, V()}});
    CreateResults({
        {"2024101", "Ali Veli", {{"der_KPS", V(2.0)}}, {{1, {V(12.0), V(4.0), V(11.0)}}, {2, {V(10.0), V(3.0), V(9.25)}}, {4, {V(5.0), V(2.0), V(4.5)}}}},
        {"2024102", "Berk Şen", {{"der_KPS", V(1.0)}}, {{1, {V(11.0), V(5.0), V(9.75)}}, {2, {V(12.0), V(2.0), V(10.0)}}, {4, {V(1.0), V(8.0), V(-1.0)}}}},
        {"2024103", "Cem Öz", {{"tt", V(1.0)}, {"der_KPS", V(3.0)}}, {}},
    });
    // Berk has no practical record, Ali has one without slot 2, and Cem has points but no course
    // values, so the golden files hold each of these mixes.
    CreatePractical({{"2024101", {{1, V(20.0)}, {4, V(5.5)}}}, {"2024103", {{1, V(0.0)}}}});
  }
};

TEST_F(TheoryPracticalGoldenTest, BothVariants) {
  const auto [details, list] = RunBoth();
  EXPECT_TRUE(dialogs.messages.empty());
  ExpectGolden(details, "theory_practical_course_details");
  ExpectGolden(list, "theory_practical_all_courses");
}

TEST_F(TheoryPracticalGoldenTest, TheSheetFrame) {
  const auto [details, list] = RunBoth();
  for (const auto* workbook : {&details, &list}) {
    ASSERT_EQ(workbook->sheets.size(), 1u);
    const auto& s = workbook->sheets[0];
    EXPECT_EQ(s.name, "A");
    // 10.35 characters is 10.29 on the spreadsheet's grid of whole pixels.
    const std::map<int, double> widths = {{1, 3.57}, {2, 15}, {3, 25.14}, {4, 10.29}};
    // A column outside the expected four that is not hidden makes at() throw and fails the test.
    // Hidden columns have width entries too; they are skipped here and counted in the size check
    // that follows.
    for (const auto& [column, width] : s.widths) {
      if (!Hidden(s, column)) {
        EXPECT_NEAR(width, widths.at(column), 0.01) << column;
      }
    }
    EXPECT_EQ(s.widths.size(), widths.size() + s.hiddenColumns.size());
    EXPECT_EQ(Text(s, "D3"), "Rapor Adı");
    EXPECT_EQ(Text(s, "E3"), "Vize Sınavı");
    EXPECT_EQ(Text(s, "D4"), "İlan Tarihi");
    EXPECT_EQ(Text(s, "E4"), "27.12.2026");
    EXPECT_EQ(Text(s, "D5"), "Sınav Tarihi");
    EXPECT_EQ(Text(s, "E5"), "12.06.2026");
    EXPECT_EQ(Text(s, "A8"), "S/N");
    EXPECT_EQ(Text(s, "B8"), "No");
    EXPECT_EQ(Text(s, "C8"), "Ad Soyad");
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(s.At(7, c), nullptr) << c;
    // Student numbers and names are text cells, whatever they hold.
    EXPECT_EQ(s.At("B9")->type, "s");
    EXPECT_EQ(s.At("C9")->type, "s");
    EXPECT_EQ(s.At("A11")->type, "n");
  }
}

// ---- constants and thresholds

struct ThresholdCase {
  int count;
  V ratio;  // Null: the ratio holds no value
  double whole, fractional;
};

TEST_F(TheoryPracticalTest, ThresholdsOfCountsAndRatiosWithAndWithoutFractions) {
  const ThresholdCase cases[] = {
      {7, V(60.0), 4, 4.2f}, {9, V(55.0), 4, 4.95f}, {20, V(50.0), 10, 10},
      {10, V(120.0), 12, 12},  // not capped at 100
      {13, V(), 0, 0},         // no value: threshold 0
      {1, V(33.0), 0, 0.33f},
  };
  std::map<int, int> counts;
  std::map<int, V> ratios;
  // Case i goes into slot i + 1, so one workbook holds all the cases side by side and each is
  // found again through Theory(i + 1).
  for (size_t i = 0; i < std::size(cases); ++i) {
    counts[static_cast<int>(i) + 1] = cases[i].count;
    ratios[static_cast<int>(i) + 1] = cases[i].ratio;
  }
  ChooseExam(counts);
  SetRatios(kExam, ratios);
  StudentsWithValues({}, {});
  CreatePractical({});
  // The setting is a flag, 0 for off and -1 for on. Only the thresholds depend on it; the question
  // counts of the other report must come out the same in both rounds.
  for (const int fractional : {0, -1}) {
    state.settings.fractionalThresholds = fractional;
    const auto [details, list] = RunBoth();
    EXPECT_TRUE(dialogs.messages.empty());
    for (size_t i = 0; i < std::size(cases); ++i) {
      const int c = Theory(static_cast<int>(i) + 1);
      SCOPED_TRACE(std::to_string(cases[i].count) + " questions, fractions " + std::to_string(fractional));
      const xlsxtest::Cell* threshold = details.sheets[0].At(8, c);
      ASSERT_NE(threshold, nullptr);
      EXPECT_EQ(threshold->type, "n");
      // The threshold in single precision, as the course values are stored.
      EXPECT_EQ(static_cast<float>(threshold->Number()), static_cast<float>(fractional ? cases[i].fractional : cases[i].whole));
      EXPECT_EQ(threshold->numberFormat, "#0.00");
      // Row 8 differs between the reports: the course details show the threshold there, the
      // all-courses list the number of questions.
      const xlsxtest::Cell* count = list.sheets[0].At(8, c);
      ASSERT_NE(count, nullptr);
      EXPECT_EQ(count->Number(), cases[i].count);
      EXPECT_EQ(count->numberFormat, "#0");
    }
  }
}

TEST_F(TheoryPracticalTest, WithoutTheExamsRatioRowEveryRatioIsFifty) {
  ChooseExam({{1, 7}, {2, 9}});
  // The ratios belong to another exam. Had they been used, 7 and 9 questions at 90 % would give
  // 6.3 and 8.1 instead of the 3.5 and 4.5 of the default.
  SetRatios("0002", {{1, V(90.0)}, {2, V(90.0)}});
  StudentsWithValues({}, {});
  CreatePractical({});
  for (const int fractional : {0, -1}) {
    state.settings.fractionalThresholds = fractional;
    const auto details = Run(kDetails);
    ASSERT_TRUE(details);
    EXPECT_DOUBLE_EQ(details->sheets[0].At("E8")->Number(), fractional ? 3.5 : 3);
    EXPECT_DOUBLE_EQ(details->sheets[0].At("H8")->Number(), fractional ? 4.5 : 4);
  }
  // The same without any ratio row at all.
  data::Recordset rs = state.sinavDb.OpenTable("sabit3");
  rs.MoveFirst();
  rs.Delete();
  // Fractions are still on from the last round of the loop, hence 3.5 and not 3.
  const auto details = Run(kDetails);
  EXPECT_DOUBLE_EQ(details->sheets[0].At("E8")->Number(), 3.5);
  // A missing ratio has a default, so it does not count as missing constants and raises no flag.
  EXPECT_EQ(state.constantsMissing, 0);
}

// Each missing-constants path: its message, then a workbook with the student columns only.
TEST_F(TheoryPracticalTest, MissingConstantsGiveTheirMessageAndNoCourseColumn) {
  struct Case {
    const char* name;
    bool otherExam;
    const char* message;
  };
  // The order of the cases matters, as nothing is cleared between them: the first needs sabit
  // without a row, and the second adds a row for exam 0002 only.
  const Case cases[] = {{"empty sabit", false, reports::kNoConstantsAtAllMessage},
                        {"no row of the exam", true, reports::kNoConstantsForExamMessage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherExam) apptest::AddFacultyExam(state, "0002");
    // The context is set by hand because ChooseExam would also store the constants whose absence
    // is tested.
    state.context.currentExamNo = kExam;
    state.context.courseCount = 0;
    // The tables are made in the first case and kept for the second, where creating them again
    // would meet tables that already exist.
    if (!state.sinavDb.HasTable(data::ResultTableName(kExam))) {
      CreateResults({{"101", "Ali", {{"der_KPS", V(1.0)}}, {{1, {V(3.0), V(1.0), V(2.75)}}}}});
      CreatePractical({{"101", {{1, V(4.0)}}}});
    }
    for (const char* button : {kDetails, kAllCourses}) {
      dialogs.messages.clear();
      const auto workbook = Run(button);
      ASSERT_TRUE(workbook) << button;
      ASSERT_EQ(dialogs.messages.size(), 1u) << button;
      EXPECT_EQ(dialogs.messages[0], c.message);
      const auto& s = workbook->sheets[0];
      EXPECT_EQ(Text(s, "H7"), "T.Puan");
      EXPECT_EQ(Text(s, "A9"), "1");
      EXPECT_EQ(Text(s, "C9"), "Ali");
      // Without a course the grand total stands where it would after slot 1 and sums that slot's
      // empty total column, which gives 0. Ali's stored course values and points appear nowhere.
      EXPECT_EQ(s.At("H9")->formula, "SUM(G9)");
      EXPECT_EQ(Text(s, "H9"), "0");
      for (int column = 5; column <= 7; ++column)
        for (int row = 7; row <= 10; ++row) EXPECT_EQ(s.At(row, column), nullptr) << button << CellName(row, column);
      EXPECT_EQ(Text(s, "B10"), std::string(button) == kAllCourses ? "Ortalamalar" : "<none>");
      EXPECT_TRUE(s.hiddenColumns.empty());
    }
    EXPECT_EQ(state.constantsMissing, 1);
  }
}

// ---- header rows

struct HeaderCase {
  const char* name;
  std::map<int, int> counts;
  std::vector<int> shown;
  int grandTotalColumn;
};

TEST_F(TheoryPracticalTest, HeaderRowsOfTheShownSlotsAndTheGrandTotalColumn) {
  const HeaderCase cases[] = {
      {"a gap", {{1, 20}, {2, 15}, {3, 0}, {4, 10}}, {1, 2, 4}, 17},
      {"only slot 30", {{30, 12}}, {30}, 95},
      {"none", {}, {}, 8},
      {"a negative count", {{1, -3}, {2, 1}}, {2}, 11},
      {"slots 8 and 25", {{8, 25}, {25, 4}}, {8, 25}, 80},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs tables and constants of its own, and the previous case has left its exam
    // behind.
    ClearExam();
    ChooseExam(c.counts);
    StudentsWithValues({}, {});
    CreatePractical({});
    const auto [details, list] = RunBoth();
    const auto& d = details.sheets[0];
    const auto& l = list.sheets[0];
    for (int k = 1; k <= 30; ++k) {
      const int t = Theory(k);
      const bool shown = std::find(c.shown.begin(), c.shown.end(), k) != c.shown.end();
      // A slot with no questions or a negative count has no header cells, but its columns stay
      // reserved. The grand total may stand in them: in the gap case column 17 is where slot 5
      // would begin, so that column is left out of the check.
      if (!shown) {
        for (int column = t; column < t + 3; ++column)
          if (column != c.grandTotalColumn)
            for (const auto* s : {&d, &l}) {
              EXPECT_EQ(s->At(7, column), nullptr) << CellName(7, column);
              EXPECT_EQ(s->At(8, column), nullptr) << CellName(8, column);
            }
        continue;
      }
      for (const auto* s : {&d, &l}) {
        EXPECT_EQ(s->At(7, t)->value, "Ders" + std::to_string(k));
        EXPECT_EQ(s->At(7, t + 1)->value, "PR");
        EXPECT_EQ(s->At(7, t + 2)->value, "T");
        EXPECT_EQ(s->At(8, t + 1), nullptr);
        EXPECT_EQ(s->At(8, t + 2), nullptr);
      }
      EXPECT_EQ(d.At(8, t)->numberFormat, "#0.00");
      // No ratio is set, so 50 % applies, and fractions are off: 15 questions give 7.5 and show as
      // 7.
      EXPECT_EQ(d.At(8, t)->Number(), std::floor(c.counts.at(k) / 2.0));
      EXPECT_EQ(l.At(8, t)->numberFormat, "#0");
      EXPECT_EQ(l.At(8, t)->Number(), c.counts.at(k));
    }
    for (const auto* s : {&d, &l}) {
      const xlsxtest::Cell* total = s->At(7, c.grandTotalColumn);
      ASSERT_NE(total, nullptr);
      EXPECT_EQ(total->value, "T.Puan");
      EXPECT_EQ(total->numberFormat, "General");
      EXPECT_EQ(s->At(8, c.grandTotalColumn), nullptr);
    }
  }
}

TEST_F(TheoryPracticalTest, AnEmptyCourseNameShowsAsOneBlank) {
  ChooseExam({{1, 10}, {2, 10}}, {{1, ""}, {2, "  Fizik "}});
  StudentsWithValues({}, {});
  CreatePractical({});
  const auto [details, list] = RunBoth();
  for (const auto* s : {&details.sheets[0], &list.sheets[0]}) {
    EXPECT_EQ(s->At("E7")->type, "s");
    EXPECT_EQ(s->At("E7")->value, " ");
    EXPECT_EQ(s->At("H7")->value, "  Fizik ");  // as held, not trimmed
  }
}

// ---- student rows

TEST_F(TheoryPracticalTest, TheTintMarksOnlyANumberBelowTheThreshold) {
  // Slot 1: threshold 10 (20 questions at 50 %); slot 2: 12.5 (25 at 50 %, fractions on);
  // slot 3: 0 (a ratio without value); slot 4: 4.2 (7 at 60 %).
  state.settings.fractionalThresholds = -1;
  ChooseExam({{1, 20}, {2, 25}, {3, 13}, {4, 7}});
  SetRatios(kExam, {{1, V(50.0)}, {2, V(50.0)}, {3, V()}, {4, V(60.0)}});
  struct Row {
    V values[4];
    bool tinted[4];
  };
  // Only a value strictly below its threshold is tinted. 4.2 is the delicate one: unlike 10 and
  // 12.5 it has no exact binary form, so equality holds only when value and threshold are compared
  // in the same precision. In slot 3 the threshold is 0, and -0.25 still counts as below.
  const Row rows[] = {
      {{V(10.0), V(12.5), V(0.0), V(4.2)}, {false, false, false, false}},  // equal to each threshold
      {{V(9.75), V(12.25), V(-0.25), V(4.1)}, {true, true, true, true}},    // just below
      {{V(), V(), V(), V()}, {false, false, false, false}},                // no value
      {{V(20.0), V(25.0), V(13.0), V(7.0)}, {false, false, false, false}},
  };
  std::vector<Student> students;
  for (size_t i = 0; i < std::size(rows); ++i) {
    Student s{std::to_string(101 + i), "S" + std::to_string(i), {{"der_KPS", V(static_cast<double>(i + 1))}}, {}};
    for (int k = 1; k <= 4; ++k) s.courses[k] = {V(1.0), V(1.0), rows[i].values[k - 1]};
    students.push_back(s);
  }
  CreateResults(students);
  CreatePractical({});
  const auto [details, list] = RunBoth();
  for (const auto* s : {&details.sheets[0], &list.sheets[0]}) {
    for (size_t i = 0; i < std::size(rows); ++i) {
      for (int k = 1; k <= 4; ++k) {
        const xlsxtest::Cell* cell = s->At(9 + static_cast<int>(i), Theory(k));
        ASSERT_NE(cell, nullptr);
        SCOPED_TRACE(cell->address);
        EXPECT_EQ(cell->fill, rows[i].tinted[k - 1] ? "F2DDDC" : "");
        EXPECT_EQ(cell->numberFormat, "#0.00");
        // A null still gets a cell with the number format but without a type, and it is not
        // tinted; read as 0 it would fall below the thresholds of slots 1, 2 and 4.
        EXPECT_EQ(cell->type, rows[i].values[k - 1].IsNull() ? "" : "n");
      }
    }
  }
}

TEST_F(TheoryPracticalTest, AFieldThatCannotBeReadLeavesAFormattedBlankWithoutTint) {
  ChooseExam({{1, 20}, {2, 20}});
  StudentsWithValues({1, 2}, {V(15.0)});
  CreatePractical({{"101", {{1, V(2.0)}, {2, V(3.0)}}}});
  // Renaming after the rows are stored makes slot 2's theory and practical fields impossible to
  // find, while slot 1 stays readable. The threshold is 10, so a field wrongly read as 0 would
  // show up as a tint.
  state.sinavDb.RenameField(data::ResultTableName(kExam), "E_MATN", "E_MATX");
  state.sinavDb.RenameField(data::PracticalTableName(kExam), "E_MATP", "E_MATX");
  const auto details = Run(kDetails);
  ASSERT_TRUE(details);
  const auto& s = details->sheets[0];
  EXPECT_EQ(s.At("E9")->value, "15");
  EXPECT_EQ(s.At("F9")->value, "2");
  for (const char* address : {"H9", "I9"}) {
    EXPECT_EQ(s.At(address)->type, "") << address;
    EXPECT_EQ(s.At(address)->numberFormat, "#0.00") << address;
    EXPECT_EQ(s.At(address)->fill, "") << address;
  }
  EXPECT_EQ(s.At("J9")->formula, "SUM(H9+I9)");
  EXPECT_EQ(s.At("J9")->value, "0");
}

TEST_F(TheoryPracticalTest, PracticalCellsOnlyForAStudentWithARecord) {
  ChooseExam({{1, 20}, {2, 20}, {8, 10}});
  // The students cover the ways a look-up can end: 101 has a record, 102 has none, the third has
  // no number to look up, and 103 has two records. Slots 3 to 7 form a gap between slots 2 and 8.
  CreateResults({
      {"101", "Ali", {{"der_KPS", V(1.0)}}, {{1, {V(), V(), V(11.0)}}, {2, {V(), V(), V(6.5)}}, {8, {V(), V(), V(3.0)}}}},
      {"102", "Berk", {{"der_KPS", V(2.0)}}, {{1, {V(), V(), V(8.0)}}, {2, {V(), V(), V(7.0)}}, {8, {V(), V(), V(2.5)}}}},
      {"", "Numarasız", {{"der_KPS", V(3.0)}}, {{1, {V(), V(), V(1.0)}}}},  // no number
      {"103", "Cem", {{"der_KPS", V(4.0)}}, {{1, {V(), V(), V(2.0)}}}},
  });
  // 103's row is the second of two with its number: the first in index order is taken.
  CreatePractical({{"101", {{1, V(20.0)}, {8, V(4.5)}}}, {"103", {{1, V(7.0)}}}, {"103", {{1, V(9.0)}}}, {"", {{1, V(50.0)}}}});
  const auto details = Run(kDetails);
  ASSERT_TRUE(details);
  const auto& s = details->sheets[0];
  // Ali: points of slot 1 and 8; slot 2's field holds no value: a formatted blank.
  EXPECT_EQ(Text(s, "F9"), "20");
  EXPECT_EQ(s.At("F9")->numberFormat, "#0.00");
  EXPECT_EQ(s.At("I9")->type, "");
  EXPECT_EQ(s.At("I9")->numberFormat, "#0.00");
  EXPECT_EQ(Text(s, "AA9"), "4.5");
  // The slot total is a formula over the theory and practical cells, here 11 + 20 = 31. For Berk
  // the same sum runs over a cell that does not exist, which counts as 0.
  EXPECT_EQ(s.At("G9")->formula, "SUM(E9+F9)");
  EXPECT_EQ(Text(s, "G9"), "31");
  EXPECT_EQ(s.At("AB9")->formula, "SUM(Z9+AA9)");
  // Berk, after Ali, has no record: no practical cell at all, each total the course value.
  for (const char* address : {"F10", "I10", "AA10"}) EXPECT_EQ(s.At(address), nullptr) << address;
  EXPECT_EQ(Text(s, "G10"), "8");
  EXPECT_EQ(Text(s, "AB10"), "2.5");
  EXPECT_EQ(s.At("AB10")->numberFormat, "#0.00");
  // An empty number finds nothing, not even the row with an empty number.
  EXPECT_EQ(s.At("F11"), nullptr);
  EXPECT_EQ(Text(s, "F12"), "7");
  // The grand total: the totals of slots 1 to 8, the gap included, in the General format.
  const xlsxtest::Cell* grand = s.At("AC9");
  EXPECT_EQ(grand->formula, "SUM(G9+J9+M9+P9+S9+V9+Y9+AB9)");
  // Slots 3 to 7 are named in the formula but add nothing, so the sum is 31 + 6.5 + 7.5 = 45.
  EXPECT_EQ(grand->Number(), 11 + 20 + 6.5 + 3 + 4.5);
  EXPECT_EQ(grand->numberFormat, "General");
  EXPECT_EQ(Text(s, "AC10"), "17.5");
}

TEST_F(TheoryPracticalTest, TheGrandTotalNamesTheTotalColumnsUpToTheLastShownSlot) {
  struct Case {
    const char* name;
    std::map<int, int> counts;
    const char* column;
    std::string formula;
  };
  std::string all = "SUM(";
  // Builds the expected formula for 30 slots from the total columns, G for slot 1 up to CP for
  // slot 30, all on row 9.
  for (int k = 1; k <= 30; ++k) all += ColumnLetters(Theory(k) + 2) + "9" + (k < 30 ? "+" : ")");
  std::map<int, int> every;
  for (int k = 1; k <= 30; ++k) every[k] = 5;
  const Case cases[] = {
      {"none", {}, "H", "SUM(G9)"},
      {"slot 1", {{1, 5}}, "H", "SUM(G9)"},
      {"slot 2", {{2, 5}}, "K", "SUM(G9+J9)"},
      {"1 and 3", {{1, 5}, {3, 5}}, "N", "SUM(G9+J9+M9)"},
      {"all 30", every, "CQ", all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearExam();
    ChooseExam(c.counts);
    std::vector<int> slots;
    for (const auto& [slot, count] : c.counts) slots.push_back(slot);
    StudentsWithValues(slots, {V(1.5), V(2.0)});
    // Only the second student has points, and they lie in slots 1 and 30 whether or not the case's
    // exam uses those slots.
    CreatePractical({{"102", {{1, V(1.0)}, {30, V(2.0)}}}});
    const auto details = Run(kDetails);
    ASSERT_TRUE(details);
    const auto& s = details->sheets[0];
    const xlsxtest::Cell* grand = s.At(std::string(c.column) + "9");
    ASSERT_NE(grand, nullptr);
    EXPECT_EQ(grand->formula, c.formula);
    EXPECT_EQ(grand->numberFormat, "General");
    // The first student has 1.5 in each slot and no points: 3 for two slots, 45 for all 30, and 0
    // when there is no slot.
    EXPECT_DOUBLE_EQ(grand->Number(), 1.5 * static_cast<double>(slots.size()));
    // Two-digit rows are written without blanks, and practical points count in.
    const xlsxtest::Cell* second = s.At(std::string(c.column) + "10");
    // Points count only where the exam has the slot. With all 30 slots the second student gets 2 *
    // 30 + 1 + 2 = 63, but with slot 2 alone just 2.
    const double points = (c.counts.count(1) ? 1.0 : 0.0) + (c.counts.count(30) ? 2.0 : 0.0);
    EXPECT_DOUBLE_EQ(second->Number(), 2.0 * static_cast<double>(slots.size()) + points);
    // Nothing right of the grand total.
    for (const auto& [place, cell] : s.cells) EXPECT_LE(place.second, reports::ColumnNumber(c.column)) << cell.address;
  }
}

// ---- averages and hiding

TEST_F(TheoryPracticalTest, TheAveragesRowAndTheHiddenColumnsOfCoursesWithoutPoints) {
  // Slot 1: one student of three has points; slot 2: none; slot 3: points that sum to 0
  // still hide; slot 5 follows the gap and is past courseCount 3.
  ChooseExam({{1, 20}, {2, 20}, {3, 20}, {5, 20}});
  StudentsWithValues({1, 2, 3, 5}, {V(10.0), V(5.0), V(0.0)});
  CreatePractical({{"101", {{1, V(15.0)}, {3, V(-2.0)}}}, {"102", {{3, V(2.0)}}}});
  const auto workbook = Run(kAllCourses);
  ASSERT_TRUE(workbook);
  const auto& s = workbook->sheets[0];
  EXPECT_EQ(Text(s, "B12"), "Ortalamalar");
  for (int c = 5; c <= 13; ++c) {
    const xlsxtest::Cell* mean = s.At(12, c);
    ASSERT_NE(mean, nullptr) << c;
    // The sum is divided by the number of students, so one without points counts as 0: F12 is 15 /
    // 3 = 5 although a single student has points.
    EXPECT_EQ(mean->formula, "SUM(" + ColumnLetters(c) + "9:" + ColumnLetters(c) + "11)/3");
    EXPECT_EQ(mean->numberFormat, "0.00");
  }
  EXPECT_EQ(s.At(12, 14), nullptr);
  EXPECT_EQ(s.At("T12"), nullptr) << "slot 5 has no average";
  EXPECT_EQ(s.At("Q12"), nullptr);
  EXPECT_EQ(s.At("N12"), nullptr) << "the grand total has no average";
  EXPECT_DOUBLE_EQ(s.At("E12")->Number(), 5);
  EXPECT_DOUBLE_EQ(s.At("F12")->Number(), 5);
  // For slots 2 and 3 the practical and total columns are hidden, I, J, L and M, while their
  // theory columns stay visible. Slot 3's -2 and 2 cancel out, so what decides is the sum, not
  // whether a record exists. Slot 5 has no points either but lies past courseCount and is left
  // alone.
  EXPECT_EQ(s.hiddenColumns, (std::set<int>{9, 10, 12, 13}));
  // Hidden columns keep their cells and headers.
  EXPECT_EQ(Text(s, "I7"), "PR");
  EXPECT_EQ(s.At("J9")->formula, "SUM(H9+I9)");
  EXPECT_EQ(Text(s, "L9"), "-2");
}

TEST_F(TheoryPracticalTest, OneStudentsAverageIsTheirValue) {
  ChooseExam({{1, 20}});
  StudentsWithValues({1}, {V(12.5)});
  CreatePractical({{"101", {{1, V(3.0)}}}});
  const auto workbook = Run(kAllCourses);
  const auto& s = workbook->sheets[0];
  // With one student the range is a single cell and the divisor 1, so each average repeats the row
  // above: 12.5, and 12.5 + 3 = 15.5 in the total.
  EXPECT_EQ(s.At("E10")->formula, "SUM(E9:E9)/1");
  EXPECT_EQ(Text(s, "E10"), "12.5");
  EXPECT_EQ(Text(s, "G10"), "15.5");
  EXPECT_TRUE(s.hiddenColumns.empty());
  EXPECT_EQ(s.At("H10"), nullptr);
}

TEST_F(TheoryPracticalTest, WithoutStudentsTheLabelAloneAndThePracticalColumnsHidden) {
  ChooseExam({{1, 20}, {2, 10}, {4, 5}});
  StudentsWithValues({}, {});
  // The record belongs to a number that is not among the students, so its points do not keep slot
  // 1's practical and total columns visible.
  CreatePractical({{"101", {{1, V(3.0)}}}});
  const auto [details, list] = RunBoth();
  const auto& s = list.sheets[0];
  EXPECT_EQ(Text(s, "B9"), "Ortalamalar");
  // No formula may follow the label, as it would divide by a count of 0. Twenty columns reach past
  // the grand total, which stands in column 17.
  for (int c = 1; c <= 20; ++c) {
    if (c != 2) {
      EXPECT_EQ(s.At(9, c), nullptr) << c;
    }
  }
  EXPECT_EQ(s.hiddenColumns, (std::set<int>{6, 7, 9, 10}));  // slots 1 and 2, courseCount 2
  const auto& d = details.sheets[0];
  // The averages row and the hiding belong to the all-courses list; the course details have
  // neither, even without a student.
  EXPECT_EQ(d.At("B9"), nullptr);
  EXPECT_TRUE(d.hiddenColumns.empty());
}

TEST_F(TheoryPracticalTest, TheCourseDetailsEndAfterTheLastStudent) {
  ChooseExam({{1, 20}});
  StudentsWithValues({1}, {V(1.0), V(2.0)});
  CreatePractical({});
  const auto details = Run(kDetails);
  const auto& s = details->sheets[0];
  EXPECT_EQ(s.At("B11"), nullptr);
  for (const auto& [place, cell] : s.cells) EXPECT_LE(place.first, 10) << cell.address;
  // No student has points here, which in the all-courses list would hide slot 1's practical and
  // total columns.
  EXPECT_TRUE(s.hiddenColumns.empty());
}

// ---- stops, orders, masking

TEST_F(TheoryPracticalTest, StopsSayWhyAndWriteNothing) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* message;
    // Used by the cases that do not name a sort. The last case passes a text that matches no
    // index, so the index name it has put into the state stays in use.
    const char* sort = "Numara";
  };
  const Case cases[] = {
      {"no exam", [&] { state.context.currentExamNo.clear(); }, reports::kNoExamChosenMessage},
      {"no results table", [&] { ChooseExam({{1, 10}}); CreatePractical({}); }, reports::kNotEvaluatedMessage},
      {"no practical table", [&] { ChooseExam({{1, 10}}); StudentsWithValues({1}, {V(1.0)}); },
       reports::kNotEvaluatedMessage},
      {"no such sort index", [&] {
         ChooseExam({{1, 10}});
         StudentsWithValues({1}, {V(1.0)});
         CreatePractical({});
         state.sortIndexName = "Yok";  // kept by a sort text that names no index
       }, reports::kNotEvaluatedMessage, "Sınıf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing comes before prepare, so each case starts without exam tables and adds only what it
    // needs to reach its own stop.
    ClearExam();
    c.prepare();
    const std::string before = TablesRead();
    for (const char* button : {kDetails, kAllCourses}) {
      dialogs.messages.clear();
      EXPECT_FALSE(Run(button, c.sort)) << button;
      // Comparing the whole list proves that there is exactly one message, not merely that the
      // expected one is among them.
      EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message}) << button;
    }
    EXPECT_EQ(TablesRead(), before);
  }
}

TEST_F(TheoryPracticalTest, TheThreeOrdersAndTheMasking) {
  ChooseExam({{1, 10}});
  CreateResults({
      {"2024300", "Cem", {{"der_KPS", V(1.0)}}, {{1, {V(), V(), V(3.0)}}}},
      {"2024100", "Ayşe", {{"der_KPS", V(3.0)}}, {{1, {V(), V(), V(1.0)}}}},
      {"2024200", "Çağla", {{"der_KPS", V(2.0)}}, {{1, {V(), V(), V(2.0)}}}},
  });
  CreatePractical({{"2024100", {{1, V(5.0)}}}});
  struct Case {
    const char* sort;
    bool mask;
    std::vector<std::string> numbers, names;
  };
  // By name Cem comes before Çağla, because Ç is a letter of its own after C; treating it as C
  // would put Çağla first. Masked, the three numbers all become 202***00, so only the names still
  // show that the order follows the unmasked number.
  const Case cases[] = {
      {"Numara", false, {"2024100", "2024200", "2024300"}, {"Ayşe", "Çağla", "Cem"}},
      {"Adı Soyadı", false, {"2024100", "2024300", "2024200"}, {"Ayşe", "Cem", "Çağla"}},
      {"Toplam Puan", false, {"2024300", "2024200", "2024100"}, {"Cem", "Çağla", "Ayşe"}},
      {"Numara", true, {"202***00", "202***00", "202***00"}, {"Ayşe", "Çağla", "Cem"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sort) + (c.mask ? " masked" : ""));
    state.settings.maskStudentNumbers = c.mask ? -1 : 0;
    const auto [details, list] = RunBoth(c.sort);
    for (const auto* s : {&details.sheets[0], &list.sheets[0]}) {
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(*s, "A" + std::to_string(9 + i)), std::to_string(i + 1));
        EXPECT_EQ(Text(*s, "B" + std::to_string(9 + i)), c.numbers[i]);
        EXPECT_EQ(Text(*s, "C" + std::to_string(9 + i)), c.names[i]);
      }
      // The look-up uses the number as stored: Ayşe's points are found with masking on.
      const int ayse = static_cast<int>(std::find(c.names.begin(), c.names.end(), "Ayşe") - c.names.begin());
      EXPECT_EQ(Text(*s, "F" + std::to_string(9 + ayse)), "5");
    }
  }
}

}  // namespace
