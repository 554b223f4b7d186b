/*
 * Drives VocationalConstantsEditor against the sabit table of the program folder that the
 * fixture's base supplies. Activate fills the text boxes from the row of an exam, or adds the row
 * and takes the institution from sinav.ini when there is none; Save goes the other way, from the
 * boxes to the row and to the shared context. Save adds no row itself, so each test that expects
 * something stored calls Activate first. Row and RowCount read through state.dbsDb, independently
 * of the editor.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "constants/vocational_constants.h"
#include "support/program_folder.h"
#include "text/cp1254.h"

namespace constants {
namespace {

class VocationalConstantsTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  // The bases are built before this body runs, so folder already exists. The first line of
  // sinav.ini is the institution name in code page 1254, and binary mode keeps the explicit \r\n
  // from being translated again.
  VocationalConstantsTest() {
    std::ofstream out(folder / "sinav.ini", std::ios::binary);
    out << text::EncodeCp1254("ÇUKUROVA ÜNİVERSİTESİ") << "\r\nLogo=0\r\n";
  }
  // Opens a new recordset on each call, so it sees what is stored now. Without a matching row it
  // still returns, with NoMatch() set, so a test that is unsure of the row must check that before
  // reading fields.
  data::Recordset Row(const std::string& examNo) {
    data::Recordset rs = state.dbsDb.OpenTable("sabit");
    rs.FindFirst({{"s_no", data::Criterion::Op::Equals, data::Value(examNo)}});
    return rs;
  }
  long RowCount() { return state.dbsDb.OpenTable("sabit").RecordCount(); }
  // The exam number, institution and course are fixed, so a test varies just the date and the
  // three numeric boxes. All four parameters are strings in a row; a swapped pair compiles without
  // complaint.
  VocationalTexts Filled(const std::string& date, const std::string& dy, const std::string& count,
                         const std::string& coefficient) {
    VocationalTexts boxes;
    boxes[kVocationalExamNumberBox] = "7";
    boxes[kVocationalDateBox] = date;
    boxes[kVocationalInstitutionBox] = "KURUM";
    boxes[kVocationalPenaltyBox] = dy;
    boxes[kVocationalCourseBox] = "FİZİK";
    boxes[kVocationalQuestionCountBox] = count;
    boxes[kVocationalCoefficientBox] = coefficient;
    return boxes;
  }
};

// Activate has two paths, told apart by whether the row exists. The first call adds the row and
// touches two boxes, number and institution; the second finds the row and overwrites the boxes
// from its fields.
TEST_F(VocationalConstantsTest, FirstActivationAddsTheRowAndShowsTheInstitutionOfTheSettings) {
  VocationalConstantsEditor editor(folder.path());
  VocationalTexts boxes;
  boxes[kVocationalCourseBox] = "ESKİ";
  editor.Activate("7", boxes);
  EXPECT_EQ(RowCount(), 1);
  data::Recordset row = Row("7");
  ASSERT_FALSE(row.NoMatch());
  EXPECT_TRUE(row.Field("dy").IsNull());
  EXPECT_EQ(boxes[kVocationalExamNumberBox], "7");
  EXPECT_EQ(boxes[kVocationalInstitutionBox], "ÇUKUROVA ÜNİVERSİTESİ");
  EXPECT_EQ(boxes[kVocationalCourseBox], "ESKİ");  // the other boxes keep their text

  // The next activation finds the row: zeros for the empty numbers, empty texts.
  VocationalTexts again;
  editor.Activate("7", again);
  EXPECT_EQ(RowCount(), 1);
  // The institution shown on the first activation went to the box and not to the row, so the
  // second activation finds nothing stored and shows an empty text.
  EXPECT_EQ(again[kVocationalInstitutionBox], "");
  EXPECT_EQ(again[kVocationalPenaltyBox], "0");
  EXPECT_EQ(again[kVocationalCoefficientBox], "0");
  EXPECT_EQ(again[kVocationalQuestionCountBox], "0");
  EXPECT_EQ(again[kVocationalDateBox], "");
  EXPECT_EQ(again[kVocationalCourseBox], "");
}

// The fixture has already written sinav.ini, so it is removed before the editor is built. The old
// "X" must give way to an empty text: a missing file counts as an empty institution and not as a
// reason to leave the box alone.
TEST_F(VocationalConstantsTest, WithoutSettingsFileTheInstitutionIsEmpty) {
  std::filesystem::remove(folder / "sinav.ini");
  VocationalConstantsEditor editor(folder.path());
  VocationalTexts boxes;
  boxes[kVocationalInstitutionBox] = "X";
  editor.Activate("7", boxes);
  EXPECT_EQ(boxes[kVocationalInstitutionBox], "");
}

TEST_F(VocationalConstantsTest, SaveStoresTheBoxesAndTheContextFromWhatWasStored) {
  VocationalConstantsEditor editor(folder.path());
  VocationalTexts boxes;
  editor.Activate("7", boxes);
  state.context.courseNames[0] = "FAKÜLTE";
  // The return value is an optional message: nullopt means that no box was refused. The
  // coefficient is typed with a decimal comma, stored as the number 2.5 and shown again as "2,5"
  // further down.
  EXPECT_EQ(editor.Save("7", Filled("05.06.2024", "4", "40", "2,5"), state.context), std::nullopt);
  data::Recordset row = Row("7");
  EXPECT_EQ(row.Field("tarih").AsText(), "05.06.2024");
  EXPECT_EQ(row.Field("der_adi"), data::Value("KURUM"));
  EXPECT_EQ(row.Field("dy").AsDouble(), 4);
  EXPECT_EQ(row.Field("sosss").AsDouble(), 40);
  EXPECT_FLOAT_EQ(static_cast<float>(row.Field("SOZ_SAP").AsDouble()), 2.5f);
  EXPECT_EQ(row.Field("Ders1"), data::Value("FİZİK"));
  EXPECT_EQ(state.context.vocationalCourseName, "FİZİK");
  EXPECT_EQ(state.context.vocationalQuestionCount, "40");
  // Save replaces the vocational values of the context and must leave the faculty course names as
  // they were.
  EXPECT_EQ(state.context.courseNames[0], "FAKÜLTE");

  VocationalTexts shown;
  editor.Activate("7", shown);
  EXPECT_EQ(shown[kVocationalCoefficientBox], "2,5");
  EXPECT_EQ(shown[kVocationalDateBox], "05.06.2024");
  EXPECT_EQ(shown[kVocationalPenaltyBox], "4");
}

// Counts are limited to 0..100: "150" becomes "100", "-5" becomes "0", and both ends stay. An
// empty text stays empty instead of turning into "0". Row and context must agree on the limited
// value, not on the typed one.
TEST_F(VocationalConstantsTest, TheQuestionCountIsClampedAndTheContextTakesTheStoredValue) {
  const struct {
    std::string typed, stored;
  } cases[] = {{"150", "100"}, {"-5", "0"}, {"40", "40"}, {"100", "100"}, {"", ""}};
  VocationalConstantsEditor editor(folder.path());
  VocationalTexts boxes;
  editor.Activate("7", boxes);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ClampedQuestionCount(c.typed), c.stored);
    EXPECT_EQ(editor.Save("7", Filled("", "4", c.typed, "1"), state.context), std::nullopt);
    EXPECT_EQ(Row("7").Field("sosss").AsText(), c.stored);
    EXPECT_EQ(state.context.vocationalQuestionCount, c.stored);
  }
}

TEST_F(VocationalConstantsTest, ARefusedBoxStoresNothingAndNamesItsField) {
  VocationalConstantsEditor editor(folder.path());
  VocationalTexts boxes;
  editor.Activate("7", boxes);
  // Stores a known good row first, so that the loop can tell an untouched row from one that was
  // partly written.
  ASSERT_EQ(editor.Save("7", Filled("01.01.2020", "3", "20", "1"), state.context), std::nullopt);
  const struct {
    VocationalTexts boxes;
    const char* caption;
  } cases[] = {{Filled("YARIN", "3", "20", "1"), "Tarih"},
               {Filled("01.01.2020", "A", "20", "1"), "Kaç Yanlış 1 Doğruyu Götürsün?"},
               {Filled("01.01.2020", "3", "20", "X"), "Katsayı"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // Reset in each round, because a context changed by a refused Save would otherwise carry over
    // and hide which case did it.
    state.context.vocationalCourseName = "ÖNCE";
    EXPECT_EQ(editor.Save("7", c.boxes, state.context), std::string(c.caption) + kFieldRefusedSuffix);
    EXPECT_EQ(Row("7").Field("dy").AsDouble(), 3);
    EXPECT_EQ(Row("7").Field("Ders1"), data::Value("FİZİK"));
    EXPECT_EQ(state.context.vocationalCourseName, "ÖNCE");
  }
  // An empty box stores the field empty.
  EXPECT_EQ(editor.Save("7", Filled("", "", "20", ""), state.context), std::nullopt);
  EXPECT_TRUE(Row("7").Field("tarih").IsNull());
  EXPECT_TRUE(Row("7").Field("dy").IsNull());
}

// Save returns nullopt here as well, although nothing was stored: the result reports refused boxes
// and does not prove that a row was written. The context stays too, since it follows the stored
// row.
TEST_F(VocationalConstantsTest, WithoutTheRowOrTheDatabaseNothingIsStored) {
  VocationalConstantsEditor editor(folder.path());
  state.context.vocationalCourseName = "ÖNCE";
  EXPECT_EQ(editor.Save("7", Filled("", "1", "1", "1"), state.context), std::nullopt);
  EXPECT_EQ(RowCount(), 0);
  EXPECT_EQ(state.context.vocationalCourseName, "ÖNCE");

  // No database can be opened under this path. Activate then sets the exam number and leaves the
  // course box as it is, instead of throwing.
  VocationalConstantsEditor closed(folder / "yok");
  EXPECT_FALSE(closed.IsOpen());
  VocationalTexts boxes;
  boxes[kVocationalCourseBox] = "KALIR";
  closed.Activate("7", boxes);
  EXPECT_EQ(boxes[kVocationalExamNumberBox], "7");
  EXPECT_EQ(boxes[kVocationalCourseBox], "KALIR");
  EXPECT_EQ(RowCount(), 0);
}

// The apostrophe in "1'" would end a quoted literal early if the number were pasted into a query
// text. Bound as a value it is plain data, and the number comes back whole.
TEST_F(VocationalConstantsTest, TheLookupTakesTheNumberAsBoundText) {
  apptest::AddVocationalExam(state, "1'");
  VocationalConstantsEditor editor(folder.path());
  VocationalTexts boxes;
  editor.Activate("1'", boxes);
  EXPECT_EQ(RowCount(), 1);
  EXPECT_EQ(boxes[kVocationalExamNumberBox], "1'");
}

}  // namespace
}  // namespace constants
