#include "data/database.h"

#include "data/catalog.h"
#include "data/connection.h"
#include "data/handle_registry.h"
#include "data/recordset_impl.h"

#include <sqlite3.h>

namespace data {
namespace {

namespace fs = std::filesystem;

std::string Shown(const fs::path& path) { return "'" + path.filename().string() + "'"; }

}  // namespace

Database Database::Open(const fs::path& path) { return Database(Connection::OpenFile(path, false)); }

Database Database::Create(const fs::path& path) { return Database(Connection::OpenFile(path, true)); }

int Database::OpenHandleCount(const fs::path& path) { return HandlesOpen(CanonicalFileKey(path)); }

namespace {

// A plain handle of its own per file: a checkpoint reads and writes pages only, no order is
// needed; the handles of the program hold no statement open, so nothing stands in its way.
void CheckpointFiles(const std::vector<std::string>& files) noexcept {
  for (const std::string& file : files) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
  }
}

std::vector<std::string> FilesOpenNow() noexcept {
  try {
    return FilesOpen();
  } catch (...) {
    return {};  // only a failed allocation: nothing more can be done
  }
}

}  // namespace

void Database::CheckpointAll() noexcept {
  Connection::EndAllWalkSnapshots();  // a walk's read snapshot would keep the log from being emptied
  CheckpointFiles(FilesOpenNow());
}

void Database::CloseAllForExit() noexcept {
  const std::vector<std::string> files = FilesOpenNow();
  // A run's open transaction is undone; the last handle on a file writes its log in and removes it.
  Connection::CloseAll();
  // A file another program holds keeps its log beside it: written into the file all the same.
  std::vector<std::string> logged;
  for (const std::string& file : files) {
    std::error_code error;
    if (fs::exists(file + "-wal", error)) logged.push_back(file);
  }
  CheckpointFiles(logged);
}

void Database::Compact(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (!fs::exists(source, ec)) throw DbError(Shown(source) + " dosyası bulunamadı");
  if (OpenHandleCount(source) > 0) throw DbError(Shown(source) + " dosyası açık olduğu için sıkıştırılamaz");
  if (fs::exists(target, ec)) throw DbError(Shown(target) + " dosyası zaten var");
  // A fresh handle of its own, with the Turkish order registered, writes the copy: the indexes
  // of the copy are built in Turkish order.
  auto connection = Connection::OpenFile(source, false);
  try {
    {
      StatementRun vacuum(connection->Cached("VACUUM INTO ?"));
      vacuum->Bind(1, Value(fs::absolute(target, ec).string()));
      vacuum->Step();
    }
    connection->Close();
    // The copy is to take the original's place: it must open as a database of this program and
    // pass the engine's check (which needs the Turkish order registered, so it runs here).
    auto copy = Connection::OpenFile(target, false);
    StatementRun check(copy->Cached("PRAGMA quick_check"));
    if (!check->Step() || check->ColumnText(0) != "ok")
      throw DbError(Shown(target) + " sıkıştırılmış kopyası denetimden geçmedi");
  } catch (...) {
    connection->Close();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(target.string() + suffix), ec);
    throw;
  }
}

bool Database::IsOpen() const { return conn_ && conn_->IsOpen(); }

void Database::Close() {
  if (conn_) conn_->Close();
}

fs::path Database::Path() const { return conn_ ? conn_->Path() : fs::path(); }

namespace {

Connection& Require(const std::shared_ptr<Connection>& conn) {
  if (!conn || !conn->IsOpen()) throw DbError("Veritabanı kapalı");
  return *conn;
}

}  // namespace

std::vector<std::string> Database::TableNames() const {
  Connection& c = Require(conn_);
  c.CheckForeignChanges();
  return CatalogTableNames(c);
}

bool Database::HasTable(std::string_view name) const { return Require(conn_).FindTable(name) != nullptr; }

TableDef Database::GetTableDef(std::string_view name) const { return Require(conn_).Table(name)->def; }

void Database::CreateTable(const TableDef& def) { CreateCatalogTable(Require(conn_), def); }

void Database::DropTable(std::string_view name) { DropCatalogTable(Require(conn_), name); }

void Database::AppendField(std::string_view table, const FieldDef& field) {
  AppendCatalogField(Require(conn_), table, field);
}

void Database::RenameField(std::string_view table, std::string_view oldName, std::string_view newName) {
  RenameCatalogField(Require(conn_), table, oldName, newName);
}

void Database::AppendIndex(std::string_view table, const IndexDef& index) {
  AppendCatalogIndex(Require(conn_), table, index);
}

Recordset Database::OpenTable(std::string_view name) {
  Connection& c = Require(conn_);
  return Recordset(std::make_unique<RecordsetImpl>(conn_, c.Table(name), std::nullopt));
}

Recordset Database::OpenQuery(const Query& query) {
  Connection& c = Require(conn_);
  for (const auto& criterion : query.where)
    if (criterion.op != Criterion::Op::Equals && criterion.op != Criterion::Op::StartsWith)
      throw DbError("Sorguda desteklenmeyen bir koşul var");
  return Recordset(std::make_unique<RecordsetImpl>(conn_, c.Table(query.table), query));
}

RowAppender Database::OpenAppender(std::string_view name) {
  Connection& c = Require(conn_);
  return RowAppender(conn_, c.Table(name));
}

void Database::DeleteAllRows(std::string_view name) {
  Connection& c = Require(conn_);
  const std::shared_ptr<TableInfo> table = c.Table(name);
  c.Exec("DELETE FROM " + table->quotedName);
  c.NoteWrite(table->id);
}

void Database::BeginTrans() { Require(conn_).Begin(); }
void Database::CommitTrans() { Require(conn_).Commit(); }
void Database::Rollback() { Require(conn_).Rollback(); }
bool Database::InTransaction() const { return conn_ && conn_->IsOpen() && conn_->Depth() > 0; }

}  // namespace data
