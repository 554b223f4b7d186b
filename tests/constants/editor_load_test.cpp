/*
 * Loads exam "0001" from the database into the editor boxes and checks the texts, check marks,
 * flags and key rows that result. Load opens the editor state once, builds fresh boxes and calls
 * Reload, which runs LoadEditor; calling Reload alone acts as a further activation on the same
 * boxes. Rows are seeded with AddRowWith before the load, since what is found decides between
 * loaded values, defaults and nearly empty boxes. The boxes share the recalculation flag of the
 * editor state, so the load can switch the total and ranges on.
 */
#include "constants/editor_load.h"

#include <gtest/gtest.h>

#include <map>

#include "data/date_serial.h"
#include "support/program_folder.h"

namespace {

using namespace constants;
using data::Value;

using Fields = std::map<std::string, Value>;

class EditorLoadTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  // Fields that are not named get no value, which lets a test tell a missing value from a stored
  // zero.
  void AddRowWith(const std::string& table, const Fields& fields) {
    data::Recordset rs = state.sinavDb.OpenTable(table);
    rs.AddNew();
    for (const auto& [name, value] : fields) rs.SetField(name, value);
    rs.Update();
  }
  // Opens the editor state and loads exam "0001" into fresh boxes.
  EditorBoxes& Load(bool fractional = false) {
    // An editor state that is already open is kept, so a second Load in one test would only renew
    // the boxes.
    if (!editor.data1Db.IsOpen()) editor.Load(folder.path());
    boxes = std::make_unique<EditorBoxes>(editor.recalcEnabled, fractional);
    Reload();
    return *boxes;
  }
  void Reload() {
    // The date comes from a function, fixed here at 9 March 2026 so that the expected default text
    // does not change from day to day.
    LoadInputs inputs{"0001", "Tıp Fakültesi", [] { return data::DateValue{data::DateSerial(2026, 3, 9)}; }};
    LoadEditor(*boxes, editor, inputs, flags);
  }
  std::string Box(BoxArray a, int i) const { return boxes->Text(a, i); }
  long Rows(const std::string& table) { return state.sinavDb.OpenTable(table).RecordCount(); }

  // The boxes refer to recalcEnabled in this object. It is declared before them so that it is
  // destroyed after them.
  EditorState editor;
  std::unique_ptr<EditorBoxes> boxes;
  // Receives the stored bar values as they are, Null included, and keeps its content between
  // loads.
  std::array<Value, kCourseSlots> flags;
};

// A sabit table without any row is a case of its own: the key row is added, but neither the
// default institution nor today's date is shown.
TEST_F(EditorLoadTest, EmptySabitAddsTheNumberRowOnly) {
  EditorBoxes& b = Load();
  EXPECT_EQ(Box(BoxArray::TxtFields1, kExamNumberBox), "0001");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kInstitutionBox), "");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kDateBox), "");
  EXPECT_EQ(b.TotalCaption(), "Toplam");
  // With no values loaded the recalculation stays off, which is why the total still has its design
  // caption.
  EXPECT_FALSE(editor.recalcEnabled);
  EXPECT_EQ(editor.rowMissing, 1);
  data::Recordset rs = state.sinavDb.OpenTable("sabit");
  ASSERT_EQ(rs.RecordCount(), 1);
  rs.MoveFirst();
  EXPECT_EQ(rs.Field("s_no"), Value("0001"));
  EXPECT_TRUE(rs.Field("tarih").IsNull());
  EXPECT_TRUE(rs.Field("der_adi").IsNull());
  // Side tables without rows get none.
  EXPECT_EQ(Rows("sabit2"), 0);
  EXPECT_EQ(Rows("sabit3"), 0);
}

