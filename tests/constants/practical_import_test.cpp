/*
 * Reads fixture workbooks and imports points from them into the practical table poss0001, which is
 * created empty for each test. Every import goes through Request() or an ImportRequest written
 * out, and its result is the message text, with an empty string when there is nothing to tell.
 * Rows() then reads one field of the whole table in order, so that a changed, added or wrongly
 * touched row shows up in the comparison.
 */
#include "constants/practical_import.h"

#include <gtest/gtest.h>

#include "data/db_error.h"
#include "data/exam_tables.h"
#include "support/program_folder.h"

namespace {

using namespace constants;
using data::Value;

const std::filesystem::path kFixtures = SINAV_FIXTURES;
const std::string kPoints = (kFixtures / "practical_points.xls").string();

class PracticalImportTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  // The import does not create the table itself; without it only the open-failed message comes
  // back.
  void SetUp() override { data::CreatePracticalTable(state.sinavDb, "poss0001"); }
  // The slot counts from 1 and picks the field, 1 for E_TURP and 2 for E_MATP, while the columns
  // count from 0.
  ImportRequest Request(int slot, int numberColumn, int pointsColumn, const std::string& path = kPoints) {
    return {folder.path(), path, "0001", slot, numberColumn, pointsColumn};
  }
  // Sets only the number and the one field, leaving the other points of the row null.
  void AddStudent(const std::string& number, const std::string& field, const Value& points) {
    data::Recordset rs = state.sinavDb.OpenTable("poss0001");
    rs.AddNew();
    rs.SetField("E_Grno", Value(number));
    rs.SetField(field, points);
    rs.Update();
  }
  // Rows of the table by student number, in the order they were added: number -> field value.
  std::vector<std::pair<std::string, Value>> Rows(const std::string& field) {
    std::vector<std::pair<std::string, Value>> rows;
    data::Recordset rs = state.sinavDb.OpenTable("poss0001");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) rows.push_back({rs.Field("E_Grno").AsText(), rs.Field(field)});
    return rows;
  }
};

TEST(PracticalColumns, FirstTenNamesOrNoneWithoutDataRows) {
  const std::vector<std::string> names = WorkbookColumnNames(kPoints);
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names[0], "Numara");
  EXPECT_EQ(names[2], "Pratik");
  EXPECT_EQ(names[9], "K10");
  // A sheet with headings but no data rows offers no columns at all, as there would be nothing to
  // import.
  EXPECT_TRUE(WorkbookColumnNames(kFixtures / "practical_heading_only.xls").empty());
  EXPECT_EQ(WorkbookColumnNames(kFixtures / "practical_three_columns.xls"),
            (std::vector<std::string>{"Numara", "Ad", "Puan"}));
  // A file that is no workbook throws instead of giving an empty list, so a caller can tell the
  // two apart.
  EXPECT_THROW(WorkbookColumnNames(kFixtures / "README.md"), data::DbError);
}

TEST_F(PracticalImportTest, PointsIntoTheChosenSlot) {
  AddStudent("1003", "E_MATP", Value(55.0));
  AddStudent("1004", "E_MATP", Value(44.0));
  AddStudent("1004", "E_TURP", Value(11.0));  // a second row of the same number stays as it is
  AddStudent("2000", "E_MATP", Value(33.0));  // not in the sheet
  // Slot 2 is E_MATP, numbers come from column 0 and points from column 2.
  const std::string message = ImportPracticalPoints(Request(2, 0, 2));
  EXPECT_EQ(message,
            "Tamamlandı\rAtlanan satır (boş ya da 14 karakterden uzun öğrenci no): 3 (satır 4, 6, 7)"
            "\rSayı olarak okunamayan puan, önceki değer kaldı: 1 (satır 9)");
  // The four rows from above keep their places and the new students follow. Of the two 1004 rows
  // only the first is matched, and 2000 is untouched because the sheet does not name it.
  const std::vector<std::pair<std::string, Value>> expected = {
      {"1003", Value()},       // an empty points cell empties the field
      {"1004", Value(44.0)},   // a text that is no number keeps the previous value
      {"1004", Value()},
      {"2000", Value(33.0)},
      {"1001", Value(90.0)},   // number cell and text cell of the same digits: one row, the later points
      {"1002", Value(72.5)},   // a text with a decimal comma
  };
  EXPECT_EQ(Rows("E_MATP"), expected);
  // Row 2 is the second 1004 and keeps its 11; row 4 is the newly added 1001, whose other slot
  // stays null.
  EXPECT_EQ(Rows("E_TURP")[2].second, Value(11.0));
  EXPECT_TRUE(Rows("E_TURP")[4].second.IsNull());
}

TEST_F(PracticalImportTest, NothingHappensOrOneMessage) {
  struct Case {
    ImportRequest request;
    std::string message;
  };
  const std::string missing = (folder.path() / "yok.xls").string();
  // The empty path is a cancelled dialog and gives no message; nullopt is a list without a choice.
  // A sheet with headings only counts as completed.
  const Case cases[] = {
      {Request(1, 0, 2, ""), ""},
      {Request(1, 0, 2, missing), missing + " isimli dosya bulunamadı"},
      {{folder.path(), kPoints, "0001", std::nullopt, 0, 2}, kNothingChosenMessage},
      {{folder.path(), kPoints, "0001", 1, 0, std::nullopt}, kNothingChosenMessage},
      {Request(1, 0, 2, (kFixtures / "practical_heading_only.xls").string()), "Tamamlandı"},
      {{folder.path(), kPoints, "0002", 1, 0, 2}, kImportOpenFailedMessage},  // no table poss0002
  };
  for (const Case& c : cases) EXPECT_EQ(ImportPracticalPoints(c.request), c.message) << c.message;
  // Checked once after all cases: none of them may have added a row.
  EXPECT_EQ(state.sinavDb.OpenTable("poss0001").RecordCount(), 0);
}

// Column 3 is the sheet's column D, where D2 holds a formula. One such cell stops the whole
// import, and the message names it.
TEST_F(PracticalImportTest, FormulaCellInAChosenColumnStoresNothing) {
  AddStudent("1001", "E_TURP", Value(5.0));
  const std::string message = ImportPracticalPoints(Request(1, 0, 3));
  EXPECT_NE(message.find("D2"), std::string::npos) << message;
  EXPECT_NE(message.find("Hiçbir puan kaydedilmedi."), std::string::npos) << message;
  // All or nothing: the old 5 is still there and no student from the sheet was added.
  EXPECT_EQ(Rows("E_TURP"), (std::vector<std::pair<std::string, Value>>{{"1001", Value(5.0)}}));
}

TEST_F(PracticalImportTest, MissingTableIsReported) {
  state.sinavDb.DropTable("poss0001");
  EXPECT_EQ(ImportPracticalPoints(Request(1, 0, 2)), kImportOpenFailedMessage);
}

}  // namespace
