#include "data/connection.h"

#include <mutex>

#include "data/catalog.h"
#include "data/db_error.h"
#include "data/handle_registry.h"
#include "data/names.h"
#include "data/recordset_impl.h"
#include "data/turkish_collation.h"
#include "text/turkish.h"

namespace data {
namespace {

namespace fs = std::filesystem;

std::string Shown(const fs::path& path) { return "'" + path.filename().string() + "'"; }

// The open handles of the program, so that a write can end the read snapshots of the others.
struct LiveHandles {
  std::mutex mutex;
  std::unordered_set<Connection*> handles;
};

LiveHandles& TheLiveHandles() {
  static LiveHandles live;
  return live;
}

std::vector<Connection*> AllHandles() {
  LiveHandles& live = TheLiveHandles();
  std::lock_guard lock(live.mutex);
  return std::vector<Connection*>(live.handles.begin(), live.handles.end());
}

}  // namespace

std::shared_ptr<Connection> Connection::OpenFile(const fs::path& path, bool create) {
  std::error_code ec;
  const bool exists = fs::exists(path, ec);
  if (create && exists) throw DbError(Shown(path) + " dosyası zaten var");
  if (!create && !exists) throw DbError(Shown(path) + " dosyası bulunamadı");
  if (!create && !fs::is_regular_file(path, ec)) throw DbError(Shown(path) + " bir veritabanı dosyası değil");

  std::shared_ptr<Connection> c(new Connection());
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.string().c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw DbError(Shown(path) + " dosyası açılamadı: " + message);
  }
  c->db_ = db;
  c->path_ = fs::absolute(path, ec);
  c->fileKey_ = CanonicalFileKey(path);
  NoteHandleOpened(c->fileKey_);
  {
    LiveHandles& live = TheLiveHandles();
    std::lock_guard lock(live.mutex);
    live.handles.insert(c.get());
  }
  try {
    sqlite3_extended_result_codes(db, 1);
    // Handles of this one program wait briefly for each other's short writes.
    sqlite3_busy_timeout(db, 2000);
    RegisterTurkishFunctions(db);
    if (create) {
      c->Exec("PRAGMA journal_mode=WAL");
      CreateCatalog(*c);
    } else {
      if (!HasCatalog(*c)) throw DbError(Shown(path) + " bu programın bir veritabanı dosyası değil");
      // A write-ahead log lets several handles read while one writes; a file in another mode is
      // switched when no other handle stands in the way.
      const std::string mode = [&] {
        Statement pragma(db, "PRAGMA journal_mode");
        return pragma.Step() ? FoldName(pragma.ColumnText(0)) : std::string();
      }();
      if (mode != "wal") {
        try {
          c->Exec("PRAGMA journal_mode=WAL");
        } catch (const DbError&) {
          // Another handle holds the file: it works in its present mode.
        }
      }
    }
    // An exam office's results must survive a power cut too, not only a crash of the program.
    c->Exec("PRAGMA synchronous=FULL");
    c->Exec("PRAGMA cache_size=-32768");
    // Deleted rows are cleared in the pages a change writes anyway, but a freed page is not
    // rewritten whole: with every freed page zeroed (the library's build default here), dropping
    // a results table wrote each of its pages once more.
    c->Exec("PRAGMA secure_delete=FAST");
    {
      // Only a write-ahead log lets a walk's snapshot stand beside another handle's write.
      Statement pragma(db, "PRAGMA journal_mode");
      c->walMode_ = pragma.Step() && FoldName(pragma.ColumnText(0)) == "wal";
    }
    c->dataVersion_ = c->PragmaValue("PRAGMA data_version");
    c->schemaVersion_ = c->PragmaValue("PRAGMA schema_version");
  } catch (const DbError& e) {
    c->Close();
    if (create) fs::remove(path, ec);
    const std::string message = e.what();
    if (message.rfind(Shown(path), 0) == 0) throw;
    if (e.IsBusy()) throw DbError::Busy(Shown(path) + " açılamadı: " + message);
    throw DbError(Shown(path) + " açılamadı: " + message);
  }
  return c;
}

