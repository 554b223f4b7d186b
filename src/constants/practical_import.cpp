/*
 * Copies one course's points from a workbook's first sheet into the exam's practical table. The
 * column names offered to the user come from one function; the positions chosen among them return
 * in the request to the other. The import opens the database and the table first, then reads the
 * sheet and writes its rows inside one transaction. Problems come back as message text, while rows
 * it could not use fully are collected and listed at the end.
 */
#include "constants/practical_import.h"

#include <algorithm>

#include "app/app_state.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/exam_tables.h"
#include "data/number_text.h"
#include "data/spreadsheet.h"
#include "text/numbers.h"
#include "text/turkish.h"
#include "text/system_reason.h"

namespace constants {
namespace {

using data::Value;

// A number cell gives its digits, a text cell its text without blanks at both ends.
std::string StudentNumber(const Value& cell) {
  // The table is searched by text, so a number cell has to become text too.
  if (cell.IsNumber()) return text::FormatDecimal(cell.AsDouble());
  return std::string(text::Trim(cell.AsText()));
}

// The points to store: nullopt when the cell holds no number (the field keeps its value).
std::optional<Value> Points(const Value& cell) {
  // Three outcomes: a blank cell gives Null, which clears the stored points; a number is stored;
  // anything else gives nullopt, which leaves the field alone.
  if (cell.IsNull()) return Value();
  if (cell.IsNumber()) return Value(cell.AsDouble());
  if (cell.IsText()) {
    if (text::Trim(cell.AsText()).empty()) return Value();
    if (std::optional<double> number = data::ParseNumberText(cell.AsText())) return Value(*number);
  }
  return std::nullopt;
}

// Rows 3, 7 and 12 give "3, 7, 12".
std::string RowList(const std::vector<long>& rows) {
  std::string list;
  for (long row : rows) list += (list.empty() ? "" : ", ") + std::to_string(row);
  return list;
}

}  // namespace

std::vector<std::string> WorkbookColumnNames(const std::filesystem::path& workbook) {
  const data::SpreadsheetTable sheet = data::SpreadsheetTable::OpenFirstSheet(workbook);
  std::vector<std::string> names;
  if (sheet.RowCount() == 0) return names;
  for (int column = 0; column < std::min(kOfferedColumns, sheet.FieldCount()); ++column)
    names.push_back(sheet.FieldName(column));
  return names;
}

std::string ImportPracticalPoints(const ImportRequest& request) {
  if (request.workbookPath.empty()) return "";
  const std::filesystem::path workbook = request.workbookPath;
  // With an error code exists does not throw; a path that cannot be examined counts as not found.
  std::error_code ignored;
  if (!std::filesystem::exists(workbook, ignored)) return request.workbookPath + kFileNotFoundSuffix;

  data::Database db;
  data::Recordset points;
  // Used as the length limit when the table definition does not list E_Grno.
  int numberSize = 14;
  try {
    db = data::Database::Open(request.programFolder / "sinav.mdb");
    const std::string table = data::PracticalTableName(request.currentExamNo);
    points = db.OpenTable(table);
    // Seek works on the current index, so this must come before the row loop.
    points.SetIndex("Numara");
    if (const data::FieldDef* field = db.GetTableDef(table).FindField("E_Grno")) numberSize = field->size;
  } catch (const data::DbError&) {
    return kImportOpenFailedMessage;
  }

  std::vector<long> skipped, unreadable;
  try {
    const data::SpreadsheetTable sheet = data::SpreadsheetTable::OpenFirstSheet(workbook);
    // A sheet without rows offers no columns to choose, so it is answered before the choices are
    // checked.
    if (sheet.RowCount() == 0) return kImportDoneMessage;
    if (!request.slot || !request.numberColumn || !request.pointsColumn) return kNothingChosenMessage;
    const std::string field = "E_" + data::CourseSlotStem(*request.slot) + "P";
    // Nothing is kept until Commit after the last row; an exception on the way leaves the table as
    // it was.
    data::Transaction transaction(db);
    for (long row = 0; row < sheet.RowCount(); ++row) {
      const long sheetRow = row + 2;  // the heading is row 1
      const std::string number = StudentNumber(sheet.Cell(row, *request.numberColumn));
      const std::optional<Value> value = Points(sheet.Cell(row, *request.pointsColumn));
      // Checked before the points, so a skipped row is not listed as unreadable as well.
      if (number.empty() || static_cast<int>(text::CharacterCount(number)) > numberSize) {
        skipped.push_back(sheetRow);
        continue;
      }
      // The row is still written: a new student is added without points, a known one keeps the old
      // value.
      if (!value) unreadable.push_back(sheetRow);
      bool found = false;
      if (points.RecordCount() > 0) {
        points.MoveFirst();
        points.Seek({Value(number)});
        found = !points.NoMatch();
      }
      // Edit or AddNew must open the record before SetField, and Update stores it.
      if (found)
        points.Edit();
      else
        points.AddNew();
      points.SetField("E_Grno", Value(number));
      if (value) points.SetField(field, *value);
      points.Update();
    }
    transaction.Commit();
  } catch (const std::exception& e) {
    return text::ExceptionReason(e) + app::kLineBreak + "Hiçbir puan kaydedilmedi.";
  }

  std::string message = kImportDoneMessage;
  if (!skipped.empty())
    message += std::string(app::kLineBreak) + "Atlanan satır (boş ya da " + std::to_string(numberSize) +
               " karakterden uzun öğrenci no): " +
               std::to_string(skipped.size()) + " (satır " + RowList(skipped) + ")";
  if (!unreadable.empty())
    message += std::string(app::kLineBreak) + "Sayı olarak okunamayan puan, önceki değer kaldı: " +
               std::to_string(unreadable.size()) + " (satır " + RowList(unreadable) + ")";
  return message;
}

}  // namespace constants
