#pragma once
// A database file kept by SQLite with the results the system relies on: tables with fields in
// order, per-table indexes in Turkish order, table-type and query recordsets, transactions and
// compaction. Table, field and index names match without regard to case; a table name also
// matches without its trailing blanks. No SQL text is ever built from a value.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/db_error.h"
#include "data/recordset.h"
#include "data/row_appender.h"
#include "data/table_def.h"
#include "data/value.h"

namespace data {

class Connection;  // internal

// Structured criteria for FindFirst/FindNext and query filters; values are bound, never pasted.
struct Criterion {
  enum class Op { Equals, StartsWith };
  std::string field;
  Op op = Op::Equals;
  Value value;
};

struct OrderKey {
  std::string field;
  bool numeric = false;  // order a text field by the number it holds (the "ABS(field)" order)
};

// An ordered query over one table; its rows are updatable like a table recordset's.
struct Query {
  std::string table;
  std::vector<Criterion> where;  // all must hold (only Op::Equals and Op::StartsWith)
  std::vector<OrderKey> orderBy; // equal keys keep the order the rows were added
};

class Database {
 public:
  Database() = default;  // not open

  // Opens an existing file; never creates one. A bare file name resolves in the current folder.
  static Database Open(const std::filesystem::path& path);
  // Creates a new, empty database file; fails when the file exists.
  static Database Create(const std::filesystem::path& path);
  // Writes a compacted copy of `source` in Turkish order into `target` and checks the copy. Fails
  // while `source` is open through any handle of this program, or when `target` exists; a failed
  // copy is removed.
  static void Compact(const std::filesystem::path& source, const std::filesystem::path& target);
  // Number of handles of this program that have the file open (0 when none).
  static int OpenHandleCount(const std::filesystem::path& path);
  // Writes the log of every database file open in this program into the file itself, so that each
  // file alone holds all its committed data when the program then ends without closing anything.
  static void CheckpointAll() noexcept;
  // For the end of the program: the log of every file written into it, then every handle of the
  // program closed (a transaction still open is undone), so that the engine removes each log file
  // once no other program holds the database. Recordsets and handles are closed afterwards.
  static void CloseAllForExit() noexcept;

  bool IsOpen() const;
  void Close();  // every recordset opened from this handle closes with it
  std::filesystem::path Path() const;

  // --- table definitions
  std::vector<std::string> TableNames() const;  // in name order
  bool HasTable(std::string_view name) const;
  TableDef GetTableDef(std::string_view name) const;  // throws when missing
  // Creates the table with its fields in order, then appends its indexes in order. Fails when a
  // table of that name exists (the existing table stays unchanged).
  void CreateTable(const TableDef& def);
  void DropTable(std::string_view name);  // fails when missing
  void AppendField(std::string_view table, const FieldDef& field);  // fails when the field exists
  // Renames a field keeping its data; fails when it is missing or the new name exists.
  void RenameField(std::string_view table, std::string_view oldName, std::string_view newName);
  void AppendIndex(std::string_view table, const IndexDef& index);  // fails when the name exists in that table

  // --- recordsets
  Recordset OpenTable(std::string_view name);  // table-type recordset; fails when missing
  Recordset OpenQuery(const Query& query);
  // Adds rows to the table without holding a recordset's order (see RowAppender); fails when the
  // table is missing.
  RowAppender OpenAppender(std::string_view table);
  // Deletes every row of the table in one statement; fails when the table is missing.
  void DeleteAllRows(std::string_view table);

  // --- transactions (see Transaction below)
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  bool InTransaction() const;

 private:
  explicit Database(std::shared_ptr<Connection> c) : conn_(std::move(c)) {}
  std::shared_ptr<Connection> conn_;
};

// Rolls back unless committed: a run that fails leaves the stored data as it was.
class Transaction {
 public:
  explicit Transaction(Database& db) : db_(db) { db_.BeginTrans(); }
  ~Transaction() {
    if (!done_) try { db_.Rollback(); } catch (...) {}
  }
  void Commit() { db_.CommitTrans(); done_ = true; }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace data