// Once another exam has rows, a new exam gets the default institution and date in its boxes, and a
// key row in each of the three tables.
TEST_F(EditorLoadTest, NewExamBesideOthersGetsDefaultsAndKeyRows) {
  AddRowWith("sabit", {{"s_no", "0002"}});
  AddRowWith("sabit2", {{"s_no", "0002"}, {"bar1", 1}});
  AddRowWith("sabit3", {{"s_no", "0002"}, {"or1", 70}});
  Load();
  EXPECT_EQ(Box(BoxArray::TxtFields1, kInstitutionBox), "Tıp Fakültesi");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kDateBox), "09.03.2026");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kExamNumberBox), "0001");
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "sabit", "0001"), 1);
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "sabit2", "0001"), 1);
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "sabit3", "0001"), 1);
  // The rows added hold the key alone: nothing loaded, every flag empty.
  EXPECT_EQ(Box(BoxArray::Text5, 0), "");
  for (const Value& f : flags) EXPECT_TRUE(f.IsNull());

  // The next activation finds the added row: the date box is empty now.
  Reload();
  // The defaults were only shown, not stored. The second load therefore finds a row without a date
  // and empties that box, while the institution still shows the default.
  EXPECT_EQ(editor.rowMissing, 0);
  EXPECT_EQ(Box(BoxArray::TxtFields1, kDateBox), "");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kPenaltyBox), "0");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kInstitutionBox), "Tıp Fakültesi");
  EXPECT_EQ(apptest::RowsOf(state.sinavDb, "sabit", "0001"), 1);
  // One row of each exam: the second load must not add another key row.
  EXPECT_EQ(Rows("sabit2"), 2);
}

// The seeded row mixes the awkward cases: a name of one blank, a zero count, courses without
// values, a course in the right half and a negative count.
TEST_F(EditorLoadTest, FoundRowFillsEveryBox) {
  AddRowWith("sabit", {{"s_no", "0001"}, {"tarih", data::DateValue{data::DateSerial(2025, 6, 1)}},
                       {"der_adi", "Ege"}, {"Aciklama", "Final"}, {"dy", 4}, {"b", 1}, {"Ayri", "1"},
                       {"Munit1", "Anatomi"}, {"Munit1ss", 10}, {"Munit1ks", 1.5},
                       {"Munit2", " "}, {"Munit2ss", 0}, {"Munit2ks", 0},
                       {"Munit3", "Fizyoloji"}, {"Munit3ss", 5},
                       {"Munit16", "Biyokimya"}, {"Munit16ss", 15}, {"Munit30ss", -3}});
  AddRowWith("Sorular", {{"S_No", "0001"}, {"A", 1}, {"B", 3}, {"C", 2}, {"D", 1}, {"E", 4}});
  // This row of another exam uses A = 3, so if the exam number were ignored its nines would appear
  // in booklet row 3.
  AddRowWith("Sorular", {{"S_No", "0002"}, {"A", 3}, {"B", 9}, {"C", 9}, {"D", 9}, {"E", 9}});
  EditorBoxes& b = Load();
  EXPECT_EQ(Box(BoxArray::TxtFields1, kDateBox), "01.06.2025");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kInstitutionBox), "Ege");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kDescriptionBox), "Final");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kPenaltyBox), "4");
  EXPECT_EQ(Box(BoxArray::Text1, 1), " ");
  EXPECT_EQ(Box(BoxArray::Text1, 3), "");
  EXPECT_EQ(Box(BoxArray::Text4, 0), "1,5");
  // A stored zero is shown as "0", whereas a field without a value leaves its box empty.
  EXPECT_EQ(Box(BoxArray::Text4, 1), "0");
  EXPECT_EQ(Box(BoxArray::Text4, 2), "");
  EXPECT_EQ(Box(BoxArray::TxtFields, CountBox(16)), "15");
  // The same box as CountBox(16), checked by its plain index. Index 44 below is the count of row
  // 30.
  EXPECT_EQ(Box(BoxArray::TxtFields, 30), "15");
  EXPECT_EQ(Box(BoxArray::TxtFields, 44), "-3");
  // The penalty ran before b: Check1 ends ticked but disabled, thresholds halved.
  EXPECT_EQ(b.Check1(), kTicked);
  EXPECT_FALSE(b.Check1Enabled());
  EXPECT_EQ(b.Check3(5), kTicked);
  EXPECT_EQ(Box(BoxArray::TxtFields, ThresholdBox(1)), "5");
  // Half of 15 is 7.5, and without fractional thresholds it is cut down to 7.
  EXPECT_EQ(Box(BoxArray::TxtFields, ThresholdBox(16)), "7");
  EXPECT_EQ(b.Check2(), kTicked);
  EXPECT_TRUE(editor.recalcEnabled);
  // 10 + 0 + 5 + 15 - 3 = 27. The second blank stands where a minus sign would be.
  EXPECT_EQ(b.TotalCaption(), "Toplam =  27");
  EXPECT_EQ(Box(BoxArray::Text2, 0), "1 - 10");
  // Course 2 has no questions and takes no range, so course 3 goes on at 11 and course 16 at 16.
  EXPECT_EQ(Box(BoxArray::Text2, 2), "11 - 15");
  EXPECT_EQ(Box(BoxArray::Text2, 15), "16 - 30");
  // Each entry carries the course's row number, not its place in the list. Course 2, blank and
  // without questions, is left out.
  const std::vector<ComboEntry> courses = {{"Anatomi", 1}, {"Fizyoloji", 3}, {"Biyokimya", 16}};
  EXPECT_EQ(b.ComboEntries(1), courses);
  EXPECT_FALSE(b.ComboCurrent(1).has_value());
  // Booklet order: only this exam's rows.
  EXPECT_EQ(Box(BoxArray::Text3, BookletBox(1, 1)), "3");
  EXPECT_EQ(Box(BoxArray::Text3, BookletBox(1, 4)), "4");
  EXPECT_EQ(Box(BoxArray::Text3, BookletBox(3, 1)), "");
  EXPECT_EQ(Box(BoxArray::Text3, BookletBox(3, 0)), "3");
}

