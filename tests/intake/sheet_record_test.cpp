/*
 * Drives sheet rows of the OSGECICI table through functions that take an open recordset: saving
 * from a SheetBoxes, reading back, moving, searching and deleting. The fixture opens the recordset
 * in SetUp, and the tests watch its current row, since the functions act on that row or move it
 * and report through outcome enums. SaveSheet also writes filled-in values back into the boxes, so
 * both the boxes and the row are inspected. The last test needs no database and exercises
 * SheetEditorState alone.
 */
#include <gtest/gtest.h>

#include "intake/sheet_record.h"
#include "support/program_folder.h"

namespace {

using intake::SheetBoxes;
using namespace intake;

class SheetRecord : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  // The table starts without rows, which the tests of the NoSheets and NoCurrentRow outcomes rely
  // on before they call AddSheets.
  void SetUp() override { sheets = state.sinavDb.OpenTable("OSGECICI"); }
  // Gives each row booklet A and then moves to the first row of the table. E_Grno1 and E_CevSos
  // stay unset, so whatever a test later reads there was put in by SaveSheet.
  void AddSheets(std::initializer_list<std::pair<const char*, const char*>> namesAndNumbers) {
    for (const auto& [name, number] : namesAndNumbers) {
      sheets.AddNew();
      sheets.SetField("E_Adi", data::Value(name));
      sheets.SetField("E_Grno", data::Value(number));
      sheets.SetField("E_Kit", data::Value("A"));
      sheets.Update();
    }
    sheets.MoveFirst();
  }
  std::string Current(const char* field = "E_Adi") { return sheets.Field(field).AsText(); }
  data::Recordset sheets;
};

// The name is left empty, so the save is refused, but by then the boxes have already been filled:
// booklet A, five rows of 50 blanks and a single blank as identity. The table row keeps its old
// name.
TEST_F(SheetRecord, SaveFillsBeforeTheCheckAndRefuses) {
  AddSheets({{"ESKİ", "1"}});
  const SheetRules rules = FacultySheetRules(10, true);
  SheetBoxes boxes;
  boxes.number = "123";
  SaveResult result = SaveSheet(sheets, boxes, rules, false);
  EXPECT_EQ(result.outcome, SaveOutcome::MissingInfo);
  EXPECT_EQ(result.message, kMissingInfoMessage);
  EXPECT_EQ(boxes.booklet, "A");
  ASSERT_EQ(boxes.answerRows.size(), 5u);
  for (const auto& row : boxes.answerRows) EXPECT_EQ(row, std::string(50, ' '));
  EXPECT_EQ(boxes.identity, " ");
  EXPECT_EQ(Current(), "ESKİ");

  struct Case {
    std::string number, identity;
    bool tc;
    // Largest number length that the rules accept; the refusal message quotes the same figure.
    int length;
    SaveOutcome outcome;
    std::string message;
  };
  // The number limit is inclusive: 11 characters against 10 are refused, 14 against 14 are stored.
  // The identity may have 11 characters but not 12, and eleven blanks count as a full identity.
  const Case cases[] = {
      {"12345678901", "", true, 10, SaveOutcome::NumberTooLong, "Fakülte No en çok 10 karakter olabilir."},
      {"1234", "", false, 3, SaveOutcome::NumberTooLong, "Fakülte No en çok 3 karakter olabilir."},
      {"12345678901234", "", false, 14, SaveOutcome::Stored, ""},
      {"1", "123456789012", true, 10, SaveOutcome::IdentityTooLong, kIdentityTooLongMessage},
      {"1", "12345678901", true, 10, SaveOutcome::Stored, ""},
      {"1", std::string(11, ' '), true, 10, SaveOutcome::Stored, ""},
      {"1", kIdentityNotInUse, false, 10, SaveOutcome::Stored, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number + "/" + c.identity);
    // Fresh boxes for each case, because SaveSheet fills the ones it is given and those values
    // would carry over.
    SheetBoxes b;
    b.name = "AD";
    b.number = c.number;
    b.identity = c.identity;
    const SaveResult r = SaveSheet(sheets, b, FacultySheetRules(c.length, c.tc), false);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.message, c.message);
    if (c.outcome == SaveOutcome::Stored) {
      EXPECT_EQ(Current("E_Grno"), c.number);
      // An empty identity and kIdentityNotInUse both end up as one blank in the row; other text is
      // stored unchanged.
      EXPECT_EQ(Current("E_Grno1"), c.identity == kIdentityNotInUse ? " " : (c.identity.empty() ? " " : c.identity));
    } else {
      // Relies on the order of the cases. The row still holds the number of the last stored case,
      // so the refused "1" has to follow "12345678901234"; after a stored "1" this check would
      // fail although the save was refused.
      EXPECT_NE(Current("E_Grno"), c.number);
    }
  }
}

