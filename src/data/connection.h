#pragma once
// One SQLite handle on a database file, shared by a Database and the recordsets opened from it:
// the catalog of table definitions, prepared statements, change counters and transactions.
// Internal to the data layer.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/statement.h"
#include "data/table_def.h"

namespace data {

class RecordsetImpl;

// A table as the catalog describes it, with the statements prepared for it. When the table's
// definition changes it is retired (statements finalized) and read anew.
struct TableInfo {
  std::int64_t id = 0;
  TableDef def;
  std::vector<std::string> indexSqlNames;  // parallel to def.indexes
  std::unordered_map<std::string, int> fieldPositions;  // by folded name
  std::string quotedName;
  std::vector<std::string> quotedFields;
  bool retired = false;

  int FieldPosition(std::string_view name) const;  // -1 when absent
  int RequireField(std::string_view name) const;   // throws when absent
  int RequireIndex(std::string_view name) const;   // throws when absent

  // A statement of this table by its SQL text, prepared on first use.
  Statement& Cached(sqlite3* db, const std::string& sql);
  void Retire();

 private:
  std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
};

// What a recordset compares with what it saw when it last read its order of rows.
struct ChangeStamp {
  std::uint64_t foreign = 0;  // commits through other handles on the file
  std::uint64_t reset = 0;    // rollbacks through this handle
  std::uint64_t local = 0;    // writes to the table through this handle
  bool operator==(const ChangeStamp&) const = default;
};

class Connection {
 public:
  // Opens an existing file (create = false) or creates a new one (create = true).
  static std::shared_ptr<Connection> OpenFile(const std::filesystem::path& path, bool create);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Db() const;  // throws when closed
  const std::filesystem::path& Path() const { return path_; }
  const std::string& FileKey() const { return fileKey_; }
  void Close();

  void Exec(const std::string& sql);
  Statement& Cached(const std::string& sql);

  // --- catalog (the tables themselves are read and written in catalog.cpp)
  std::shared_ptr<TableInfo> FindTable(std::string_view name);  // nullptr when missing
  std::shared_ptr<TableInfo> Table(std::string_view name);      // throws when missing
  // After this handle changed a table's definition (or failed trying): read it anew next time.
  void ForgetTable(std::string_view name);
  void NoteOwnSchemaChange();

  // --- changes
  // Whether another handle committed since the last look; true when it had to ask the engine.
  bool CheckForeignChanges();
  ChangeStamp Stamp(std::int64_t tableId) const;
  ChangeStamp NoteWrite(std::int64_t tableId);
  // Counts every change of any table's stamp: while it stands, no stamp has changed.
  std::uint64_t ChangeCount() const { return changes_; }

  // --- the read snapshot of a walk
  // A walk outside a transaction reads one snapshot (a deferred read transaction), so its moves
  // need not ask the engine for other handles' commits. Any write, transaction or schema change
  // of this program on the file first ends the snapshot of every handle on that file, so those
  // are seen from the next move as before; a walk reaching its end ends it too. Writes of other
  // programs are seen when the snapshot ends.
  void BeginWalkSnapshot();
  void EndWalkSnapshot() noexcept;
  void BeforeWrite();  // ends the snapshots on this file
  static void EndAllWalkSnapshots() noexcept;
  // Closes every handle of the program (the end of the program).
  static void CloseAll() noexcept;

  // --- transactions
  void Begin();
  void Commit();
  void Rollback();
  int Depth() const { return depth_; }

  // Runs `step` as one unit: everything it wrote is undone when it throws.
  template <typename Step>
  void Atomically(Step&& step);

  void Register(RecordsetImpl* recordset) { recordsets_.insert(recordset); }
  void Unregister(RecordsetImpl* recordset) { recordsets_.erase(recordset); }
  const std::unordered_set<RecordsetImpl*>& Recordsets() const { return recordsets_; }

 private:
  Connection() = default;
  std::int64_t PragmaValue(const std::string& sql);
  Statement& Prepared(const std::string& sql);  // a read of this handle's own state
  void RetireAllTables();
  void SyncDepthWithEngine();

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  std::string fileKey_;
  std::unordered_map<std::string, std::shared_ptr<TableInfo>> tables_;  // by folded, trimmed name
  std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
  std::unordered_map<std::int64_t, std::uint64_t> localWrites_;
  std::unordered_set<RecordsetImpl*> recordsets_;
  std::int64_t dataVersion_ = 0;
  std::int64_t schemaVersion_ = 0;
  std::uint64_t foreignChanges_ = 0;
  std::uint64_t resets_ = 0;
  std::uint64_t changes_ = 0;
  int depth_ = 0;
  bool checkedInTransaction_ = false;
  bool snapshot_ = false;
  bool walMode_ = false;
  int stepDepth_ = 0;
};

template <typename Step>
void Connection::Atomically(Step&& step) {
  const std::string name = "_step" + std::to_string(stepDepth_);
  Exec("SAVEPOINT " + name);
  ++stepDepth_;
  try {
    step();
  } catch (...) {
    --stepDepth_;
    try {
      Exec("ROLLBACK TO " + name);
      Exec("RELEASE " + name);
    } catch (...) {
      // The engine may have ended the transaction itself; nothing is left to undo then.
    }
    SyncDepthWithEngine();
    throw;
  }
  --stepDepth_;
  Exec("RELEASE " + name);
}

}  // namespace data
