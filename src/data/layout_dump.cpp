/*
 * Turns table definitions into text, so that two layouts can be compared as plain strings, field
 * and index order included. The file form opens a database and passes it to the database form,
 * which joins the dumps of the single tables.
 */
#include "data/layout_dump.h"

namespace data {
namespace {

const char* TypeName(FieldType type) {
  switch (type) {
    case FieldType::Text: return "TEXT";
    case FieldType::Integer: return "INTEGER";
    case FieldType::Long: return "LONG";
    case FieldType::Single: return "SINGLE";
    case FieldType::Date: return "DATE";
  }
  return "?";
}

}  // namespace

std::string DumpLayout(const TableDef& table) {
  std::string out;
  for (size_t i = 0; i < table.fields.size(); ++i) {
    const FieldDef& f = table.fields[i];
    // Size and the empty-text rule count for Text fields only; the others show "-", so a
    // difference there stays out of a comparison.
    const bool text = f.type == FieldType::Text;
    out += "FIELD\t" + table.name + "\t" + std::to_string(i) + "\t" + f.name + "\t" + TypeName(f.type) + "\t" +
           (text ? std::to_string(f.size) : "-") + "\t" + (text ? (f.allowZeroLength ? "yes" : "no") : "-") + "\n";
  }
  for (size_t i = 0; i < table.indexes.size(); ++i) {
    const IndexDef& x = table.indexes[i];
    std::string keys;
    // The comma precedes each key but the first: E_KT and der_KPS give "E_KT,der_KPS".
    for (const std::string& k : x.fields) keys += (keys.empty() ? "" : ",") + k;
    out += "INDEX\t" + table.name + "\t" + std::to_string(i + 1) + "\t" + x.name + "\t" + keys + "\n";
  }
  return out;
}

std::string DumpLayout(const Database& db) {
  std::string out;
  for (const std::string& name : db.TableNames()) out += DumpLayout(db.GetTableDef(name));
  return out;
}

std::string DumpLayoutOfFile(const std::filesystem::path& path) {
  Database db = Database::Open(path);
  std::string out = DumpLayout(db);
  db.Close();
  return out;
}

}  // namespace data
