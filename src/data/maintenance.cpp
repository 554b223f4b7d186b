#include "data/maintenance.h"

#include <string>
#include <system_error>
#include <vector>

#include "data/database.h"
#include "data/db_error.h"
#include "data/layout_dump.h"
#include "text/system_reason.h"

namespace data {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryName = "osstazu.mdb";

struct DatabaseFiles {
  const char* name;
  const char* backupName;
};
constexpr DatabaseFiles kDatabases[] = {{"sinav.mdb", "ossyedek.mdb"}, {"dbs.mdb", "dbsyedek.mdb"}};

std::string Name(const fs::path& p) { return p.filename().string(); }

// The write-ahead log and shared-memory files that SQLite keeps beside a database file. They
// belong to the file's name, not to its content: a log left under a name would be replayed
// into whatever file takes that name next.
fs::path Companion(const fs::path& database, const char* suffix) {
  fs::path p = database;
  p += suffix;
  return p;
}
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

// The compacted copy must hold every table with its layout and its number of rows before any
// file is given up for it.
void CheckCopy(const fs::path& source, const fs::path& copy) {
  Database original = Database::Open(source);
  Database compacted = Database::Open(copy);
  if (DumpLayout(original) != DumpLayout(compacted))
    throw DbError(Name(copy) + " kopyasının tablo yapısı " + Name(source) + " ile aynı değil");
  for (const std::string& table : original.TableNames()) {
    if (original.OpenTable(table).RecordCount() != compacted.OpenTable(table).RecordCount())
      throw DbError(Name(copy) + " kopyasında " + table + " tablosunun kayıt sayısı farklı");
  }
  original.Close();
  compacted.Close();
}

// One maintenance run: the exchanges done so far, so that a failure can take them back.
class MaintenanceRun {
 public:
  MaintenanceRun(const fs::path& folder, const MaintenanceFileOps& ops)
      : folder_(folder), ops_(ops), temporary_(folder / kTemporaryName) {}

  void Run() {
    CheckPreconditions();
    RemoveLeftoverTemporary();
    for (const DatabaseFiles& files : kDatabases) {
      Exchange(folder_ / files.name, folder_ / files.backupName);
      exchanged_.push_back(files);
    }
  }

  // Brings the files back to what they were and tells where they stand.
  // True unless a database was left under another name than its own.
  bool DatabasesInPlace() const { return inPlace_; }

  std::string Undo() {
    std::string notes;
    RemoveTemporaryCopy(notes);
    for (auto it = exchanged_.rbegin(); it != exchanged_.rend(); ++it)
      UndoExchange(folder_ / it->name, folder_ / it->backupName, notes);
    return notes;
  }

 private:
  void CheckPreconditions() {
    for (const DatabaseFiles& files : kDatabases) {
      const fs::path path = folder_ / files.name;
      if (!fs::exists(path)) throw DbError(std::string(files.name) + " bulunamadı");
      if (Database::OpenHandleCount(path) > 0) throw DbError(std::string(files.name) + " hâlâ açık");
    }
  }

  void RemoveLeftoverTemporary() { RemoveWithCompanions(temporary_); }

  // Removes a file that holds no database of ours any more (a leftover or an old backup) together
  // with the log files under its name.
  void RemoveWithCompanions(const fs::path& path) {
    if (fs::exists(path)) ops_.remove(path);
    for (const char* suffix : kCompanionSuffixes)
      if (fs::exists(Companion(path, suffix))) ops_.remove(Companion(path, suffix));
  }

  // Every handle is closed, so SQLite has folded its log into the file; a log still there would
  // stay behind under the name while the file moves.
  static void CheckNoLog(const fs::path& database) {
    if (fs::exists(Companion(database, "-wal")))
      throw DbError(Name(database) + " dosyasının günlük dosyası (" + Name(Companion(database, "-wal")) +
                    ") duruyor; dosya başka bir program tarafından kullanılıyor olabilir");
  }

