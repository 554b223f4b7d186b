/*
 * Drives the constants editor's save against the fixture's exam database and reads the stored rows
 * back. A typical test seeds rows, calls Show to load the boxes, writes texts as a user would,
 * calls Save, and compares fields through Row. Save gives std::nullopt when nothing was refused,
 * so the tests assert that before they look at any table. Show has to come before the writes,
 * because loading replaces whatever the boxes held. The last tests also check the exam context
 * that is refreshed from the stored values.
 */
#include <cmath>

#include "app/exam_context.h"
#include "data/date_serial.h"
#include "data/exam_tables.h"
#include "save_test_support.h"

namespace {

using namespace constants;
using data::Value;
using savetest::EditorTest;

class ConstantsSaveTest : public EditorTest {};

// Empty boxes do not all store the same thing: counts, coefficients and the penalty become zero,
// names and the description become one blank, and date and institution stay without a value.
TEST_F(ConstantsSaveTest, EmptyEditorStoresDefaults) {
  Show();
  ASSERT_EQ(Save(), std::nullopt);
  savetest::Fields row = Row("sabit");
  EXPECT_EQ(row["s_no"], Value("0001"));
  EXPECT_EQ(row["Munit1"], Value(" "));
  EXPECT_EQ(row["Munit30"], Value(" "));
  EXPECT_EQ(row["Munit1ss"], Value(0));
  EXPECT_EQ(row["Munit30ks"], Value(0.0));
  EXPECT_EQ(row["Aciklama"], Value(" "));
  EXPECT_EQ(row["b"], Value(0));
  EXPECT_EQ(row["Ayri"], Value("0"));
  EXPECT_EQ(row["dy"], Value(0));
  EXPECT_TRUE(row["tarih"].IsNull());
  EXPECT_TRUE(row["der_adi"].IsNull());
  // The boxes were filled as the save says.
  EXPECT_EQ(boxes->Text(BoxArray::TxtFields, 0), "0");
  EXPECT_EQ(boxes->Text(BoxArray::Text1, 0), " ");
  // 30 Sorular rows, one sabit2 and one sabit3 row, the empty practical-points table.
  EXPECT_EQ(state.sinavDb.OpenTable("Sorular").RecordCount(), 30);
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "sabit2", "0001"), 1);
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "sabit3", "0001"), 1);
  // The table name ends in the exam number, so the practical points of one exam are kept apart
  // from those of another.
  EXPECT_TRUE(state.sinavDb.HasTable("poss0001"));
  EXPECT_EQ(state.sinavDb.OpenTable("poss0001").RecordCount(), 0);
  EXPECT_TRUE(Row("sabit3")["or1"].IsNull());  // an empty ratio box stores no value
  EXPECT_TRUE(Row("sabit2")["pra1"].IsNull());
}