TEST_F(EditorLoadTest, DefaultsOfAFoundRowAndFractionalThresholds) {
  AddRowWith("sabit", {{"s_no", "0001"}, {"Munit1ss", 15}, {"Ayri", "0"}});
  EditorBoxes& b = Load(true);
  EXPECT_EQ(Box(BoxArray::TxtFields1, kPenaltyBox), "0");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kDescriptionBox), "");
  EXPECT_EQ(b.Check1(), kTicked);  // b without a value
  EXPECT_TRUE(b.Check1Enabled());
  EXPECT_EQ(b.Check2(), kClear);
  // With fractional thresholds the half of 15 is kept as 7,5.
  EXPECT_EQ(Box(BoxArray::TxtFields, ThresholdBox(1)), "7,5");
}

// The count alone would give a threshold of 7, but a stored b of 0 clears Check1 and every
// threshold becomes zero.
TEST_F(EditorLoadTest, ClearedOptionGivesZeroThresholds) {
  AddRowWith("sabit", {{"s_no", "0001"}, {"Munit1ss", 15}, {"b", 0}});
  EditorBoxes& b = Load();
  EXPECT_EQ(b.Check1(), kClear);
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(Box(BoxArray::TxtFields, ThresholdBox(k)), "0") << k;
}

TEST_F(EditorLoadTest, SideTablesGiveFlagsMaximaAndRatios) {
  AddRowWith("sabit", {{"s_no", "0001"}, {"b", 1}, {"Munit1ss", 25}, {"Munit2ss", 25}, {"Munit3ss", 20}});
  AddRowWith("sabit2", {{"s_no", "0001"}, {"bar1", 0}, {"bar2", 2}, {"bar3", 7}, {"pra1", 0}, {"pra2", 12.5}});
  AddRowWith("sabit3", {{"s_no", "0001"}, {"or1", 60}, {"or2", 0}, {"or3", 62.5}});
  EditorBoxes& b = Load();
  EXPECT_EQ(b.Check3(0), kClear);
  EXPECT_EQ(b.Check3(1), kGreyed);
  EXPECT_EQ(b.Check3(2), kTicked);  // 7 leaves Check1's state
  EXPECT_EQ(b.Check3(3), kTicked);  // empty field too
  // The flags keep the raw stored number, so bar3 stays 7 although its box can only show one of
  // three states.
  EXPECT_EQ(flags[0], Value(0.0));
  EXPECT_EQ(flags[2], Value(7.0));
  EXPECT_TRUE(flags[3].IsNull());
  EXPECT_EQ(Box(BoxArray::Text4, PracticalBox(1)), "0");
  EXPECT_EQ(Box(BoxArray::Text4, PracticalBox(2)), "12,5");
  EXPECT_EQ(Box(BoxArray::Text4, PracticalBox(3)), "");
  // Thresholds after the stored ratios.
  EXPECT_EQ(Box(BoxArray::Text5, 0), "60");
  // 60 percent of 25 is 15.
  EXPECT_EQ(Box(BoxArray::TxtFields, ThresholdBox(1)), "15");
  EXPECT_EQ(Box(BoxArray::Text5, 1), "50");
  // The stored ratio 0 is replaced by 50, and half of 25 is 12.5, cut down to 12.
  EXPECT_EQ(Box(BoxArray::TxtFields, ThresholdBox(2)), "12");
  EXPECT_EQ(Box(BoxArray::Text5, 2), "62,5");
  // The ratio is read up to its comma, so 62 percent of 20 gives 12.4, which becomes 12.
  EXPECT_EQ(Box(BoxArray::TxtFields, ThresholdBox(3)), "12");
  // Only a stored zero turns into 50; a ratio without a value leaves the box empty.
  EXPECT_EQ(Box(BoxArray::Text5, 3), "");

  // An unsaved edit is replaced at the next activation.
  b.WriteCheck3(0, kTicked);
  b.WriteText(BoxArray::Text4, PracticalBox(2), "99");
  Reload();
  EXPECT_EQ(b.Check3(0), kClear);
  EXPECT_EQ(Box(BoxArray::Text4, PracticalBox(2)), "12,5");
}

