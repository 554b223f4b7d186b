#pragma once
// Whether a report's sheet fits a spreadsheet's sheet (kLastSheetRow rows, kLastSheetColumn
// columns), decided from its number of students before the report writes a cell: a report too
// large says how many students would fit and writes nothing.
#include <functional>
#include <string>
#include <string_view>

#include "reports/report_prologue.h"

namespace reports {

// Where a report's sheet ends for n students (n >= 0): its last row, growing with n, and its last
// column.
struct SheetExtent {
  std::function<long long(long long students)> lastRow;
  int lastColumn = 1;
};

// The most students whose sheet ends within `rows` rows; 0 also when not even none fit.
long long StudentsThatFit(const SheetExtent& extent, long long rows);

// What the report says when its sheet does not fit; `sheetName` names the sheet of a report of
// several ("" for one).
std::string SheetTooSmallMessage(const SheetExtent& extent, long long students, long long rows,
                                 std::string_view sheetName);

// True when the sheet of `students` students fits request.sheetRows rows and the sheet's columns;
// otherwise the message is shown and false returned.
bool FitsOnSheet(ReportRequest& request, long long students, const SheetExtent& extent,
                 std::string_view sheetName = "");

}  // namespace reports
