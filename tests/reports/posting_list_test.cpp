// The posting list read back: totals with practical points, "Girmedi", the courses below their
// thresholds, the orders, masking, the constants messages and the field names by slot.
#include "report_fixture.h"
#include "reports/course_fields.h"

namespace {

using V = data::Value;

// Slots 1, 3, 5, 10, 20 and 30 flagged, 2 not; slot 5 without questions. Ratio 50 throughout:
// thresholds 7 (7.5 with fractions), 6, 5, 5, 3.
class PostingListTest : public ReportTest {
 protected:
  void SetUp() override {
    ChooseExam({{1, 15}, {2, 10}, {3, 12}, {10, 10}, {20, 10}, {30, 6}},
               {{1, "Anatomi"}, {2, "Fizyoloji"}, {3, "Biyokimya"}, {10, "Histoloji"}, {20, "Genetik"}, {30, "Etik"}});
    SetFlags({{1, 1}, {3, 1}, {5, 1}, {10, 1}, {20, 1}, {30, 1}});
    CreateResults({
        // 7 of 15 equals the threshold 7; 0 in the unflagged slot 2; 5 of 12 is below 6.
        {"101", "Zeki", {{"E_KPPUAN", V(62.25)}, {"tt", V(0.0)}, {"der_KPS", V(1.0)}},
         {{1, {V(7.0), V(1.0), V(6.0)}}, {2, {V(0.0), V(9.0), V(0.0)}}, {3, {V(5.0), V(0.0), V(5.0)}}, {10, {V(9.0), V(0.0), V(9.0)}},
          {20, {V(9.0), V(0.0), V(9.0)}}, {30, {V(5.0), V(0.0), V(5.0)}}}},
        // No practical row, right after a student with points; below in slots 1, 10, 20 and 30.
        {"102", "Berk", {{"E_KPPUAN", V(40.5)}, {"der_KPS", V(2.0)}},
         {{1, {V(6.0), V(2.0), V(5.0)}}, {3, {V(6.0), V(0.0), V(6.0)}}, {5, {V(0.0), V(0.0), V(0.0)}}, {10, {V(4.0), V(1.0), V(3.0)}},
          {20, {V(4.0), V(0.0), V(4.0)}}, {30, {V(2.0), V(0.0), V(2.0)}}}},
        // A roster student without a sheet, with practical points all the same.
        {"103", "Cem", {{"tt", V(1.0)}, {"der_KPS", V(4.0)}}, {}},
        // Below only in slot 30; practical points stored as 0 and one empty slot.
        {"104", "Ayla", {{"E_KPPUAN", V(80.0)}, {"der_KPS", V(3.0)}},
         {{1, {V(10.0), V(0.0), V(10.0)}}, {3, {V(12.0), V(0.0), V(12.0)}}, {10, {V(5.0), V(0.0), V(5.0)}},
          {20, {V(5.0), V(0.0), V(5.0)}}, {30, {V(1.0), V(0.0), V(1.0)}}}},
    });
    // Points in a slot without questions (7) and in an unflagged one (2) count as well.
    CreatePractical({{"101", {{1, V(10.0)}, {2, V(2.0)}, {7, V(5.5)}}}, {"103", {{1, V(20.0)}}}, {"104", {{1, V(0.0)}}}});
  }
};

TEST_F(PostingListTest, Golden) {
  const auto workbook = Run("Command27");
  ASSERT_TRUE(workbook);
  EXPECT_TRUE(dialogs.messages.empty());
  ExpectGolden(*workbook, "posting_list");
}

struct RowCase {
  int row;
  const char* name;
  const char* total;
  const char* below;  // "<none>": no cell
};

TEST_F(PostingListTest, TotalsAndTheCoursesBelowThreshold) {
  const auto workbook = Run("Command27");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->Sheet("Sayfa 1");
  EXPECT_EQ(Text(s, "C3"), "Rapor Adı");
  EXPECT_EQ(Text(s, "D4"), "27.12.2026");
  EXPECT_EQ(Text(s, "E8"), "Baraj Altı olan Dersler");
  EXPECT_NEAR(s.widths.at(5), 40.29, 0.01);
  const RowCase rows[] = {
      {9, "Zeki", "79.75", "Biyokimya"},
      {10, "Berk", "40.5", "Anatomi, Histoloji, Genetik, Etik"},
      {11, "Ayla", "80", "Etik"},
      {12, "Cem", "0", "Girmedi"},
  };
  for (const RowCase& c : rows) {
    const std::string r = std::to_string(c.row);
    EXPECT_EQ(Text(s, "A" + r), std::to_string(c.row - 8));
    EXPECT_EQ(Text(s, "C" + r), c.name);
    EXPECT_EQ(Text(s, "D" + r), c.total) << c.name;
    EXPECT_EQ(s.At("D" + r)->numberFormat, "0.00") << c.name;
    EXPECT_EQ(Text(s, "E" + r), c.below) << c.name;
  }
  EXPECT_EQ(s.At(13, 1), nullptr);
}

TEST_F(PostingListTest, FractionalThresholdsListAnEqualWholeCount) {
  // 7 correct of 15 is below 7.5.
  state.settings.fractionalThresholds = -1;
  const auto workbook = Run("Command27");
  EXPECT_EQ(Text(workbook->sheets[0], "E9"), "Anatomi, Biyokimya");
}

TEST_F(PostingListTest, TheThreeOrdersAndMasking) {
  const std::pair<const char*, std::vector<std::string>> orders[] = {
      {"Toplam Puan", {"101", "102", "104", "103"}},
      {"Numara", {"101", "102", "103", "104"}},
      {"Adı Soyadı", {"104", "102", "103", "101"}},
  };
  for (const auto& [sort, numbers] : orders) {
    const auto workbook = Run("Command27", sort);
    ASSERT_TRUE(workbook);
    EXPECT_EQ(ColumnTexts(workbook->sheets[0], "B", 9, 4), numbers) << sort;
  }
  state.settings.maskStudentNumbers = -1;
  const auto workbook = Run("Command27", "Numara");
  EXPECT_EQ(Text(workbook->sheets[0], "B9"), "101***01");
  EXPECT_EQ(Text(workbook->sheets[0], "E9"), "Biyokimya");
}

TEST_F(PostingListTest, WithoutFlagsNoCourseIsListed) {
  state.sinavDb.DeleteAllRows("sabit2");
  const auto workbook = Run("Command27");
  ASSERT_TRUE(workbook);
  for (int r = 9; r <= 11; ++r) EXPECT_EQ(Text(workbook->sheets[0], "E" + std::to_string(r)), "<none>") << r;
  EXPECT_EQ(Text(workbook->sheets[0], "E12"), "Girmedi");
}

TEST_F(PostingListTest, AfterEitherConstantsMessageTheWholeListWithoutThresholds) {
  // Rows, but none for the exam; then no row at all.
  data::Recordset sabit = state.sinavDb.OpenTable("sabit");
  sabit.MoveFirst();
  sabit.Edit();
  sabit.SetField("s_no", V("0009"));
  sabit.Update();
  for (const char* message : {reports::kNoConstantsForExamMessage, reports::kNoConstantsAtAllMessage}) {
    dialogs.messages.clear();
    const auto workbook = Run("Command27");
    ASSERT_TRUE(workbook) << message;
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{message});
    const auto& s = workbook->sheets[0];
    EXPECT_EQ(Text(s, "D9"), "79.75");
    EXPECT_EQ(Text(s, "E9"), "<none>");
    EXPECT_EQ(Text(s, "E10"), "<none>");
    EXPECT_EQ(Text(s, "E12"), "Girmedi");
    sabit.MoveFirst();
    if (!sabit.Eof()) sabit.Delete();
  }
}