TEST_F(SheetRecord, SavePadsRowsAddsAtTheEndAndRefusesWithoutACurrentRow) {
  SheetBoxes boxes;
  boxes.name = "YENİ";
  boxes.number = "9";
  boxes.answerRows = {std::string(30, 'B'), "", "", "", "E"};
  // The last argument chooses between overwriting the current row (false) and adding a row (true).
  // An empty table has no row to overwrite, and this is noticed before the boxes are filled.
  EXPECT_EQ(SaveSheet(sheets, boxes, FacultySheetRules(10, false), false).outcome, SaveOutcome::NoCurrentRow);
  EXPECT_EQ(boxes.booklet, "");  // nothing filled either
  AddSheets({{"BİR", "1"}, {"İKİ", "2"}});
  const SaveResult result = SaveSheet(sheets, boxes, FacultySheetRules(10, false), true);
  EXPECT_EQ(result.outcome, SaveOutcome::Stored);
  EXPECT_EQ(boxes.answerRows[0], std::string(30, 'B') + std::string(20, ' '));
  // Positions count from 0, so after two existing rows the new one is at 2, and it has become the
  // current row.
  EXPECT_EQ(sheets.AbsolutePosition(), 2);
  EXPECT_EQ(Current(), "YENİ");
  EXPECT_EQ(Current("E_Kit"), "A");
  EXPECT_EQ(Current("E_Grno1"), " ");
  const std::string answers = Current("E_CevSos");
  EXPECT_EQ(answers.size(), 250u);
  // The fifth row starts at 4 * 50 = 200, so its E is found there, followed by 49 blanks.
  EXPECT_EQ(answers.substr(200), "E" + std::string(49, ' '));

  // Vocational: the booklet is required and not replaced.
  data::Recordset dbs = state.dbsDb.OpenTable("OSGECICI");
  SheetBoxes v;
  v.name = "AD";
  v.number = "1";
  v.answerRows = {"ABC"};
  EXPECT_EQ(SaveSheet(dbs, v, VocationalSheetRules(), true).outcome, SaveOutcome::MissingInfo);
  EXPECT_EQ(v.booklet, "");
  v.booklet = "C";
  EXPECT_EQ(SaveSheet(dbs, v, VocationalSheetRules(), true).outcome, SaveOutcome::Stored);
  // One row was given, yet 3 + 97 = 100 characters are stored: the short row is filled and the
  // absent second row is added as blanks.
  EXPECT_EQ(dbs.Field("E_CevSos").AsText(), "ABC" + std::string(97, ' '));
  // The booklet column is E_Kt in this database and E_Kit in the faculty one.
  EXPECT_EQ(dbs.Field("E_Kt").AsText(), "C");
}

// A value that does not fit its column surfaces as a DbError, not as a SaveResult. The boxes have
// been filled by then, but the pending name "AD" never reaches the row and no row is added.
TEST_F(SheetRecord, RefusedStoreChangesNothing) {
  AddSheets({{"BİR", "1"}});
  SheetBoxes boxes;
  boxes.name = "AD";
  boxes.number = "1";
  boxes.booklet = "AB";  // E_Kit holds one character
  EXPECT_THROW(SaveSheet(sheets, boxes, FacultySheetRules(10, false), false), data::DbError);
  EXPECT_EQ(boxes.answerRows[0], std::string(50, ' '));
  EXPECT_EQ(Current(), "BİR");
  EXPECT_EQ(sheets.RecordCount(), 1);
}

// The stored text has 102 characters and is cut into 50, 50 and 2. Unlike after a save, the short
// row is not padded and the missing rows come back empty.
TEST_F(SheetRecord, ReadBoxesSplitsTheAnswersAndShowsTheIdentity) {
  sheets.AddNew();
  sheets.SetField("E_Adi", data::Value("Ç"));
  sheets.SetField("E_CevSos", data::Value(std::string(50, 'A') + std::string(50, 'B') + "CÇ"));
  sheets.Update();
  sheets.MoveFirst();
  SheetBoxes on = ReadSheetBoxes(sheets, FacultySheetRules(10, true));
  // The row has no identity. With the second rules argument on, it shows as eleven blanks; with it
  // off, as the kIdentityNotInUse text.
  EXPECT_EQ(on.identity, std::string(11, ' '));
  EXPECT_EQ(on.number, "");
  EXPECT_EQ(on.answerRows, (std::vector<std::string>{std::string(50, 'A'), std::string(50, 'B'), "CÇ", "", ""}));
  EXPECT_EQ(ReadSheetBoxes(sheets, FacultySheetRules(10, false)).identity, kIdentityNotInUse);
}