  // Compacts `database` under the temporary name, checks the copy, then gives the previous file
  // the backup name and the copy the database's name. The previous file is never deleted or
  // overwritten: until the copy holds its name it stays a complete database under its own name
  // or, for the one step between the two renames, under its backup name.
  void Exchange(const fs::path& database, const fs::path& backup) {
    temporaryIsCopy_ = true;
    ops_.compact(database, temporary_);
    CheckCopy(database, temporary_);
    CheckNoLog(database);
    CheckNoLog(temporary_);
    RemoveWithCompanions(backup);
    ops_.rename(database, backup);
    try {
      ops_.rename(temporary_, database);
    } catch (...) {
      try {
        ops_.rename(backup, database);
      } catch (const std::exception& e) {
        temporaryIsCopy_ = false;  // it is now the database itself: keep it
        inPlace_ = false;
        throw DbError(Name(temporary_) + ", " + Name(database) + " olarak adlandırılamadı ve " + Name(database) +
                      " geri alınamadı (" + e.what() + "); önceki hâli " + Name(backup) + " adıyla duruyor");
      }
      throw;
    }
  }

  void RemoveTemporaryCopy(std::string& notes) {
    std::error_code ec;
    if (!temporaryIsCopy_ || !fs::exists(temporary_, ec)) return;
    try {
      ops_.remove(temporary_);
    } catch (const std::exception&) {
      notes += " " + Name(temporary_) + " silinemedi (yalnızca bir kopyadır).";
    }
  }

  // Takes back a completed exchange: the previous file gets its name again, the compacted copy
  // goes away. Should a rename fail, the database keeps the compacted copy under its own name.
  void UndoExchange(const fs::path& database, const fs::path& backup, std::string& notes) {
    try {
      ops_.rename(database, temporary_);
    } catch (const std::exception&) {
      notes += " " + Name(database) + " düzenlenmiş hâliyle kaldı, önceki hâli " + Name(backup) + ".";
      return;
    }
    temporaryIsCopy_ = true;
    try {
      ops_.rename(backup, database);
    } catch (const std::exception&) {
      try {
        ops_.rename(temporary_, database);
        notes += " " + Name(database) + " düzenlenmiş hâliyle kaldı, önceki hâli " + Name(backup) + ".";
      } catch (const std::exception&) {
        temporaryIsCopy_ = false;
        inPlace_ = false;
        notes += " " + Name(database) + " yerine konamadı: önceki hâli " + Name(backup) + ", düzenlenmiş hâli " +
                 Name(temporary_) + " adıyla duruyor.";
      }
      return;
    }
    RemoveTemporaryCopy(notes);
  }

  fs::path folder_;
  const MaintenanceFileOps& ops_;
  fs::path temporary_;
  std::vector<DatabaseFiles> exchanged_;
  bool temporaryIsCopy_ = false;  // the temporary file is a copy this run made (and may remove)
  bool inPlace_ = true;
};

}  // namespace

MaintenanceFileOps DefaultMaintenanceFileOps() {
  MaintenanceFileOps ops;
  ops.rename = [](const fs::path& from, const fs::path& to) {
    // Like the database engine's rename: an existing target is an error, never overwritten.
    if (fs::exists(to)) throw DbError(Name(to) + " zaten var; " + Name(from) + " yeniden adlandırılamadı");
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) throw DbError(Name(from) + ", " + Name(to) + " olarak adlandırılamadı: " + text::SystemReason(ec.value()));
  };
  ops.remove = [](const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) throw DbError(Name(path) + " silinemedi: " + text::SystemReason(ec.value()));
  };
  ops.compact = [](const fs::path& source, const fs::path& target) { Database::Compact(source, target); };
  return ops;
}

void CompactDatabasesWithBackups(const fs::path& folder, const MaintenanceFileOps& ops) {
  MaintenanceRun run(folder, ops);
  try {
    run.Run();
  } catch (const std::exception& e) {
    // Every failure is taken back here, whatever its kind, before it is reported.
    const std::string notes = run.Undo();
    const bool unchanged = notes.empty() && run.DatabasesInPlace();
    throw DbError("Dosya Düzenleme yapılamadı: " + std::string(e.what()) + "." +
                  (unchanged ? std::string(" Veritabanları eski hâlleriyle yerinde.") : notes));
  }
}

}  // namespace data
