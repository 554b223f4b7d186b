/*
 * Keeps a description of each table in four tables of the same SQLite file and changes description
 * and table together. Tables, fields, indexes and index keys are linked by the table id and by
 * positions counted from 0. The functions that change a definition first check the request, then
 * run the SQL and the catalog rows as one unit through ChangeDefinition. LoadTableInfo reads the
 * rows back into the TableInfo that Connection caches, so the positions written here must match
 * the order in which it reads them.
 */
#include "data/catalog.h"

#include <unordered_set>

#include "data/db_error.h"
#include "data/names.h"
#include "text/turkish.h"

namespace data {
namespace {

// These names are stored in the type column of _fields, so a changed spelling would no longer be
// understood in existing files.
const char* TypeName(FieldType type) {
  switch (type) {
    case FieldType::Text: return "Text";
    case FieldType::Integer: return "Integer";
    case FieldType::Long: return "Long";
    case FieldType::Single: return "Single";
    case FieldType::Date: return "Date";
  }
  return "Text";
}

// The inverse of TypeName. An unknown name becomes Text without an error, so a new field type
// needs its entry in both functions.
FieldType TypeFromName(const std::string& name) {
  if (name == "Integer") return FieldType::Integer;
  if (name == "Long") return FieldType::Long;
  if (name == "Single") return FieldType::Single;
  if (name == "Date") return FieldType::Date;
  return FieldType::Text;
}

// The declared type keeps the size, so the file explains itself; text columns order the Turkish way.
std::string ColumnDeclaration(const FieldDef& field) {
  std::string declaration = QuoteIdentifier(field.name) + " ";
  switch (field.type) {
    // A text field of size 50 is declared TEXT(50) COLLATE tr. SQLite keeps the length in the
    // declaration but does not enforce it.
    case FieldType::Text: return declaration + "TEXT(" + std::to_string(field.size) + ") COLLATE tr";
    case FieldType::Integer: return declaration + "SMALLINT";
    case FieldType::Long: return declaration + "INTEGER";
    case FieldType::Single: return declaration + "FLOAT";
    case FieldType::Date: return declaration + "REAL";
  }
  return declaration;
}

// For names inside messages; names inside SQL go through QuoteIdentifier instead.
std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Sizes 1 and 255 are both allowed. For other types the size is not looked at here, and
// InsertFieldRow stores it as 0.
void CheckField(const FieldDef& field) {
  CheckName(field.name, "alan");
  if (field.type == FieldType::Text && (field.size < 1 || field.size > 255))
    throw DbError(Quoted(field.name) + " alanının boyu 1 ile 255 karakter arasında olmalı");
}

// Checks the name and the number of keys only; whether the key fields exist is settled by the
// callers, which know the table's fields.
void CheckIndexShape(std::string_view table, const IndexDef& index) {
  CheckName(index.name, "dizin");
  if (index.fields.empty() || index.fields.size() > 10)
    throw DbError(Quoted(table) + " tablosunun " + Quoted(index.name) + " dizini 1 ile 10 alan içermeli");
}

void BindText(Statement& statement, int parameter, std::string_view s) {
  statement.Bind(parameter, Value(std::string(s)));
}

// Creates the SQLite index and its catalog rows; key fields given by position.
void CreateIndexRows(Connection& c, std::int64_t tableId, const std::string& quotedTable, int indexPosition,
                     const IndexDef& index, const std::vector<int>& keyPositions,
                     const std::vector<std::string>& quotedFields) {
  std::int64_t serial = 0;
  {
    StatementRun next(c.Cached("SELECT nextindex FROM _tabledefs WHERE id = ?"));
    next->BindInt64(1, tableId);
    if (next->Step()) serial = next->ColumnInt64(0);
  }
  {
    StatementRun bump(c.Cached("UPDATE _tabledefs SET nextindex = nextindex + 1 WHERE id = ?"));
    bump->BindInt64(1, tableId);
    bump->Step();
  }
  // SQLite index names are shared by the whole file, while the catalog's are per table, so the
  // table id and the table's own counter build a separate name. With table id 7 and the counter at
  // 3 the name is _ix7_3, and the counter has already moved on to 4.
  const std::string sqlName = "_ix" + std::to_string(tableId) + "_" + std::to_string(serial);
  std::string sql = "CREATE INDEX " + QuoteIdentifier(sqlName) + " ON " + quotedTable + " (";
  for (size_t i = 0; i < keyPositions.size(); ++i) {
    if (i) sql += ", ";
    // The order of the keys is the sort order of the index. Each column brings its declared
    // collation along, so text keys sort the Turkish way without naming it here.
    sql += quotedFields[static_cast<size_t>(keyPositions[i])];
  }
  sql += ")";
  c.Exec(sql);
  {
    StatementRun add(c.Cached("INSERT INTO _indexes (tableid, pos, name, sqlname) VALUES (?, ?, ?, ?)"));
    add->BindInt64(1, tableId);
    add->BindInt64(2, indexPosition);
    BindText(*add, 3, index.name);
    BindText(*add, 4, sqlName);
    add->Step();
  }
  for (size_t i = 0; i < keyPositions.size(); ++i) {
    StatementRun add(c.Cached("INSERT INTO _indexfields (tableid, indexpos, pos, fieldpos) VALUES (?, ?, ?, ?)"));
    add->BindInt64(1, tableId);
    add->BindInt64(2, indexPosition);
    // pos is the key's place within the index, fieldpos the field's place within the table;
    // LoadTableInfo sorts by the first and looks the field up by the second.
    add->BindInt64(3, static_cast<std::int64_t>(i));
    add->BindInt64(4, keyPositions[i]);
    add->Step();
  }
}

void InsertFieldRow(Connection& c, std::int64_t tableId, int position, const FieldDef& field) {
  StatementRun add(c.Cached(
      "INSERT INTO _fields (tableid, pos, name, type, size, allowzerolength) VALUES (?, ?, ?, ?, ?, ?)"));
  add->BindInt64(1, tableId);
  add->BindInt64(2, position);
  BindText(*add, 3, field.name);
  BindText(*add, 4, TypeName(field.type));
  // Size and zero-length rule count for text only; other types store 0 for both, whatever the
  // definition carries.
  add->BindInt64(5, field.type == FieldType::Text ? field.size : 0);
  add->BindInt64(6, field.type == FieldType::Text && field.allowZeroLength ? 1 : 0);
  add->Step();
}

// Runs a change of `table`'s definition as one unit; the cached definition is read anew after it.
template <typename Step>
void ChangeDefinition(Connection& c, std::string_view table, Step&& step) {
  c.ForgetTable(table);  // its statements must not stand in the way of the change
  try {
    c.Atomically(step);
  } catch (...) {
    // The failed step may have loaded or used the definition again, so it is dropped here as well
    // before the error goes on.
    c.ForgetTable(table);
    c.NoteOwnSchemaChange();
    throw;
  }
  c.ForgetTable(table);
  // Takes over the schema version this change produced. Otherwise a later write by another handle,
  // even to rows alone, would look like a schema change in CheckForeignChanges and retire every
  // cached table.
  c.NoteOwnSchemaChange();
}

}  // namespace

void CreateCatalog(Connection& c) {
  // One unit, because HasCatalog looks for _tabledefs alone and would take a half-built catalog
  // for a complete one.
  c.Atomically([&] {
    c.Exec(
        "CREATE TABLE _tabledefs (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE, "
        "nextindex INTEGER NOT NULL DEFAULT 1)");
    // The primary key allows each position once per table, which the lookups by position rely on.
    c.Exec(
        "CREATE TABLE _fields (tableid INTEGER NOT NULL, pos INTEGER NOT NULL, name TEXT NOT NULL COLLATE NOCASE, "
        "type TEXT NOT NULL, size INTEGER NOT NULL, allowzerolength INTEGER NOT NULL, PRIMARY KEY (tableid, pos))");
    c.Exec(
        "CREATE TABLE _indexes (tableid INTEGER NOT NULL, pos INTEGER NOT NULL, name TEXT NOT NULL COLLATE NOCASE, "
        "sqlname TEXT NOT NULL, PRIMARY KEY (tableid, pos))");
    c.Exec(
        "CREATE TABLE _indexfields (tableid INTEGER NOT NULL, indexpos INTEGER NOT NULL, pos INTEGER NOT NULL, "
        "fieldpos INTEGER NOT NULL, PRIMARY KEY (tableid, indexpos, pos))");
  });
}

// Asks SQLite's own schema table, so it also works in a file without a catalog, where a query on
// _tabledefs could not even be prepared.
bool HasCatalog(Connection& c) {
  StatementRun find(c.Cached("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '_tabledefs'"));
  return find->Step();
}

std::shared_ptr<TableInfo> LoadTableInfo(Connection& c, std::string_view name) {
  auto info = std::make_shared<TableInfo>();
  {
    StatementRun find(c.Cached("SELECT id, name FROM _tabledefs WHERE name = ?"));
    BindText(*find, 1, name);
    if (!find->Step()) return nullptr;
    info->id = find->ColumnInt64(0);
    // The name column compares without regard to ASCII letter case, so the definition takes the
    // stored spelling, not the caller's.
    info->def.name = find->ColumnText(1);
  }
  {
    StatementRun fields(
        c.Cached("SELECT name, type, size, allowzerolength FROM _fields WHERE tableid = ? ORDER BY pos"));
    fields->BindInt64(1, info->id);
    while (fields->Step()) {
      FieldDef field;
      field.name = fields->ColumnText(0);
      field.type = TypeFromName(fields->ColumnText(1));
      field.size = static_cast<int>(fields->ColumnInt64(2));
      field.allowZeroLength = fields->ColumnInt64(3) != 0;
      // The count before the push is the new field's position, and the name is still needed here,
      // so this must come before the field is moved into the list.
      info->fieldPositions[FoldName(field.name)] = static_cast<int>(info->def.fields.size());
      info->quotedFields.push_back(QuoteIdentifier(field.name));
      info->def.fields.push_back(std::move(field));
    }
  }
  {
    StatementRun indexes(c.Cached("SELECT name, sqlname FROM _indexes WHERE tableid = ? ORDER BY pos"));
    indexes->BindInt64(1, info->id);
    while (indexes->Step()) {
      // The key list starts empty and is filled by the next query. Indexes are numbered from 0
      // without gaps, so the place in this vector equals the stored pos.
      info->def.indexes.push_back(IndexDef{indexes->ColumnText(0), {}});
      info->indexSqlNames.push_back(indexes->ColumnText(1));
    }
  }
  {
    StatementRun keys(
        c.Cached("SELECT indexpos, fieldpos FROM _indexfields WHERE tableid = ? ORDER BY indexpos, pos"));
    keys->BindInt64(1, info->id);
    while (keys->Step()) {
      const auto indexPosition = static_cast<size_t>(keys->ColumnInt64(0));
      const auto fieldPosition = static_cast<size_t>(keys->ColumnInt64(1));
      // Rows pointing past the loaded indexes or fields are left out instead of read out of range;
      // a negative number becomes a huge size_t and is left out too.
      if (indexPosition < info->def.indexes.size() && fieldPosition < info->def.fields.size())
        info->def.indexes[indexPosition].fields.push_back(info->def.fields[fieldPosition].name);
    }
  }
  info->quotedName = QuoteIdentifier(info->def.name);
  return info;
}

std::vector<std::string> CatalogTableNames(Connection& c) {
  std::vector<std::string> names;
  StatementRun list(c.Cached("SELECT name FROM _tabledefs ORDER BY name COLLATE NOCASE"));
  while (list->Step()) names.push_back(list->ColumnText(0));
  return names;
}

// Settles names, duplicates and key fields in memory first, so a refused definition throws before
// any SQL has changed the file.
void CreateCatalogTable(Connection& c, const TableDef& def) {
  const std::string name(text::TrimRight(def.name));
  CheckName(name, "tablo");
  if (c.FindTable(name)) throw DbError(Quoted(name) + " tablosu zaten var");
  if (def.fields.empty()) throw DbError(Quoted(name) + " tablosunun hiç alanı yok");
  std::unordered_map<std::string, int> positions;
  std::vector<std::string> quotedFields;
  for (const auto& field : def.fields) {
    CheckField(field);
    // The size is still the count before this field, so the first field gets 0 and the second 1. A
    // folded name already in the map makes emplace report false.
    if (!positions.emplace(FoldName(field.name), static_cast<int>(quotedFields.size())).second)
      throw DbError(Quoted(name) + " tablosunda " + Quoted(field.name) + " alanı iki kez var");
    quotedFields.push_back(QuoteIdentifier(field.name));
  }
  std::vector<std::vector<int>> keyPositions;
  std::unordered_set<std::string> indexNames;
  for (const auto& index : def.indexes) {
    CheckIndexShape(name, index);
    if (!indexNames.insert(FoldName(index.name)).second)
      throw DbError(Quoted(name) + " tablosunda " + Quoted(index.name) + " dizini iki kez var");
    std::vector<int> keys;
    for (const auto& field : index.fields) {
      auto it = positions.find(FoldName(field));
      if (it == positions.end())
        throw DbError(Quoted(name) + " tablosunda " + Quoted(field) + " alanı bulunamadı");
      // Keys are kept as field positions: with fields A, B, C an index on C and A becomes 2, 0.
      keys.push_back(it->second);
    }
    keyPositions.push_back(std::move(keys));
  }

  ChangeDefinition(c, name, [&] {
    // The row id column gets no row in _fields, so field positions start at 0 without it.
    // AUTOINCREMENT keeps the id of a deleted row from being given out again.
    std::string sql = "CREATE TABLE " + QuoteIdentifier(name) + " (" + QuoteIdentifier(kRowIdColumn) +
                      " INTEGER PRIMARY KEY AUTOINCREMENT";
    for (const auto& field : def.fields) sql += ", " + ColumnDeclaration(field);
    sql += ")";
    c.Exec(sql);
    std::int64_t tableId = 0;
    {
      StatementRun add(c.Cached("INSERT INTO _tabledefs (name) VALUES (?)"));
      BindText(*add, 1, name);
      add->Step();
      // Must be read straight after the insert: the next one on this connection, into _fields,
      // replaces the value.
      tableId = sqlite3_last_insert_rowid(c.Db());
    }
    for (size_t i = 0; i < def.fields.size(); ++i) InsertFieldRow(c, tableId, static_cast<int>(i), def.fields[i]);
    // The _tabledefs row has to exist by now, since CreateIndexRows takes the serial from it; the
    // first index of a new table gets 1.
    for (size_t i = 0; i < def.indexes.size(); ++i)
      CreateIndexRows(c, tableId, QuoteIdentifier(name), static_cast<int>(i), def.indexes[i], keyPositions[i],
                      quotedFields);
  });
}

void DropCatalogTable(Connection& c, std::string_view name) {
  auto info = c.Table(name);
  const std::int64_t tableId = info->id;
  const std::string quotedName = info->quotedName;
  // The id and quoted name were copied out because ChangeDefinition retires the cached definition
  // before the step runs.
  info.reset();
  ChangeDefinition(c, name, [&] {
    // SQLite drops the table's indexes along with it, so only the catalog rows remain to be
    // deleted.
    c.Exec("DROP TABLE " + quotedName);
    for (const char* sql : {"DELETE FROM _indexfields WHERE tableid = ?", "DELETE FROM _indexes WHERE tableid = ?",
                            "DELETE FROM _fields WHERE tableid = ?", "DELETE FROM _tabledefs WHERE id = ?"}) {
      StatementRun remove(c.Cached(sql));
      remove->BindInt64(1, tableId);
      remove->Step();
    }
  });
}

void AppendCatalogField(Connection& c, std::string_view table, const FieldDef& field) {
  auto info = c.Table(table);
  CheckField(field);
  if (info->FieldPosition(field.name) >= 0)
    throw DbError(Quoted(info->def.name) + " tablosunda " + Quoted(field.name) + " alanı zaten var");
  const std::int64_t tableId = info->id;
  const std::string quotedName = info->quotedName;
  // SQLite adds a column at the end, so the position is the present count: the fifth field of a
  // table gets 4.
  const int position = static_cast<int>(info->def.fields.size());
  info.reset();
  ChangeDefinition(c, table, [&] {
    // No default is declared, so rows already in the table read as NULL in the new column.
    c.Exec("ALTER TABLE " + quotedName + " ADD COLUMN " + ColumnDeclaration(field));
    InsertFieldRow(c, tableId, position, field);
  });
}

void RenameCatalogField(Connection& c, std::string_view table, std::string_view oldName, std::string_view newName) {
  auto info = c.Table(table);
  const int position = info->RequireField(oldName);
  CheckName(newName, "alan");
  const int other = info->FieldPosition(newName);
  // Finding the renamed field itself is allowed, which lets a change of letter case alone pass.
  if (other >= 0 && other != position)
    throw DbError(Quoted(info->def.name) + " tablosunda " + Quoted(newName) + " alanı zaten var");
  // The stored spelling, since oldName may differ from it in letter case; the comparison below is
  // exact, and an identical name leaves file and cache untouched.
  const std::string stored = info->def.fields[static_cast<size_t>(position)].name;
  if (stored == newName) return;
  const std::int64_t tableId = info->id;
  const std::string quotedName = info->quotedName;
  info.reset();
  ChangeDefinition(c, table, [&] {
    const std::string prefix = "ALTER TABLE " + quotedName + " RENAME COLUMN ";
    if (NamesEqual(stored, newName)) {
      // Only the letter case changes: SQLite sees the same name, so go through a free one.
      c.Exec(prefix + QuoteIdentifier(stored) + " TO \"_renaming\"");
      c.Exec(prefix + "\"_renaming\" TO " + QuoteIdentifier(newName));
    } else {
      c.Exec(prefix + QuoteIdentifier(stored) + " TO " + QuoteIdentifier(newName));
    }
    // Index keys refer to the field by position, so _indexfields stays as it is, and SQLite
    // carries the new name into its own indexes.
    StatementRun rename(c.Cached("UPDATE _fields SET name = ? WHERE tableid = ? AND pos = ?"));
    BindText(*rename, 1, newName);
    rename->BindInt64(2, tableId);
    rename->BindInt64(3, position);
    rename->Step();
  });
}

void AppendCatalogIndex(Connection& c, std::string_view table, const IndexDef& index) {
  auto info = c.Table(table);
  CheckIndexShape(info->def.name, index);
  if (info->def.FindIndex(index.name))
    throw DbError(Quoted(info->def.name) + " tablosunda " + Quoted(index.name) + " dizini zaten var");
  std::vector<int> keys;
  // An unknown field throws here, before anything has changed. The positions follow the order in
  // which the index names its fields.
  for (const auto& field : index.fields) keys.push_back(info->RequireField(field));
  const std::int64_t tableId = info->id;
  const std::string quotedName = info->quotedName;
  // A copy of the whole list, since the step runs after the definition has been let go.
  const std::vector<std::string> quotedFields = info->quotedFields;
  const int position = static_cast<int>(info->def.indexes.size());
  info.reset();
  ChangeDefinition(c, table, [&] {
    CreateIndexRows(c, tableId, quotedName, position, index, keys, quotedFields);
  });
}

}  // namespace data