TEST_F(EditorLoadTest, KeyOnlySabit2RowEmptiesEveryFlag) {
  AddRowWith("sabit", {{"s_no", "0001"}, {"b", 1}});
  AddRowWith("sabit2", {{"s_no", "0001"}});
  // Filled beforehand so that a load which skipped fields without a value would leave visible
  // ones.
  flags.fill(Value(1.0));
  EditorBoxes& b = Load();
  for (const Value& f : flags) EXPECT_TRUE(f.IsNull());
  EXPECT_EQ(b.Check3(29), kTicked);
}

TEST_F(EditorLoadTest, Sabit2WithoutPracticalFieldsStillGivesFlags) {
  state.sinavDb.DropTable("sabit2");
  // A sabit2 layout without the pra fields. The load must leave the practical boxes empty and
  // still read the flags.
  data::TableDef old{"sabit2", {data::FieldDef{"s_no", data::FieldType::Text, 4}}, {{"Bir", {"s_no"}}}};
  for (int k = 1; k <= 30; ++k) old.fields.push_back({"bar" + std::to_string(k), data::FieldType::Single});
  state.sinavDb.CreateTable(old);
  AddRowWith("sabit", {{"s_no", "0001"}});
  AddRowWith("sabit2", {{"s_no", "0001"}, {"bar1", 1}});
  Load();
  EXPECT_EQ(flags[0], Value(1.0));
  EXPECT_EQ(Box(BoxArray::Text4, PracticalBox(1)), "");
}

TEST_F(EditorLoadTest, UnusableRecordsetTakesTheNoMatchPath) {
  editor.Load(folder.path());
  // Closed between opening and loading, which is why this test does not use the Load helper. The
  // search cannot run, so the defaults are shown as for a missing exam, but no row is added.
  editor.data1Rs.Close();
  boxes = std::make_unique<EditorBoxes>(editor.recalcEnabled, false);
  Reload();
  EXPECT_EQ(Box(BoxArray::TxtFields1, kInstitutionBox), "Tıp Fakültesi");
  EXPECT_EQ(Box(BoxArray::TxtFields1, kExamNumberBox), "0001");
  EXPECT_EQ(Rows("sabit"), 0);
}

TEST_F(EditorLoadTest, ReleaseLetsGoOfEveryHandle) {
  Load();
  // Two of the three handles belong to the editor state; the one left after Release is the
  // fixture's own.
  EXPECT_EQ(data::Database::OpenHandleCount(folder.path() / "sinav.mdb"), 3);
  editor.Release();
  EXPECT_EQ(data::Database::OpenHandleCount(folder.path() / "sinav.mdb"), 1);
}

}  // namespace
