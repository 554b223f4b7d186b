#pragma once
// What the per-booklet workbooks (answer details, item-total correlation, KR-20) share: the five
// booklet letters, the exam's answer keys from Cevap, the students of the results table read once
// for the five passes, and the head of each booklet sheet.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "data/recordset.h"
#include "data/value.h"
#include "reports/sheet_fit.h"
#include "reports/workbook.h"

namespace reports {

inline constexpr int kBookletCount = 5;
inline constexpr int kFirstBookletStudentRow = 9;

// "A" to "E" for 1 to 5.
std::string BookletLetter(int booklet);

using BookletKeys = std::optional<std::array<std::string, kBookletCount>>;

// The keys of booklets "A" to "E" of the exam's Cevap row, found through cevapRs (index S_No, a
// seek of currentExamNo); a field without characters is 250 blanks. nullopt without a row, also
// when the table cannot be read: no key is shown then, and no message.
BookletKeys ReadBookletKeys(app::AppState& state);

struct BookletStudent {
  std::string booklet;  // E_KT as stored
  data::Value number;   // E_Grno
  data::Value name;     // E_Adi
  std::string marks;    // E_CEVSOS, "" without one
  std::vector<data::Value> fields;  // the further fields asked for, in their order
};

// Every row of the results table in its current order, with the further fields named. A field
// the table lacks throws (the report cannot be made).
std::vector<BookletStudent> ReadBookletStudents(data::Recordset& results, const std::vector<std::string>& fields = {});

// True when the sheet of each booklet, with the booklet's students, fits (FitsOnSheet); the first
// that does not is said.
bool BookletSheetsFit(ReportRequest& request, const std::vector<BookletStudent>& students, const SheetExtent& extent);

// The head of a booklet sheet: the logo, the widths of A to C (3.57, 10.29, 25.14), the header
// block (labels in D, values in I) and the headings "S/N", "No", "Ad Soyad" of row 8.
void WriteBookletSheetHead(Sheet& sheet, const app::AppState& state, const std::string& today);

// The first three cells of a student's row from row 9: the serial number on the sheet (A), the
// student number, masked when `mask` (B), the name (C).
void WriteStudentHead(Sheet& sheet, int row, const BookletStudent& student, bool mask);

// The characters of a text, one per cell of the row: character q (from 1, up to `count`) in
// column firstColumn + (q - 1) * step; nothing past the text's end.
void WriteCharacters(Sheet& sheet, int row, std::string_view characters, int count, int firstColumn, int step = 1);

// True when character q (from 1) of the mark string is an upper-case letter from `first` to `last`
// (a right answer as the evaluation stores it); never past the string's end.
bool MarkedRight(const std::vector<std::string_view>& characters, int q, char first, char last);

}  // namespace reports