TEST_F(PostingListTest, AFlagOnASlotWithoutQuestionsNeverLists) {
  // Berk has 0 correct in slot 5, flagged and with a threshold of 0 questions; give it questions
  // in sabit only: the context still says none.
  data::Recordset sabit = state.sinavDb.OpenTable("sabit");
  sabit.MoveFirst();
  sabit.Edit();
  sabit.SetField("Munit5ss", V(10));
  sabit.Update();
  const auto workbook = Run("Command27");
  EXPECT_EQ(Text(workbook->sheets[0], "E10"), "Anatomi, Histoloji, Genetik, Etik");
}

TEST_F(ReportTest, APostingListWithoutRowsHasItsHeadings) {
  ChooseExam({{1, 10}});
  CreateResults({});
  CreatePractical({});
  const auto workbook = Run("Command27");
  ASSERT_TRUE(workbook);
  const auto& s = workbook->sheets[0];
  EXPECT_EQ(Text(s, "D8"), "Top.Puan");
  EXPECT_EQ(s.cells.rbegin()->second.address, "E8");
}

// The correct counts are read by name; the names stand where the results table keeps them.
TEST_F(ReportTest, SlotFieldNamesStandAtTheirPositions) {
  CreateResults({});
  CreatePractical({});
  data::Recordset results = state.sinavDb.OpenTable(data::ResultTableName(kExam));
  data::Recordset practical = state.sinavDb.OpenTable(data::PracticalTableName(kExam));
  const std::tuple<int, int, const char*> cases[] = {{1, 16, "E_TURD"}, {12, 49, "E_OLCD"}, {13, 60, "E_d13D"}, {30, 111, "E_d30D"}};
  for (const auto& [slot, position, name] : cases) {
    EXPECT_EQ(reports::CourseSlotField(slot, 'D'), name);
    EXPECT_EQ(results.FieldName(position), name) << slot;
    EXPECT_EQ(results.FieldName(position + 1), reports::CourseSlotField(slot, 'Y')) << slot;
    EXPECT_EQ(results.FieldName(position + 2), reports::CourseSlotField(slot, 'N')) << slot;
    EXPECT_EQ(practical.FieldName(slot + 1), reports::CourseSlotField(slot, 'P')) << slot;
  }
}

}  // namespace
