/*
 * Checks adding, rewriting, finding and deleting group codes through one recordset that stays open
 * for the whole test. Each call acts on or moves the recordset's current row, so the order of
 * calls decides which group is read, rewritten or deleted next. Deleting and moving use the same
 * functions as the sheets.
 */
#include <gtest/gtest.h>

#include "intake/group_codes.h"
#include "intake/sheet_record.h"
#include "support/program_folder.h"

namespace intake {
namespace {

// The base ProgramFolderTest is built before groups opens its table and destroyed after it, so the
// database outlives the recordset.
class GroupCodesTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  GroupCodesTest() : groups(state.sinavDb.OpenTable(kGroupTable)) {}
  data::Recordset groups;
};

TEST_F(GroupCodesTest, SaveAddsOrRewritesAndTheRowBecomesCurrent) {
  ASSERT_EQ(SaveGroup(groups, {"BİRİNCİ", "12"}, true).outcome, GroupSaveOutcome::Stored);
  ASSERT_EQ(SaveGroup(groups, {"ikinci", "7a"}, true).outcome, GroupSaveOutcome::Stored);
  EXPECT_EQ(groups.RecordCount(), 2);
  EXPECT_EQ(ReadGroupBoxes(groups).name, "ikinci");  // typed case kept
  // With newGroup false the current row is rewritten, here the one just added: 7a becomes 7b and
  // the count stays at 2.
  ASSERT_EQ(SaveGroup(groups, {"İKİ", "7b"}, false).outcome, GroupSaveOutcome::Stored);
  EXPECT_EQ(groups.RecordCount(), 2);
  groups.MoveLast();
  EXPECT_EQ(ReadGroupBoxes(groups).number, "7b");
  EXPECT_EQ(FindByNumber(groups, "12"), SearchOutcome::Found);
  EXPECT_EQ(ReadGroupBoxes(groups).name, "BİRİNCİ");
}

TEST_F(GroupCodesTest, SavesThatStoreNothing) {
  const struct {
    GroupBoxes boxes;
    bool newGroup;
    GroupSaveOutcome outcome;
    std::string message;
  } cases[] = {{{"", "1"}, true, GroupSaveOutcome::MissingInfo, kMissingInfoMessage},
               {{"A", ""}, true, GroupSaveOutcome::MissingInfo, kMissingInfoMessage},
               {{"A", "1"}, false, GroupSaveOutcome::NoCurrentRow, kNoSheetsMessage},
               {{"A", "1234"}, true, GroupSaveOutcome::Refused, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boxes.number);
    const GroupSaveResult result = SaveGroup(groups, c.boxes, c.newGroup);
    EXPECT_EQ(result.outcome, c.outcome);
    // The wording of a refusal is left open; it only has to say something.
    if (!c.message.empty()) EXPECT_EQ(result.message, c.message);
    else EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(groups.RecordCount(), 0);
  }
  // The recordset stays usable after a refusal.
  EXPECT_EQ(SaveGroup(groups, {"A", "123"}, true).outcome, GroupSaveOutcome::Stored);
  EXPECT_EQ(groups.RecordCount(), 1);
}

TEST_F(GroupCodesTest, DeletingTheLastGroupEmptiesTheTable) {
  SaveGroup(groups, {"A", "1"}, true);
  SaveGroup(groups, {"B", "2"}, true);
  // The last save made B current, so B goes first and the remaining group, number 1, is shown.
  EXPECT_EQ(DeleteCurrentSheet(groups), DeleteOutcome::ShowsSheet);
  EXPECT_EQ(ReadGroupBoxes(groups).number, "1");
  EXPECT_EQ(DeleteCurrentSheet(groups), DeleteOutcome::TableEmpty);
  EXPECT_EQ(MoveSheet(groups, SheetMove::First), MoveOutcome::NoSheets);
}

}  // namespace
}  // namespace intake
