/*
 * Turns a table into text lines, one cell at a time. DumpRowsOfFile opens a database and hands it
 * to DumpRows, which reads the table definition once and passes each cell with its field
 * definition to DumpCell. That picks the text form by the value first and the field type second.
 */
#include "data/rows_dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace data {
namespace {

std::string EscapedText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\0': out += "\\0"; break;
      default: out += c;
    }
  }
  return out;
}

std::string SingleText(double value) {
  char buffer[64];
  // The narrowing to float picks the shortest float text: 0.1 stored as a Single gives 0.1, not
  // 0.10000000149011612.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  return std::string(buffer, result.ptr);
}

// The civil date of a day count from 30.12.1899 (days from 1.1.1970 moved by 25569).
void CivilFromDays(long long days, int& year, int& month, int& day) {
  // Counts from 1 March of year 0, so a leap day falls at the end of its year. Day 0 gives z
  // 693899, era 4, yoe 299, doy 304, mp 9: 1899-12-30.
  long long z = days - 25569 + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::string DateText(double serial) {
  long long days = static_cast<long long>(std::floor(serial));
  long long seconds = std::llround((serial - static_cast<double>(days)) * 86400.0);
  // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes day 2 at 00:00:00
  // instead of hour 24.
  if (seconds >= 86400) {
    ++days;
    seconds -= 86400;
  }
  int year = 0, month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02lld:%02lld:%02lld", year, month, day, seconds / 3600,
                seconds / 60 % 60, seconds % 60);
  return buffer;
}

}  // namespace

std::string DumpCell(const FieldDef& field, const Value& value) {
  // Cannot be mistaken for a text, whose backslashes are doubled.
  if (value.IsNull()) return "\\N";
  if (value.IsText()) return EscapedText(value.AsText());
  switch (field.type) {
    case FieldType::Integer:
    case FieldType::Long:
      return std::to_string(value.AsInteger());
    case FieldType::Single:
      return SingleText(value.AsDouble());
    case FieldType::Date:
      return DateText(value.AsDate() ? value.AsDate()->serial : value.AsDouble());
    case FieldType::Text:
      break;
  }
  return EscapedText(value.AsText());
}

// Rows go out as they are read, so a throw midway leaves the earlier lines in the stream.
void DumpRows(Database& db, std::string_view table, std::ostream& out) {
  const TableDef def = db.GetTableDef(table);
  std::string line;
  for (size_t i = 0; i < def.fields.size(); ++i) line += (i ? "\t" : "") + def.fields[i].name;
  out << line << '\n';
  Recordset rows = db.OpenTable(table);
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    line.clear();
    for (size_t i = 0; i < def.fields.size(); ++i) {
      if (i) line += '\t';
      line += DumpCell(def.fields[i], rows.Field(static_cast<int>(i)));
    }
    out << line << '\n';
  }
}

void DumpRowsOfFile(const std::filesystem::path& path, std::string_view table, std::ostream& out) {
  Database db = Database::Open(path);
  DumpRows(db, table, out);
  db.Close();
}

}  // namespace data
