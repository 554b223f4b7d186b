#pragma once
// The layer's own description of every table, kept in the file beside the tables: field order,
// types, sizes, zero-length rules, and per-table index names with their key fields. Index names
// are per table; each maps onto a unique SQLite index name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/connection.h"
#include "data/table_def.h"

namespace data {

void CreateCatalog(Connection& connection);
bool HasCatalog(Connection& connection);

// nullptr when the catalog has no table of that name (trailing blanks already removed).
std::shared_ptr<TableInfo> LoadTableInfo(Connection& connection, std::string_view name);
std::vector<std::string> CatalogTableNames(Connection& connection);

void CreateCatalogTable(Connection& connection, const TableDef& def);
void DropCatalogTable(Connection& connection, std::string_view name);
void AppendCatalogField(Connection& connection, std::string_view table, const FieldDef& field);
void RenameCatalogField(Connection& connection, std::string_view table, std::string_view oldName,
                        std::string_view newName);
void AppendCatalogIndex(Connection& connection, std::string_view table, const IndexDef& index);

}  // namespace data
