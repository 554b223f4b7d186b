#pragma once
// The sheet steps that the course score, theory-practical and threshold grade workbooks share:
// widths and font sizes by the band of the course count, the averages row under the student rows,
// and the left lines of the course blocks.
#include <string>

#include "reports/workbook.h"

namespace reports {

// The band of a course count: more than 14, 11 to 14, 10 or fewer (0 included).
enum class CourseBand { Many, Middle, Few };
CourseBand CourseBandOf(int courseCount);

// One value per band.
struct BandValues {
  double many = 0, middle = 0, few = 0;
  double Of(int courseCount) const;
};

inline constexpr BandValues kCourseColumnWidths{1.43, 2.6, 4.57};

// Every column from `first` to `last` at the width of the band of `courseCount`; nothing when
// `last` is below `first`.
void SetCourseColumnWidths(Sheet& sheet, int courseCount, int first, int last,
                           const BandValues& widths = kCourseColumnWidths);

inline constexpr const char* kAveragesLabel = "Ortalamalar";

// The averages row: "Ortalamalar" in column B of `row`, then in each column from `first` to
// `last` the live mean "=SUM(<L><firstStudentRow>:<L><row - 1>)/<divisor>" in `numberFormat`.
// Without a student (divisor 0) only the label is written: the mean would take in its own cell
// and divide by 0.
struct AveragesRow {
  int row = 9;
  int firstColumn = 4, lastColumn = 3;
  int firstStudentRow = 9;
  int divisor = 0;  // the number of students
  std::string numberFormat = "0.00";
};
void WriteCourseAveragesRow(Sheet& sheet, const AveragesRow& averages);

// A thin black line at the left of every third column from `first` to `last`, rows 8 to
// `lastRow`.
void DrawCourseBorders(Sheet& sheet, int lastRow, int first, int last);

// The font size of the band of `courseCount` over A1 to column 3(courseCount + 2) of `lastRow`.
void SetCourseFontSize(Sheet& sheet, int courseCount, int lastRow, const BandValues& sizes);

}  // namespace reports