Connection::~Connection() { Close(); }

sqlite3* Connection::Db() const {
  if (!db_) throw DbError("Veritabanı kapalı");
  return db_;
}

void Connection::Close() {
  if (!db_) return;
  EndWalkSnapshot();
  {
    LiveHandles& live = TheLiveHandles();
    std::lock_guard lock(live.mutex);
    live.handles.erase(this);
  }
  auto recordsets = recordsets_;
  recordsets_.clear();
  for (RecordsetImpl* recordset : recordsets) recordset->DetachFromConnection();
  if (depth_ > 0 && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  depth_ = 0;
  RetireAllTables();
  statements_.clear();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  NoteHandleClosed(fileKey_);
}

void Connection::Exec(const std::string& sql) {
  BeforeWrite();
  int rc = sqlite3_exec(Db(), sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) ThrowSqliteError(db_, rc);
}

Statement& Connection::Cached(const std::string& sql) {
  BeforeWrite();
  return Prepared(sql);
}

Statement& Connection::Prepared(const std::string& sql) {
  auto& slot = statements_[sql];
  if (!slot) slot = std::make_unique<Statement>(Db(), sql);
  return *slot;
}

std::int64_t Connection::PragmaValue(const std::string& sql) {
  StatementRun run(Prepared(sql));
  return run->Step() ? run->ColumnInt64(0) : 0;
}

std::shared_ptr<TableInfo> Connection::FindTable(std::string_view name) {
  Db();
  CheckForeignChanges();
  const std::string_view trimmed = text::TrimRight(name);
  const std::string key = FoldName(trimmed);
  if (auto it = tables_.find(key); it != tables_.end() && !it->second->retired) return it->second;
  auto info = LoadTableInfo(*this, trimmed);
  if (info) tables_[key] = info;
  return info;
}

std::shared_ptr<TableInfo> Connection::Table(std::string_view name) {
  auto info = FindTable(name);
  if (!info) throw DbError("'" + std::string(text::TrimRight(name)) + "' tablosu bulunamadı");
  return info;
}

void Connection::ForgetTable(std::string_view name) {
  auto it = tables_.find(FoldName(text::TrimRight(name)));
  if (it == tables_.end()) return;
  it->second->Retire();
  tables_.erase(it);
}

void Connection::NoteOwnSchemaChange() { schemaVersion_ = PragmaValue("PRAGMA schema_version"); }

void Connection::RetireAllTables() {
  for (auto& [name, info] : tables_) info->Retire();
  tables_.clear();
}

bool Connection::CheckForeignChanges() {
  // A transaction or a walk's snapshot reads one state: one look is enough.
  if ((depth_ > 0 || snapshot_) && checkedInTransaction_) return false;
  const std::int64_t version = PragmaValue("PRAGMA data_version");
  if (depth_ > 0 || snapshot_) checkedInTransaction_ = true;
  if (version == dataVersion_) return true;
  dataVersion_ = version;
  ++foreignChanges_;
  ++changes_;
  const std::int64_t schema = PragmaValue("PRAGMA schema_version");
  if (schema != schemaVersion_) {
    schemaVersion_ = schema;
    RetireAllTables();
  }
  return true;
}

void Connection::BeginWalkSnapshot() {
  if (!db_ || !walMode_ || snapshot_ || depth_ > 0 || stepDepth_ > 0 || !sqlite3_get_autocommit(db_)) return;
  if (sqlite3_exec(db_, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK) return;  // reads go on without
  snapshot_ = true;
  checkedInTransaction_ = false;
}

void Connection::EndWalkSnapshot() noexcept {
  if (!snapshot_) return;
  snapshot_ = false;
  checkedInTransaction_ = false;
  // Nothing was written in it (every write ends it first); a failed end is undone.
  if (db_ && !sqlite3_get_autocommit(db_) && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::BeforeWrite() {
  EndWalkSnapshot();
  // Called before every row written: only a handle holding a snapshot costs a comparison.
  LiveHandles& live = TheLiveHandles();
  std::lock_guard lock(live.mutex);
  for (Connection* other : live.handles)
    if (other != this && other->snapshot_ && other->fileKey_ == fileKey_) other->EndWalkSnapshot();
}

void Connection::EndAllWalkSnapshots() noexcept {
  try {
    for (Connection* c : AllHandles()) c->EndWalkSnapshot();
  } catch (...) {
    // Only a failed allocation gets here; the checkpoint then does what it can.
  }
}

void Connection::CloseAll() noexcept {
  try {
    for (Connection* c : AllHandles()) c->Close();
  } catch (...) {
    // Only a failed allocation gets here; the handles left open are let go by the end itself.
  }
}

ChangeStamp Connection::Stamp(std::int64_t tableId) const {
  auto it = localWrites_.find(tableId);
  return ChangeStamp{foreignChanges_, resets_, it == localWrites_.end() ? 0 : it->second};
}

ChangeStamp Connection::NoteWrite(std::int64_t tableId) {
  ++localWrites_[tableId];
  ++changes_;
  return Stamp(tableId);
}

void Connection::Begin() {
  Db();
  BeforeWrite();
  if (depth_ == 0) {
    // The run takes the write lock at once: a transaction that first reads and only later
    // writes could otherwise fail at its first write when another handle wrote in between.
    Exec("BEGIN IMMEDIATE");
    checkedInTransaction_ = false;
  } else {
    Exec("SAVEPOINT _trans" + std::to_string(depth_));
  }
  ++depth_;
}

void Connection::SyncDepthWithEngine() {
  if (depth_ > 0 && db_ && sqlite3_get_autocommit(db_)) {
    depth_ = 0;
    ++resets_;
    ++changes_;
    RetireAllTables();
  }
}

void Connection::Commit() {
  Db();
  BeforeWrite();
  SyncDepthWithEngine();
  if (depth_ == 0) throw DbError("Başlatılmış bir işlem yok");
  if (depth_ == 1)
    Exec("COMMIT");
  else
    Exec("RELEASE _trans" + std::to_string(depth_ - 1));
  --depth_;
}

void Connection::Rollback() {
  Db();
  BeforeWrite();
  SyncDepthWithEngine();
  if (depth_ == 0) throw DbError("Başlatılmış bir işlem yok");
  if (depth_ == 1) {
    Exec("ROLLBACK");
  } else {
    Exec("ROLLBACK TO _trans" + std::to_string(depth_ - 1));
    Exec("RELEASE _trans" + std::to_string(depth_ - 1));
  }
  --depth_;
  // Every recordset of this handle reads its rows anew; definitions may have been undone too.
  ++resets_;
  ++changes_;
  RetireAllTables();
  NoteOwnSchemaChange();
}

// --- TableInfo

int TableInfo::FieldPosition(std::string_view name) const {
  auto it = fieldPositions.find(FoldName(name));
  return it == fieldPositions.end() ? -1 : it->second;
}

int TableInfo::RequireField(std::string_view name) const {
  int position = FieldPosition(name);
  if (position < 0)
    throw DbError("'" + def.name + "' tablosunda '" + std::string(name) + "' alanı bulunamadı");
  return position;
}

int TableInfo::RequireIndex(std::string_view name) const {
  for (size_t i = 0; i < def.indexes.size(); ++i)
    if (NamesEqual(def.indexes[i].name, name)) return static_cast<int>(i);
  throw DbError("'" + def.name + "' tablosunda '" + std::string(name) + "' dizini bulunamadı");
}

Statement& TableInfo::Cached(sqlite3* db, const std::string& sql) {
  if (retired) throw DbError("'" + def.name + "' tablosunun tanımı değişti");
  auto& slot = statements_[sql];
  if (!slot) slot = std::make_unique<Statement>(db, sql);
  return *slot;
}

void TableInfo::Retire() {
  retired = true;
  statements_.clear();
}

}  // namespace data
