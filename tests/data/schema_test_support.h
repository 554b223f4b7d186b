#pragma once
// Shared by the schema, per-exam table and maintenance tests: readable forms of a table's layout
// and of a database's rows.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/layout_dump.h"

namespace schema_test {

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The dump lines of one table, e.g. "FIELD\tIsimler\t0\tSec_Kod\tTEXT\t14\tno".
inline std::vector<std::string> TableLayout(const data::Database& db, const std::string& table) {
  return Lines(data::DumpLayout(db.GetTableDef(table)));
}

inline std::vector<std::string> FieldNames(const data::Database& db, const std::string& table) {
  std::vector<std::string> names;
  for (const auto& f : db.GetTableDef(table).fields) names.push_back(f.name);
  return names;
}

// "name(key1,key2)" per index, in the order appended.
inline std::vector<std::string> IndexSummary(const data::Database& db, const std::string& table) {
  std::vector<std::string> out;
  for (const auto& x : db.GetTableDef(table).indexes) {
    std::string s = x.name + "(";
    for (size_t i = 0; i < x.fields.size(); ++i) s += (i ? "," : "") + x.fields[i];
    out.push_back(s + ")");
  }
  return out;
}

inline std::string ValueText(const data::Value& v) {
  if (v.IsNull()) return "Null";
  if (v.IsText()) return "T'" + v.AsText() + "'";
  if (v.IsDate()) return "D" + std::to_string(v.AsDate()->serial);
  if (v.IsInteger()) return "I" + std::to_string(v.AsInteger());
  std::ostringstream s;
  s.precision(9);
  s << "F" << v.AsDouble();
  return s.str();
}

// Every row of every table, table by table, field by field: equal texts mean equal contents.
inline std::string AllRows(data::Database& db) {
  std::string out;
  for (const std::string& table : db.TableNames()) {
    out += "[" + table + "]\n";
    data::Recordset rs = db.OpenTable(table);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      for (int i = 0; i < rs.FieldCount(); ++i) out += (i ? "|" : "") + ValueText(rs.Field(i));
      out += "\n";
    }
  }
  return out;
}

inline std::string AllRowsOfFile(const std::filesystem::path& path) {
  data::Database db = data::Database::Open(path);
  std::string rows = AllRows(db);
  db.Close();
  return rows;
}

}  // namespace schema_test
