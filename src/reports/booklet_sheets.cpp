/*
 * Supplies the per-booklet reports with keys and students and writes the parts their sheets have
 * in common. The students are read once into memory, and the report then filters that list for its
 * five sheets, so the recordset is not walked again. BookletSheetsFit is meant to run on that list
 * before a workbook is opened.
 */
#include "reports/booklet_sheets.h"

#include <algorithm>

#include "reports/report_conventions.h"
#include "text/characters.h"

namespace reports {

namespace {

const std::string kEmptyKey(250, ' ');

}  // namespace

std::string BookletLetter(int booklet) { return std::string(1, static_cast<char>('A' + booklet - 1)); }

BookletKeys ReadBookletKeys(app::AppState& state) {
  try {
    data::Recordset& keys = state.recordsets.cevapRs;
    if (keys.RecordCount() < 1) return std::nullopt;
    // Seek works on the current index, so it is set first. cevapRs is shared with the key editors,
    // and this call changes its index and current row.
    keys.SetIndex("S_No");
    keys.MoveFirst();
    keys.Seek({data::Value(state.context.currentExamNo)});
    if (keys.NoMatch()) return std::nullopt;
    std::array<std::string, kBookletCount> found;
    for (int k = 0; k < kBookletCount; ++k) {
      // The field name is built from the index: 0 gives sozel_a and 4 gives sozel_e.
      found[k] = keys.Field(std::string("sozel_") + static_cast<char>('a' + k)).AsText();
      if (found[k].empty()) found[k] = kEmptyKey;
    }
    return found;
  } catch (const std::exception&) {
    return std::nullopt;  // no key is shown
  }
}

std::vector<BookletStudent> ReadBookletStudents(data::Recordset& results, const std::vector<std::string>& fields) {
  std::vector<BookletStudent> students;
  if (results.RecordCount() < 1) return students;
  for (results.MoveFirst(); !results.Eof(); results.MoveNext()) {
    BookletStudent student{results.Field("E_KT").AsText(), results.Field("E_Grno"), results.Field("E_Adi"),
                           results.Field("E_CEVSOS").AsText(), {}};
    student.fields.reserve(fields.size());
    for (const std::string& field : fields) student.fields.push_back(results.Field(field));
    students.push_back(std::move(student));
  }
  return students;
}

bool BookletSheetsFit(ReportRequest& request, const std::vector<BookletStudent>& students, const SheetExtent& extent) {
  for (int k = 1; k <= kBookletCount; ++k) {
    const std::string booklet = BookletLetter(k);
    const auto count = std::count_if(students.begin(), students.end(),
                                     [&](const BookletStudent& student) { return student.booklet == booklet; });
    // Stops at the first booklet that does not fit, so at most one refusal is reported.
    if (!FitsOnSheet(request, count, extent, booklet)) return false;
  }
  return true;
}

void WriteBookletSheetHead(Sheet& sheet, const app::AppState& state, const std::string& today) {
  PlaceReportLogo(sheet, state.programFolder);
  sheet.SetColumnWidth(1, 3.57);
  sheet.SetColumnWidth(2, 10.29);
  sheet.SetColumnWidth(3, 25.14);
  WriteReportHeader(sheet, 4, 9, state.context, today);
  sheet.SetText(8, 1, "S/N");
  sheet.SetText(8, 2, "No");
  sheet.SetText(8, 3, "Ad Soyad");
}

void WriteStudentHead(Sheet& sheet, int row, const BookletStudent& student, bool mask) {
  // The number follows from the row: row 9 gives 1 and row 12 gives 4. Rows must therefore be
  // filled without gaps.
  sheet.SetNumber(row, 1, row - kFirstBookletStudentRow + 1);
  sheet.SetField(row, 2, ShownStudentNumber(student.number, mask));
  sheet.SetField(row, 3, student.name);
}

void WriteCharacters(Sheet& sheet, int row, std::string_view characters, int count, int firstColumn, int step) {
  // Splits by character and not by byte, so a Turkish letter of two bytes takes one cell.
  const auto split = text::SplitCharacters(characters);
  const int last = std::min<int>(count, static_cast<int>(split.size()));
  // With first column 4, the third character goes to column 6 at step 1 and to column 8 at step 2.
  // A count of 0 or less writes nothing.
  for (int q = 1; q <= last; ++q) sheet.SetText(row, firstColumn + (q - 1) * step, split[q - 1]);
}

bool MarkedRight(const std::vector<std::string_view>& characters, int q, char first, char last) {
  if (q < 1 || q > static_cast<int>(characters.size())) return false;
  const std::string_view c = characters[q - 1];
  // A character of several bytes fails the size test, so its first byte is not compared. With the
  // range A to E, "C" passes, while "c" and a blank do not.
  return c.size() == 1 && c[0] >= first && c[0] <= last;
}

}  // namespace reports
