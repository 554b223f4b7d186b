#pragma once
// The rows of one table as text, for checking what a run stored: the field names, then a line per
// row in the order the rows were added, fields in field order, tab-separated, UTF-8, each line
// ended by a line feed. Null is \N; a text as stored with \ written \\, tab \t, CR \r, LF \n and
// NUL \0 (an empty text is an empty cell); Integer and Long in decimal; Single as the shortest
// text that reads back as the same 32-bit float; a date as yyyy-MM-dd HH:mm:ss.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "data/database.h"

namespace data {

// One cell as the dump writes it.
std::string DumpCell(const FieldDef& field, const Value& value);

// Writes the table's rows; throws DbError when the table is missing.
void DumpRows(Database& db, std::string_view table, std::ostream& out);

// Opens the file (never creating one) and dumps the table.
void DumpRowsOfFile(const std::filesystem::path& path, std::string_view table, std::ostream& out);

}  // namespace data