// Each case names a box, the typed text, and the table and field where the value must arrive. All
// texts are written before a single save, so a new case must use a box of its own.
TEST_F(ConstantsSaveTest, BoxTextsAgainstStoredFields) {
  Show();
  // Case keeps only a const char*, so this string has to outlive the table below.
  static const std::string kLongName(30, 'N');
  struct Case {
    BoxArray array;
    int index;
    const char* text;
    const char* table;
    const char* field;
    Value stored;
  };
  // The comma is the decimal sign and the point only groups thousands: "1,5" is 1.5, "1.5" is 15
  // and "1.234,5" is 1234.5. A count keeps its leading digits, so "7x" is 7, and blanks give 0.
  const Case cases[] = {
      {BoxArray::Text4, CoefficientBox(1), "1,5", "sabit", "Munit1ks", Value(1.5)},
      {BoxArray::Text4, CoefficientBox(2), "1.5", "sabit", "Munit2ks", Value(15.0)},
      {BoxArray::Text4, CoefficientBox(3), "2", "sabit", "Munit3ks", Value(2.0)},
      {BoxArray::Text4, CoefficientBox(4), "", "sabit", "Munit4ks", Value(0.0)},
      {BoxArray::Text4, CoefficientBox(5), "1.234,5", "sabit", "Munit5ks", Value(1234.5)},
      {BoxArray::TxtFields, CountBox(1), "12", "sabit", "Munit1ss", Value(12)},
      {BoxArray::TxtFields, CountBox(2), "   ", "sabit", "Munit2ss", Value(0)},
      {BoxArray::TxtFields, CountBox(16), "7x", "sabit", "Munit16ss", Value(7)},
      {BoxArray::Text1, 0, "Anatomi", "sabit", "Munit1", Value("Anatomi")},
      {BoxArray::Text1, 29, kLongName.c_str(), "sabit", "Munit30", Value(kLongName)},
      {BoxArray::TxtFields1, kDescriptionBox, "  Final", "sabit", "Aciklama", Value("  Final")},
      {BoxArray::TxtFields1, kInstitutionBox, "Ege Üniversitesi", "sabit", "der_adi", Value("Ege Üniversitesi")},
      {BoxArray::TxtFields1, kDateBox, "09.03.2026", "sabit", "tarih", Value(data::DateValue{data::DateSerial(2026, 3, 9)})},
      {BoxArray::TxtFields1, kPenaltyBox, "4", "sabit", "dy", Value(4)},
      {BoxArray::Text4, PracticalBox(1), "20", "sabit2", "pra1", Value(20.0)},
      {BoxArray::Text4, PracticalBox(2), "12,5", "sabit2", "pra2", Value(12.5)},
      {BoxArray::Text5, 0, "62,5", "sabit3", "or1", Value(62.5)},
      {BoxArray::Text5, 1, "70", "sabit3", "or2", Value(70.0)},
  };
  for (const Case& c : cases) Write(c.array, c.index, c.text);
  // The check marks are written after the loop because the penalty text "4" clears a ticked
  // Check1, and the Check3 marks go with it. Written earlier, they could be lost.
  boxes->WriteCheck2(kTicked);
  boxes->WriteCheck3(0, kTicked);
  boxes->WriteCheck3(1, kGreyed);
  boxes->WriteCheck3(2, kClear);
  // Column 0 holds the question set's own number, so columns 1 to 4 are stored in fields B to E.
  // "2a" is stored as 2 in E and "x" as 0 in C.
  Write(BoxArray::Text3, BookletBox(1, 1), "3");
  Write(BoxArray::Text3, BookletBox(1, 4), "2a");
  Write(BoxArray::Text3, BookletBox(1, 2), "x");
  ASSERT_EQ(Save(), std::nullopt);
  for (const Case& c : cases) EXPECT_EQ(Row(c.table)[c.field], c.stored) << c.field;
  EXPECT_EQ(Row("sabit")["Ayri"], Value("1"));
  EXPECT_EQ(Row("sabit")["b"], Value(0));  // the penalty cleared "Baraj Olsun"
  // The three check states are stored as numbers: clear is 0, ticked is 1 and greyed is 2.
  savetest::Fields flags = Row("sabit2");
  EXPECT_EQ(flags["bar1"], Value(1.0));
  EXPECT_EQ(flags["bar2"], Value(2.0));
  EXPECT_EQ(flags["bar3"], Value(0.0));
  data::Recordset order = state.sinavDb.OpenTable("Sorular");
  // This index is searched by exam number first and by A second, so the seek values must be given
  // in that order.
  order.SetIndex("A");
  order.Seek({Value("0001"), Value(1)});
  ASSERT_FALSE(order.NoMatch());
  EXPECT_EQ(order.Field("B"), Value(3));
  EXPECT_EQ(order.Field("C"), Value(0));
  EXPECT_EQ(order.Field("E"), Value(2));
  // Nothing was typed in row 30, yet it is stored with its own number and zeros.
  order.Seek({Value("0001"), Value(30)});
  EXPECT_EQ(order.Field("A"), Value(30));
  EXPECT_EQ(order.Field("B"), Value(0));

  // What was stored comes back at the next showing.
  Show();
  // Numbers return in Turkish form, so the stored 62.5 is shown as "62,5", and the greyed state 2
  // is not flattened to ticked.
  EXPECT_EQ(boxes->Text(BoxArray::Text4, CoefficientBox(1)), "1,5");
  EXPECT_EQ(boxes->Text(BoxArray::Text5, 0), "62,5");
  EXPECT_EQ(boxes->Check3(1), kGreyed);
  EXPECT_EQ(boxes->Text(BoxArray::Text3, BookletBox(1, 1)), "3");
  EXPECT_EQ(boxes->Text(BoxArray::TxtFields1, kDateBox), "09.03.2026");
}

