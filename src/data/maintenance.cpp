#include "data/maintenance.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "data/database.h"
#include "data/db_error.h"
#include "data/maintenance_files.h"
#include "text/file_sync.h"
#include "text/system_reason.h"

namespace data {
namespace fs = std::filesystem;

namespace {

// The write-ahead log and shared-memory files that SQLite keeps beside a database file. They
// belong to the file's name, not to its content: a log left under a name would be replayed
// into whatever file takes that name next.
fs::path Companion(const fs::path& database, const char* suffix) {
  fs::path p = database;
  p += suffix;
  return p;
}
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

class MaintenanceRun {
 public:
  MaintenanceRun(const fs::path& folder, const MaintenanceFileOps& ops)
      : folder_(folder), ops_(ops), temporary_(folder / kTemporaryDatabaseName) {}

  void Run() {
    if (std::string link = FirstSymbolicLink(folder_); !link.empty())
      throw DbError(link + " bir sembolik bağlantı; bu adla bir dosya beklenir");
    FinishInterruptedExchange(folder_);
    CheckPreconditions();
    RemoveLeftovers();
    for (const DatabaseFiles& files : kMaintainedDatabases) Exchange(files);
  }

  const std::vector<std::string>& Compacted() const { return compacted_; }

  // After a failure: the copy under the temporary name is only ever a copy, never the database.
  void RemoveTemporaryCopy() {
    if (!temporaryIsOurs_) return;
    try {
      RemoveWithCompanions(temporary_);
    } catch (const std::exception&) {
      // The message says that osstazu.mdb still stands; it holds a copy only.
    }
  }

 private:
  void CheckPreconditions() {
    for (const DatabaseFiles& files : kMaintainedDatabases) {
      const fs::path path = folder_ / files.name;
      if (!EntryExists(path)) throw DbError(std::string(files.name) + " bulunamadı");
      if (Database::OpenHandleCount(path) > 0) throw DbError(std::string(files.name) + " hâlâ açık");
    }
  }

  // A leftover temporary file and second names hold no database of ours any more (the databases
  // are in place, checked above).
  void RemoveLeftovers() {
    RemoveWithCompanions(temporary_);
    for (const DatabaseFiles& files : kMaintainedDatabases) RemoveWithCompanions(folder_ / files.linkName);
  }

  void RemoveWithCompanions(const fs::path& path) {
    if (EntryExists(path)) ops_.remove(path);
    RemoveCompanions(path);
  }
  void RemoveCompanions(const fs::path& path) {
    for (const char* suffix : kCompanionSuffixes)
      if (EntryExists(Companion(path, suffix))) ops_.remove(Companion(path, suffix));
  }

  // Every handle is closed, so SQLite has folded its log into the file; a log still there would
  // stay behind under the name while the file moves.
  static void CheckNoLog(const fs::path& database) {
    if (EntryExists(Companion(database, "-wal")))
      throw DbError(NameOf(database) + " dosyasının günlük dosyası (" + NameOf(Companion(database, "-wal")) +
                    ") duruyor; dosya başka bir program tarafından kullanılıyor olabilir");
  }

  void Exchange(const DatabaseFiles& files) {
    const fs::path database = folder_ / files.name;
    const fs::path backup = folder_ / files.backupName;
    const fs::path link = folder_ / files.linkName;
    temporaryIsOurs_ = true;
    ops_.compact(database, temporary_);
    CheckCompactedCopy(database, temporary_);
    CheckNoLog(database);
    CheckNoLog(temporary_);
    SyncFile(temporary_);
    ops_.link(database, link);
    // The old backup's logs would be replayed into the previous file once it holds the name.
    RemoveCompanions(backup);
    ops_.rename(link, backup);
    text::SyncFolder(folder_);
    ops_.rename(temporary_, database);
    temporaryIsOurs_ = false;
    text::SyncFolder(folder_);
    compacted_.push_back(files.name);
  }

  fs::path folder_;
  const MaintenanceFileOps& ops_;
  fs::path temporary_;
  std::vector<std::string> compacted_;
  bool temporaryIsOurs_ = false;  // the temporary file is a copy this run made
};

void CopyFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::none, ec);
  if (ec) {
    fs::remove(to, ec);
    throw DbError(NameOf(from) + ", " + NameOf(to) + " adıyla kopyalanamadı: " + text::SystemReason(ec.value()));
  }
  try {
    SyncFile(to);
  } catch (...) {
    fs::remove(to, ec);
    throw;
  }
}

}  // namespace

MaintenanceFileOps DefaultMaintenanceFileOps() {
  MaintenanceFileOps ops;
  ops.rename = [](const fs::path& from, const fs::path& to) {
    // rename(2) replaces the target in one step and never follows a link under either name.
    if (::rename(from.c_str(), to.c_str()) != 0)
      throw DbError(NameOf(from) + ", " + NameOf(to) + " olarak adlandırılamadı: " + text::SystemReason(errno));
  };
  ops.remove = [](const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) throw DbError(NameOf(path) + " silinemedi: " + text::SystemReason(ec.value()));
  };
  ops.compact = [](const fs::path& source, const fs::path& target) { Database::Compact(source, target); };
  ops.link = [](const fs::path& existing, const fs::path& name) {
    std::error_code ec;
    fs::create_hard_link(existing, name, ec);
    if (!ec) return;
    if (ec == std::errc::file_exists)
      throw DbError(NameOf(name) + " zaten var: " + text::SystemReason(ec.value()));
    CopyFile(existing, name);  // a disk without hard links (a FAT stick)
  };
  return ops;
}

void CompactDatabasesWithBackups(const fs::path& folder, const MaintenanceFileOps& ops) {
  MaintenanceRun run(folder, ops);
  try {
    run.Run();
  } catch (const std::exception& e) {
    run.RemoveTemporaryCopy();
    throw DbError("Dosya Düzenleme yapılamadı: " + std::string(e.what()) + ". " +
                  DatabaseWhereabouts(folder, run.Compacted()));
  }
}

}  // namespace data
