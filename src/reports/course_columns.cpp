/*
 * Picks a value by the band of the course count for column widths and font sizes, and writes the
 * averages row and the block lines on a sheet it is given. Row and column limits come from the
 * caller.
 */
#include "reports/course_columns.h"

#include "reports/column_letters.h"

namespace reports {

CourseBand CourseBandOf(int courseCount) {
  if (courseCount > 14) return CourseBand::Many;
  if (courseCount >= 11) return CourseBand::Middle;
  return CourseBand::Few;
}

double BandValues::Of(int courseCount) const {
  switch (CourseBandOf(courseCount)) {
    case CourseBand::Many:
      return many;
    case CourseBand::Middle:
      return middle;
    case CourseBand::Few:
      break;
  }
  return few;
}

void SetCourseColumnWidths(Sheet& sheet, int courseCount, int first, int last, const BandValues& widths) {
  if (last < first) return;
  sheet.SetColumnWidths(first, last, widths.Of(courseCount));
}

void WriteCourseAveragesRow(Sheet& sheet, const AveragesRow& averages) {
  sheet.SetText(averages.row, 2, kAveragesLabel);
  if (averages.divisor <= 0) return;
  const CellStyle format = NumberFormat(averages.numberFormat);
  // Only the column letters change inside the loop. With firstStudentRow 9, row 39 and divisor 30,
  // column D gets =SUM(D9:D38)/30.
  const std::string from = std::to_string(averages.firstStudentRow) + ":";
  const std::string to = std::to_string(averages.row - 1) + ")/" + std::to_string(averages.divisor);
  for (int c = averages.firstColumn; c <= averages.lastColumn; ++c) {
    const std::string letters = ColumnLetters(c);
    sheet.SetFormula(averages.row, c, "=SUM(" + letters + from + letters + to, format);
  }
}

void DrawCourseBorders(Sheet& sheet, int lastRow, int first, int last) {
  // With first 4 and last 10 the lines stand left of D, G and J.
  for (int c = first; c <= last; c += 3) sheet.AddBorders({8, c, lastRow, c}, kBorderLeft);
}

void SetCourseFontSize(Sheet& sheet, int courseCount, int lastRow, const BandValues& sizes) {
  // Four courses reach column 18.
  sheet.SetFontSize({1, 1, lastRow, 3 * (courseCount + 2)}, sizes.Of(courseCount));
}

}  // namespace reports