// Emptying one of these boxes must overwrite the old value with Null, not leave it in the row. An
// emptied coefficient differs: it is stored as 0.
TEST_F(ConstantsSaveTest, EmptyPracticalRatioDateAndInstitutionClearTheStoredValue) {
  AddRowWith("sabit", {{"s_no", "0001"}, {"tarih", Value(data::DateValue{40000})}, {"der_adi", "Eski"}});
  AddRowWith("sabit2", {{"s_no", "0001"}, {"pra1", 30}});
  Show();
  Write(BoxArray::Text4, PracticalBox(1), "");
  Write(BoxArray::TxtFields1, kDateBox, "");
  Write(BoxArray::TxtFields1, kInstitutionBox, "");
  ASSERT_EQ(Save(), std::nullopt);
  savetest::Fields row = Row("sabit");
  EXPECT_TRUE(row["tarih"].IsNull());
  EXPECT_TRUE(row["der_adi"].IsNull());
  EXPECT_TRUE(Row("sabit2")["pra1"].IsNull());
}

// The exam starts with only rows 2 and 3 of its 30. The first save has to add the others without
// doubling these two, the second has to update all 30 in place, and the row of exam 0002 must
// survive both.
TEST_F(ConstantsSaveTest, SorularRowsOfOtherExamsAndPartialRowsOfThisOne) {
  AddRowWith("sabit", {{"s_no", "0001"}});
  AddRowWith("Sorular", {{"S_No", "0002"}, {"A", 1}, {"B", 9}});
  AddRowWith("Sorular", {{"S_No", "0001"}, {"A", 2}, {"B", 8}});
  AddRowWith("Sorular", {{"S_No", "0001"}, {"A", 3}, {"B", 7}});
  Show();
  ASSERT_EQ(Save(), std::nullopt);
  // The second Show brings the stored order back into the boxes, so the next save changes only the
  // cell that is edited here.
  Show();
  Write(BoxArray::Text3, BookletBox(2, 1), "5");
  ASSERT_EQ(Save(), std::nullopt);
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "Sorular", "0001"), 30);
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "Sorular", "0002"), 1);
  // The third argument names the key field, which is spelled S_No in this table.
  savetest::Fields other = Row("Sorular", "0002", "S_No");
  EXPECT_EQ(other["B"], Value(9));
  data::Recordset order = state.sinavDb.OpenTable("Sorular");
  order.SetIndex("A");
  order.Seek({Value("0001"), Value(2)});
  EXPECT_EQ(order.Field("B"), Value(5));
  order.Seek({Value("0001"), Value(3)});
  EXPECT_EQ(order.Field("B"), Value(7));  // loaded and stored again
  // One sabit2 and sabit3 row per exam after two saves.
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "sabit2", "0001"), 1);
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "sabit3", "0001"), 1);
}

// Show has already added the sabit row, so the test removes it behind the editor's back. The save
// must not rely on the row still being there.
TEST_F(ConstantsSaveTest, MissingSabitRowIsAddedAndStoredInto) {
  Show();
  state.sinavDb.OpenTable("sabit").MoveFirst();
  {
    // The inner scope ends this recordset before the save opens the table again. The row added by
    // Show is the only one, so the first row is the right one to delete.
    data::Recordset rs = state.sinavDb.OpenTable("sabit");
    rs.MoveFirst();
    rs.Delete();
  }
  Write(BoxArray::Text1, 0, "Anatomi");
  ASSERT_EQ(Save(), std::nullopt);
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "sabit", "0001"), 1);
  EXPECT_EQ(Row("sabit")["Munit1"], Value("Anatomi"));
}

