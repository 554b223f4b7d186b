/*
 * Runs prepared SQLite statements and carries values between Value and SQLite's parameters and
 * columns. A run binds from parameter 1, calls Step until it returns false, and reads columns,
 * numbered from 0, after each true. Reset or Rewind must come before the statement is bound again.
 * A failing prepare, bind or step ends in ThrowSqliteError, so callers handle exceptions and never
 * result codes.
 */
#include "data/statement.h"

#include <new>

#include "data/db_error.h"

namespace data {

void ThrowSqliteError(sqlite3* db, int rc, std::string_view context) {
  // A failed allocation is one failure wherever it happens: every edge says "bellek yetersiz".
  if ((rc & 0xFF) == SQLITE_NOMEM) throw std::bad_alloc();
  std::string message;
  // The low byte is the primary code; extended codes add detail above it. SQLITE_BUSY_SNAPSHOT,
  // 517, masks to 5, SQLITE_BUSY.
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      message = "Veritabanı başka bir işlem tarafından kullanılıyor; biraz sonra yeniden deneyin";
      break;
    case SQLITE_READONLY: message = "Veritabanı dosyasına yazılamıyor (salt okunur)"; break;
    case SQLITE_FULL: message = "Diskte yer kalmadı; veritabanına yazılamadı"; break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: message = "Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil"; break;
    case SQLITE_IOERR: message = "Veritabanı dosyası okunurken ya da yazılırken bir hata oldu"; break;
    case SQLITE_CANTOPEN: message = "Veritabanı dosyası açılamadı"; break;
    default: message = "Veritabanı hatası"; break;
  }
  message += " (";
  // sqlite3_errmsg describes the latest failed call on the handle, so no other call on db may come
  // between the failure and this line.
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (!context.empty()) {
    message += "; ";
    message += context;
  }
  message += ")";
  if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) throw DbError::Busy(message);
  throw DbError(message);
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                              &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    // The destructor does not run when a constructor throws, so the handle is released here;
    // finalizing null does nothing.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    ThrowSqliteError(db, rc);
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::Bind(int parameter, const Value& value, bool copy) {
  int rc = SQLITE_OK;
  const auto& v = value.Variant();
  if (std::holds_alternative<std::monostate>(v)) {
    rc = sqlite3_bind_null(stmt_, parameter);
  } else if (const auto* s = std::get_if<std::string>(&v)) {
    // SQLITE_STATIC makes SQLite keep the caller's pointer, while SQLITE_TRANSIENT takes a copy at
    // once.
    rc = sqlite3_bind_text64(stmt_, parameter, s->data(), s->size(), copy ? SQLITE_TRANSIENT : SQLITE_STATIC,
                             SQLITE_UTF8);
  } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
    rc = sqlite3_bind_int64(stmt_, parameter, *n);
  } else if (const auto* d = std::get_if<double>(&v)) {
    rc = sqlite3_bind_double(stmt_, parameter, *d);
  } else if (const auto* date = std::get_if<DateValue>(&v)) {
    // Dates are stored as plain numbers, so only the FieldType given to ColumnValue turns one back
    // into a date.
    rc = sqlite3_bind_double(stmt_, parameter, date->serial);
  }
  if (rc != SQLITE_OK) ThrowSqliteError(db_, rc);
}

void Statement::BindInt64(int parameter, std::int64_t value) {
  int rc = sqlite3_bind_int64(stmt_, parameter, value);
  if (rc != SQLITE_OK) ThrowSqliteError(db_, rc);
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  ThrowSqliteError(db_, rc);
}

void Statement::Reset() {
  // The result is ignored because it only repeats the failure of the last step, which Step has
  // already thrown.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void Statement::Rewind() { sqlite3_reset(stmt_); }

std::string Statement::ColumnText(int column) const {
  // The text call must come before the byte count, since it may convert the value and so change
  // its length.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

Value Statement::ColumnNatural(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, column));
    default: return Value(ColumnText(column));
  }
}

Value Statement::ColumnValue(int column, FieldType type) const {
  // Read before any column is fetched as text, because that conversion leaves the reported type
  // undefined.
  const int stored = sqlite3_column_type(stmt_, column);
  if (stored == SQLITE_NULL) return Value();
  switch (type) {
    case FieldType::Text:
      return Value(ColumnText(column));
    case FieldType::Integer:
    case FieldType::Long:
      // SQLite may hold text in a numeric column; it is returned unchanged, as reading "abc" as a
      // number would give 0.
      if (stored == SQLITE_TEXT) return Value(ColumnText(column));
      return Value(static_cast<long long>(sqlite3_column_int64(stmt_, column)));
    case FieldType::Single:
      if (stored == SQLITE_TEXT) return Value(ColumnText(column));
      return Value(sqlite3_column_double(stmt_, column));
    case FieldType::Date:
      if (stored == SQLITE_TEXT) return Value(ColumnText(column));
      return Value(DateValue{sqlite3_column_double(stmt_, column)});
  }
  return Value();
}

}  // namespace data
