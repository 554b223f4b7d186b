/*
 * Decides from a report's row function and last column whether its sheet fits. FitsOnSheet makes
 * the check and, on failure, shows the text of SheetTooSmallMessage, which has StudentsThatFit
 * work out the largest number of students.
 */
#include "reports/sheet_fit.h"

#include "reports/column_letters.h"

namespace reports {

long long StudentsThatFit(const SheetExtent& extent, long long rows) {
  if (extent.lastRow(0) > rows) return 0;
  // The sheet grows by at least a row a student, so no more than `rows` students fit.
  long long fit = 0, beyond = rows + 1;
  // A binary search in which `fit` always fits and `beyond` never does. With lastRow(n) = 8 + n
  // and 20 rows, it tries 10 (fits), 15 (too many), 12 (fits) and 13 (too many), and returns 12.
  while (beyond - fit > 1) {
    const long long middle = fit + (beyond - fit) / 2;
    if (extent.lastRow(middle) <= rows) fit = middle;
    else beyond = middle;
  }
  return fit;
}

std::string SheetTooSmallMessage(const SheetExtent& extent, long long students, long long rows,
                                 std::string_view sheetName) {
  const std::string quoted = "\"" + std::string(sheetName) + "\" sayfası";
  // Columns are tested first because their number does not depend on the students, so naming a
  // smaller number of students would not help.
  if (extent.lastColumn > kLastSheetColumn)
    return "Rapor bir sayfaya sığmıyor: " + (sheetName.empty() ? std::string() : quoted + " ") +
           std::to_string(extent.lastColumn) + " sütun tutuyor, bir sayfa en çok " + std::to_string(kLastSheetColumn) +
           " sütun alır.\rRapor yazılmadı.";
  return "Rapor bir sayfaya sığmıyor: " + (sheetName.empty() ? std::string() : quoted + "nda ") +
         std::to_string(students) + " öğrenci " + std::to_string(extent.lastRow(students)) +
         " satır tutuyor, bir sayfa en çok " + std::to_string(rows) + " satır alır.\rBir sayfaya en çok " +
         std::to_string(StudentsThatFit(extent, rows)) + " öğrenci sığar; rapor yazılmadı.";
}

bool FitsOnSheet(ReportRequest& request, long long students, const SheetExtent& extent, std::string_view sheetName) {
  if (extent.lastColumn <= kLastSheetColumn && extent.lastRow(students) <= request.sheetRows) return true;
  request.dialogs.Message(SheetTooSmallMessage(extent, students, request.sheetRows, sheetName));
  return false;
}

}  // namespace reports
