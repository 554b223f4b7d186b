#pragma once
// A prepared SQLite statement. It is reset after every use (StatementRun), so no statement stays
// open between calls and a held recordset never blocks another handle's write.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "data/table_def.h"
#include "data/value.h"

namespace data {

// Throws DbError with SQLite's message for the failure `rc` of `db`.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int rc, std::string_view context = {});

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // 1-based parameters. With copy = false the text must outlive the next Step.
  void Bind(int parameter, const Value& value, bool copy = true);
  void BindInt64(int parameter, std::int64_t value);
  // Inline: a row of many fields binds them one by one.
  void BindDouble(int parameter, double value) {
    if (const int rc = sqlite3_bind_double(stmt_, parameter, value); rc != SQLITE_OK) ThrowSqliteError(db_, rc);
  }
  void BindNull(int parameter) {
    if (const int rc = sqlite3_bind_null(stmt_, parameter); rc != SQLITE_OK) ThrowSqliteError(db_, rc);
  }
  // True while there is a row; throws on failure.
  bool Step();
  void Reset();
  // Ready for the next use with the bindings kept: for a statement whose every parameter is
  // bound again before each step.
  void Rewind();

  std::int64_t ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string ColumnText(int column) const;
  // The column as a value of a field of `type` (Null when nothing is stored).
  Value ColumnValue(int column, FieldType type) const;
  // The column as SQLite typed it (Null, whole number, fraction or text).
  Value ColumnNatural(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Uses a statement once: resets it (and drops its bindings) when the scope ends, also on failure.
class StatementRun {
 public:
  explicit StatementRun(Statement& statement) : statement_(statement) {}
  ~StatementRun() { statement_.Reset(); }
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;
  Statement* operator->() { return &statement_; }
  Statement& operator*() { return statement_; }

 private:
  Statement& statement_;
};

}  // namespace data