// A move beyond either end reports that end and leaves the current row alone. The positions run 0,
// 0, 1, 2, 2, 1, 0.
TEST_F(SheetRecord, MovesStopAtTheEnds) {
  EXPECT_EQ(MoveSheet(sheets, SheetMove::Next), MoveOutcome::NoSheets);
  AddSheets({{"A", "1"}, {"B", "2"}, {"C", "3"}});
  EXPECT_EQ(MoveSheet(sheets, SheetMove::Previous), MoveOutcome::AtFirst);
  EXPECT_EQ(sheets.AbsolutePosition(), 0);
  EXPECT_EQ(MoveSheet(sheets, SheetMove::Next), MoveOutcome::Moved);
  EXPECT_EQ(MoveSheet(sheets, SheetMove::Last), MoveOutcome::Moved);
  EXPECT_EQ(MoveSheet(sheets, SheetMove::Next), MoveOutcome::AtLast);
  EXPECT_EQ(sheets.AbsolutePosition(), 2);
  EXPECT_EQ(MoveSheet(sheets, SheetMove::Previous), MoveOutcome::Moved);
  EXPECT_EQ(Current(), "B");
  EXPECT_EQ(MoveSheet(sheets, SheetMove::First), MoveOutcome::Moved);
  EXPECT_EQ(Current(), "A");
}

