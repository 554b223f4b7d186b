#pragma once
// The roster of a faculty evaluation: read from a spreadsheet file (first worksheet, row 1 the
// headings, columns by position) and stored as the table Isimler; looked up by student number.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/database.h"

namespace evaluation {

struct RosterEntry {
  data::Value number;  // column 1 as read, not trimmed
  data::Value name;    // first 20 characters of trim(column 2) [+ " " + trim(column 3)]; Null for none
};

// Every row up to the first whose column 1 is empty. Throws data::DbError (the reader's Turkish
// message) for a damaged file or a formula cell among the cells read; nothing is changed then.
std::vector<RosterEntry> ReadRosterWorkbook(const std::filesystem::path& path);

// Drops Isimler when present, recreates it in its import layout and stores the entries in order;
// a value a field refuses (a number longer than 14) leaves that field empty.
void ReplaceRoster(data::Database& sinavDb, const std::vector<RosterEntry>& entries);

// Roster lookups by student number, compared with blanks removed at both ends on both sides and
// in Turkish order (case-insensitive); each number is taken from its first roster row.
class RosterIndex {
 public:
  // Ignored when the number is already there or empty.
  void Add(const data::Value& number, const data::Value& name);
  bool Empty() const { return names_.empty(); }
  const data::Value* NameOf(const data::Value& number) const;  // nullptr when not listed
  // The lookup key of a number.
  static std::string KeyOf(const data::Value& number);

 private:
  std::unordered_map<std::string, data::Value> names_;
};

// The rows of a recordset over Isimler in its order.
std::vector<RosterEntry> ReadRosterTable(data::Recordset& isimler);

}  // namespace evaluation
