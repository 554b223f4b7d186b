// The sheet steps shared by the course workbooks, as tables over the course counts and the number
// of students.
#include <gtest/gtest.h>

#include "reports/column_letters.h"
#include "reports/course_columns.h"
#include "reports/course_fields.h"

using reports::BandValues;
using reports::Sheet;
using reports::Workbook;

namespace {

struct BandCase {
  int courses;
  double width;
  double fontSize;
};

// Three bands are tested at their edges: up to 10 courses, 11 to 14, and 15 or more. More courses
// mean narrower columns and smaller type.
TEST(CourseColumnsTest, WidthsAndFontSizeFollowTheBandOfTheCourseCount) {
  const BandCase cases[] = {{0, 4.57, 9}, {10, 4.57, 9}, {11, 2.6, 8}, {14, 2.6, 8}, {15, 1.43, 6}, {30, 1.43, 6}};
  for (const BandCase& c : cases) {
    Workbook workbook({"Sayfa 1"});
    Sheet& sheet = workbook.SheetAt(0);
    // Three columns per course from column 4 on: 10 courses end at 3 * 10 + 3 = 33. With 0 courses
    // the last column is 3, below the first, and no width may be set.
    reports::SetCourseColumnWidths(sheet, c.courses, 4, 3 * c.courses + 3);
    // The values go from the band with the most courses to the one with the fewest: 6 for 15 and
    // more, 8 for 11 to 14, 9 up to 10.
    reports::SetCourseFontSize(sheet, c.courses, 12, BandValues{6, 8, 9});
    if (c.courses > 0) {
      EXPECT_DOUBLE_EQ(*sheet.ColumnWidth(4), c.width) << c.courses;
      EXPECT_DOUBLE_EQ(*sheet.ColumnWidth(3 * c.courses + 3), c.width) << c.courses;
    } else {
      EXPECT_FALSE(sheet.ColumnWidth(4)) << "no column when the last is below the first";
    }
    EXPECT_FALSE(sheet.ColumnWidth(3 * c.courses + 4)) << c.courses;
    // The font range: A1 to column 3(n + 2) of the last row, empty cells included.
    const int corner = 3 * (c.courses + 2);
    EXPECT_DOUBLE_EQ(sheet.Style(1, 1).fontSize, c.fontSize) << c.courses;
    EXPECT_DOUBLE_EQ(sheet.Style(12, corner).fontSize, c.fontSize) << c.courses;
    EXPECT_FALSE(sheet.HasCell(12, corner + 1)) << c.courses;
    EXPECT_FALSE(sheet.HasCell(13, 1)) << c.courses;
  }
}

struct AveragesCase {
  int students;
  const char* firstFormula;  // "" for none
};

// Covers no student, one student and many, because the range and the divisor both depend on the
// number of rows.
TEST(CourseColumnsTest, TheAveragesRowOverTheStudentRows) {
  const AveragesCase cases[] = {{0, ""}, {1, "SUM(D9:D9)/1"}, {25, "SUM(D9:D33)/25"}};
  for (const AveragesCase& c : cases) {
    Workbook workbook({"Sayfa 1"});
    Sheet& sheet = workbook.SheetAt(0);
    // Students hold 1, 2, ... n in column D, so the mean must be (n + 1) / 2, for example 13 for
    // 25 students.
    for (int s = 0; s < c.students; ++s) sheet.SetNumber(9 + s, 4, s + 1);
    const int row = 9 + c.students;
    // The values are the target row, the first and last averaged column, the first student row,
    // the divisor and the number format. The summed range ends on the row above the target.
    reports::WriteCourseAveragesRow(sheet, {row, 4, 6, 9, c.students, "0.00"});
    EXPECT_EQ(sheet.Value(row, 2).text, reports::kAveragesLabel);
    EXPECT_EQ(sheet.Formula(row, 4), c.firstFormula) << c.students;
    // Without students only the label is written: a formula would have an empty range and divide
    // by zero.
    if (c.students == 0) {
      EXPECT_FALSE(sheet.HasCell(row, 4));
      continue;
    }
    // The cell carries the computed result beside its formula, so the mean can be read without a
    // spreadsheet program.
    EXPECT_DOUBLE_EQ(sheet.Value(row, 4).number, (c.students + 1) / 2.0);
    EXPECT_EQ(sheet.Style(row, 6).numberFormat, "0.00");
    EXPECT_FALSE(sheet.HasCell(row, 7));
  }
  // Another first row, divisor and format, as the later workbooks pass them.
  Workbook workbook({"S"});
  Sheet& sheet = workbook.SheetAt(0);
  // Rows 8 to 49 are 42 rows but the divisor is 35: it is taken as passed and not counted from the
  // range. Column 30 is AD.
  reports::WriteCourseAveragesRow(sheet, {50, 30, 30, 8, 35, "0.0"});
  EXPECT_EQ(sheet.Formula(50, 30), "SUM(AD8:AD49)/35");
  EXPECT_EQ(sheet.Style(50, 30).numberFormat, "0.0");
}

TEST(CourseColumnsTest, BordersAtTheLeftOfEveryThirdColumnFromRowEight) {
  for (const int courses : {0, 1, 13, 30}) {
    Workbook workbook({"Sayfa 1"});
    Sheet& sheet = workbook.SheetAt(0);
    // The last column is 3n + 4, one past the last course, so that course is closed by a line too.
    // One course gives lines at columns 4 and 7, no course the one at 4.
    reports::DrawCourseBorders(sheet, 9, 4, 3 * courses + 4);
    for (int c = 1; c <= 3 * courses + 6; ++c) {
      const bool line = c >= 4 && c <= 3 * courses + 4 && (c - 4) % 3 == 0;
      EXPECT_EQ(sheet.Style(8, c).borders, line ? reports::kBorderLeft : 0) << courses << " " << c;
      EXPECT_EQ(sheet.Style(9, c).borders, line ? reports::kBorderLeft : 0) << courses << " " << c;
      // Row 7 must not even gain empty cells, since the lines start at row 8.
      EXPECT_FALSE(sheet.HasCell(7, c));
    }
  }
}

// Slots 1 and 12 have field names with a stem of their own, while 13 and 30 put the slot number
// into the name. The cases 12 and 13 sit on both sides of that change.
TEST(CourseFieldsTest, SlotFieldNamesByStem) {
  const std::tuple<int, char, const char*> cases[] = {
      {1, 'D', "E_TURD"}, {1, 'P', "E_TURP"}, {12, 'Y', "E_OLCY"}, {13, 'N', "E_d13N"}, {30, 'D', "E_d30D"}};
  for (const auto& [slot, kind, name] : cases) EXPECT_EQ(reports::CourseSlotField(slot, kind), name);
}

}  // namespace