// The first hit keeps the searched text in the editor and sets nameSearchActive. While that flag
// is set, the next call ignores its text argument and goes on after the current row. A miss clears
// the flag and leaves the current row where it was.
TEST_F(SheetRecord, NameSearchRunsOnAndStartsAgain) {
  SheetEditorState editor(kFacultyVisibility);
  EXPECT_EQ(FindByName(sheets, editor, "AL"), SearchOutcome::NoSheets);
  EXPECT_FALSE(editor.nameSearchActive);
  AddSheets({{"ALİ VELİ", "1"}, {"BORA", "2"}, {"alim", "3"}, {"AL'İ%", "4"}, {"ALI", "5"}, {"AL  X", "6"}});
  EXPECT_EQ(FindByName(sheets, editor, ""), SearchOutcome::EmptyText);
  EXPECT_EQ(FindByName(sheets, editor, "ali"), SearchOutcome::Found);
  EXPECT_EQ(Current(), "ALİ VELİ");
  EXPECT_TRUE(editor.nameSearchActive);
  // The argument matches no name, so the hit on "alim" shows that the text of the first call is
  // still being searched.
  EXPECT_EQ(FindByName(sheets, editor, "what the box holds now"), SearchOutcome::Found);
  EXPECT_EQ(Current(), "alim");
  // The empty text does not give EmptyText here, because a running search does not look at the
  // argument.
  EXPECT_EQ(FindByName(sheets, editor, ""), SearchOutcome::NotFound);  // "ALI" (dotless) is no match
  EXPECT_FALSE(editor.nameSearchActive);
  EXPECT_EQ(Current(), "alim");  // stays
  struct Case {
    const char* text;
    const char* found;
  };
  // Each hit begins with the searched text, with case folded the Turkish way: i pairs with İ, and
  // ı with I. The signs % and * stand for themselves, so "AL%" finds nothing. Trailing blanks
  // count: "AL" with two blanks finds "AL  X", with three it does not.
  const Case cases[] = {{"AL'", "AL'İ%"}, {"al'i%", "AL'İ%"}, {"AL%", nullptr}, {"AL*", nullptr}, {"AL ", "AL  X"},
                        {"AL  ", "AL  X"}, {"AL   ", nullptr}, {"alı", "ALI"}, {"BORA ", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Ends the search left running by a hit; otherwise this case would go on looking for the text
    // of the previous one.
    editor.nameSearchActive = false;
    const SearchOutcome outcome = FindByName(sheets, editor, c.text);
    EXPECT_EQ(outcome, c.found ? SearchOutcome::Found : SearchOutcome::NotFound);
    if (c.found) {
      EXPECT_EQ(Current(), c.found);
    }
  }
}

// The whole value has to match, trailing blanks included: "12" skips row A, which holds "12  ",
// and finds B. "1" finds nothing although several numbers begin with it. The underscore is literal
// too, as "1_" passes over "12" and finds E.
TEST_F(SheetRecord, NumberSearchIsLiteralWithTrailingBlanks) {
  EXPECT_EQ(FindByNumber(sheets, "1"), SearchOutcome::NoSheets);
  AddSheets({{"A", "12  "}, {"B", "12"}, {"C", "ab'1"}, {"D", "İ1"}, {"E", "1_"}});
  EXPECT_EQ(FindByNumber(sheets, ""), SearchOutcome::EmptyText);
  struct Case {
    const char* text;
    const char* found;
  };
  const Case cases[] = {{"12", "B"}, {"12  ", "A"}, {"12 ", nullptr}, {"AB'1", "C"}, {"i1", "D"},
                        {"I1", nullptr}, {"1%", nullptr}, {"1_", "E"}, {"1", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting on the last row shows that a hit may lie before the current row, and that a miss
    // does not move it.
    sheets.MoveLast();
    EXPECT_EQ(FindByNumber(sheets, c.text), c.found ? SearchOutcome::Found : SearchOutcome::NotFound);
    EXPECT_EQ(Current(), c.found ? c.found : "E");
  }
}

// In this mode trailing blanks do not matter on either side, so "100" and "100   " both find the
// padded "100        ". It is still a comparison of whole values: "10" finds nothing.
TEST_F(SheetRecord, VocationalNumberSearchComparesAsTheLayerDoes) {
  AddSheets({{"A", "100        "}, {"B", "ab'1"}, {"C", "İ1 "}});
  const struct {
    const char* text;
    const char* found;
  } cases[] = {{"100", "A"}, {"100   ", "A"}, {"AB'1", "B"}, {"i1", "C"}, {"10", nullptr}, {"1%", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    sheets.MoveLast();
    EXPECT_EQ(FindByNumber(sheets, c.text, NumberMatch::AsTheLayerCompares),
              c.found ? SearchOutcome::Found : SearchOutcome::NotFound);
    EXPECT_EQ(Current(), c.found ? c.found : "C");
  }
}

TEST_F(SheetRecord, DeletionLeavesTheNextOrTheLastSheet) {
  struct Case {
    long at;
    DeleteOutcome outcome;
    const char* shown;
  };
  // Deleting A or B shows the row that followed it. C has no follower, so the row before it, B, is
  // shown.
  const Case cases[] = {{0, DeleteOutcome::ShowsSheet, "B"}, {1, DeleteOutcome::ShowsSheet, "C"},
                        {2, DeleteOutcome::ShowsSheet, "B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // Rebuilds the three rows, since the previous case deleted one of them.
    state.sinavDb.DeleteAllRows("OSGECICI");
    AddSheets({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    sheets.SetAbsolutePosition(c.at);
    EXPECT_EQ(DeleteCurrentSheet(sheets), c.outcome);
    EXPECT_EQ(Current(), c.shown);
    EXPECT_EQ(sheets.RecordCount(), 2);
  }
  state.sinavDb.DeleteAllRows("OSGECICI");
  AddSheets({{"TEK", "1"}});
  EXPECT_EQ(DeleteCurrentSheet(sheets), DeleteOutcome::TableEmpty);
  // The call before removed the only row and reported TableEmpty; with no row left to delete, the
  // outcome is a different one.
  EXPECT_EQ(DeleteCurrentSheet(sheets), DeleteOutcome::NoCurrentRow);
}

TEST(SheetVisibility, EachRowOfTheFacultyTable) {
  SheetEditorState editor(kFacultyVisibility);
  using B = SheetButtons;
  // The state of a new editor, which Saved also returns to further down.
  const B cleared{false, false, true, true, true, true};
  EXPECT_EQ(editor.Buttons(), cleared);
  editor.Shown();
  EXPECT_EQ(editor.Buttons(), (B{true, true, true, true, true, true}));
  editor.Moved();
  EXPECT_EQ(editor.Buttons(), (B{true, true, false, true, false, true}));
  editor.Cleared();
  // newSheetMode stays 1 through Moved and Shown; of the calls made here, Saved is the one that
  // sets it back to 0.
  editor.NewSheetStarted();
  EXPECT_EQ(editor.newSheetMode, 1);
  EXPECT_EQ(editor.Buttons(), (B{false, true, false, true, false, false}));
  editor.Moved();  // the moves stay hidden
  EXPECT_EQ(editor.Buttons().movesShown, false);
  editor.Shown();
  EXPECT_EQ(editor.newSheetMode, 1);  // showing a sheet does not end the new sheet
  editor.Saved();
  EXPECT_EQ(editor.newSheetMode, 0);
  EXPECT_EQ(editor.Buttons(), cleared);
  // A running search survives Shown and Moved, so it can continue from the sheet on display.
  // Cleared drops both the flag and the kept text.
  editor.nameSearchActive = true;
  editor.nameSearchText = "AL";
  editor.Shown();
  editor.Moved();
  EXPECT_TRUE(editor.nameSearchActive);
  editor.Cleared();
  EXPECT_FALSE(editor.nameSearchActive);
  EXPECT_EQ(editor.nameSearchText, "");

  SheetEditorState vocational(kVocationalVisibility);
  vocational.Moved();
  // The fourth value is false here but true after Moved in the faculty run, so the outcome depends
  // on the table given to the constructor.
  EXPECT_EQ(vocational.Buttons(), (B{true, true, false, false, false, true}));
}

}  // namespace
