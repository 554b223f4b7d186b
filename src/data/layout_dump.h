#pragma once
// The layout of a database as text, one tab-separated line per field and per index: tables in
// name order, fields in field order, indexes in the order they were appended.
//   FIELD <table> <position from 0> <field> <TEXT|INTEGER|LONG|SINGLE|DATE> <size or -> <yes|no or ->
//   INDEX <table> <order from 1> <index> <key fields, comma-separated>
// Each line ends with a line feed.
#include <filesystem>
#include <string>

#include "data/database.h"

namespace data {

std::string DumpLayout(const Database& db);
std::string DumpLayout(const TableDef& table);
// Opens the file (never creating one) and dumps it.
std::string DumpLayoutOfFile(const std::filesystem::path& path);

}  // namespace data
