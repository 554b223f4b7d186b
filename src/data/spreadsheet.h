#pragma once
// A spreadsheet file (.xls) opened as a database: its first worksheet is a read-only table whose
// first row names the fields; columns are also addressed by position from 0.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/value.h"

namespace data {

class SpreadsheetTable {
 public:
  // Opens the first worksheet; throws DbError (Turkish message) when the file cannot be read.
  static SpreadsheetTable OpenFirstSheet(const std::filesystem::path& path);

  int FieldCount() const { return static_cast<int>(fieldNames_.size()); }
  const std::string& FieldName(int column) const { return fieldNames_.at(column); }
  int FieldIndex(std::string_view name) const;  // case-insensitive; -1 when absent
  long RowCount() const { return static_cast<long>(rows_.size()); }  // data rows, heading excluded

  // A cell of a data row (0-based row after the heading, 0-based column): text, number, date or
  // Null for an empty cell. A formula cell holds no readable value: throws DbError naming the
  // cell (for example "C4").
  Value Cell(long row, int column) const;

 private:
  struct CellData {
    Value value;
    bool formula = false;
  };
  std::string fileName_;  // names the file in messages
  std::vector<std::string> fieldNames_;
  std::vector<std::vector<CellData>> rows_;
};

}  // namespace data