// The save may create the practical table only when it is absent. Creating it anew would lose the
// points already entered, which the one row here stands for.
TEST_F(ConstantsSaveTest, ExistingPracticalTableKeepsItsRows) {
  data::CreatePracticalTable(state.sinavDb, "poss0001");
  {
    data::Recordset rs = state.sinavDb.OpenTable("poss0001");
    rs.AddNew();
    rs.SetField("E_Grno", Value("123"));
    rs.Update();
  }
  Show();
  ASSERT_EQ(Save(), std::nullopt);
  EXPECT_EQ(state.sinavDb.OpenTable("poss0001").RecordCount(), 1);
}

// The save must leave the context as if the exam had been chosen again, so that other windows work
// with the new values at once.
TEST_F(ConstantsSaveTest, ContextAfterTheSave) {
  state.settings.institutionName = "Ayarlardaki Kurum";
  Show();
  const char* counts[] = {"12", "8", "0", "10"};
  for (int k = 1; k <= 4; ++k) Write(BoxArray::TxtFields, CountBox(k), counts[k - 1]);
  Write(BoxArray::Text1, 0, "Anatomi");
  Write(BoxArray::TxtFields1, kDateBox, "01.02.2026");
  Write(BoxArray::TxtFields1, kInstitutionBox, "");
  Write(BoxArray::TxtFields1, kDescriptionBox, "");
  boxes->WriteCheck3(4, kTicked);
  ASSERT_EQ(Save(), std::nullopt);
  const app::ExamContext& c = state.context;
  // With the counts 12, 8, 0 and 10 only two courses are counted: the fourth lies behind the zero,
  // though courseTable still holds its 10.
  EXPECT_EQ(c.courseCount, 2);
  EXPECT_EQ(c.courseNames[0], "Anatomi");
  EXPECT_EQ(c.courseNames[1], " ");
  EXPECT_EQ(c.courseTable[3].questionCount, 10);
  EXPECT_EQ(c.examDate, "01.02.2026");
  EXPECT_EQ(c.examDescription, " ");
  // An emptied institution gives the settings' name, as choosing the exam again does.
  EXPECT_EQ(c.institutionName, "Ayarlardaki Kurum");
  EXPECT_EQ(c.thresholdFlags[4], Value(1.0));
  EXPECT_EQ(c.thresholdFlags[0], Value(0.0));

  // Keeps a copy of the refreshed context, then loads the constants again from a newly opened
  // sabit recordset. Both ways must agree on these members.
  app::ExamContext refreshed = state.context;
  state.recordsets.sabitRs = state.sinavDb.OpenTable("sabit");
  app::LoadExamConstants(state);
  EXPECT_EQ(state.context.institutionName, refreshed.institutionName);
  EXPECT_EQ(state.context.courseNames, refreshed.courseNames);
  EXPECT_EQ(state.context.courseCount, refreshed.courseCount);
  EXPECT_EQ(state.context.examDate, refreshed.examDate);
}

// The flags are filled with 1 first, so values left from an earlier exam would show. Without a
// sabit2 row they must become 0.
TEST_F(ConstantsSaveTest, RefreshWithoutSabit2RowGivesZeroFlags) {
  state.context.thresholdFlags.fill(Value(1.0));
  constants::RefreshExamContext(state.sinavDb, state);
  for (const Value& f : state.context.thresholdFlags) EXPECT_EQ(f, Value(0.0));
}

TEST_F(ConstantsSaveTest, OlderSabit2WithoutPracticalFieldsStoresTheRest) {
  // The table is replaced before Show, so loading and saving both meet the layout that has the bar
  // fields but no pra fields. The practical text "20" then has nowhere to go, and bar1 must still
  // be stored.
  state.sinavDb.DropTable("sabit2");
  data::TableDef old{"sabit2", {data::TextField("s_no", 4)}, {{"Bir", {"s_no"}}}};
  for (int k = 1; k <= 30; ++k) old.fields.push_back(data::SingleField("bar" + std::to_string(k)));
  state.sinavDb.CreateTable(old);
  Show();
  Write(BoxArray::Text4, PracticalBox(1), "20");
  boxes->WriteCheck3(0, kTicked);
  ASSERT_EQ(Save(), std::nullopt);
  EXPECT_EQ(Row("sabit2")["bar1"], Value(1.0));
}

}  // namespace
