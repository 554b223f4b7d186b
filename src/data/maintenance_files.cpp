/*
 * Checks, recovers and reports on the files of the database compaction. CheckCompactedCopy
 * compares a copy with its source before the copy may take the database's name, and
 * FinishInterruptedExchange repeats that check on a temporary file left behind before moving it
 * into place. DatabaseWhereabouts words the end of a failure message from what stands on disk at
 * that moment. Names are looked up without following symbolic links.
 */
#include "data/maintenance_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "data/database.h"
#include "data/db_error.h"
#include "data/layout_dump.h"
#include "text/file_sync.h"
#include "text/system_reason.h"

namespace data {
namespace fs = std::filesystem;

namespace {

// Device and inode together identify a file, so two hard links to one file compare equal; a name
// that is missing gives false.
bool SameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Any failure counts as no, also a copy that cannot be opened, so recovery leaves such a file
// alone instead of failing.
bool IsCheckedCopyOf(const fs::path& source, const fs::path& copy) {
  try {
    CheckCompactedCopy(source, copy);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::string FirstSymbolicLink(const fs::path& folder) {
  std::vector<std::string> names;
  for (const DatabaseFiles& files : kMaintainedDatabases) {
    names.push_back(files.name);
    names.push_back(files.backupName);
  }
  names.push_back(kTemporaryDatabaseName);
  names.push_back(kPlaceholderDatabaseName);
  for (const std::string& name : names) {
    std::error_code ec;
    // An absent name is no link and passes.
    if (fs::is_symlink(fs::symlink_status(folder / name, ec))) return name;
  }
  return "";
}

void CheckCompactedCopy(const fs::path& source, const fs::path& copy) {
  Database original = Database::Open(source);
  Database compacted = Database::Open(copy);
  // Comes before the counts: equal layouts mean equal table names, so each table opened below is
  // there in the copy too.
  if (DumpLayout(original) != DumpLayout(compacted))
    throw DbError(NameOf(copy) + " kopyasının tablo yapısı " + NameOf(source) + " ile aynı değil");
  for (const std::string& table : original.TableNames()) {
    if (original.OpenTable(table).RecordCount() != compacted.OpenTable(table).RecordCount())
      throw DbError(NameOf(copy) + " kopyasında " + table + " tablosunun kayıt sayısı farklı");
  }
  original.Close();
  compacted.Close();
}

std::string FinishInterruptedExchange(const fs::path& folder) {
  if (!FirstSymbolicLink(folder).empty()) return "";
  std::string done;
  const fs::path temporary = folder / kTemporaryDatabaseName;
  for (const DatabaseFiles& files : kMaintainedDatabases) {
    const fs::path database = folder / files.name;
    const fs::path backup = folder / files.backupName;
    const fs::path link = folder / files.linkName;
    std::error_code ec;
    if (EntryExists(temporary)) {
      // The copy was checked against the database before the exchange began; it is checked again
      // against the file that now holds the previous database.
      const bool databaseGone = !EntryExists(database) && EntryExists(backup);
      // True after a stop between the two renames, when the backup name already points to the file
      // that the database name still holds. If the backup is still an older file, neither case
      // applies and the temporary file stays where it is.
      const bool backupIsDatabase = EntryExists(database) && SameFile(database, backup);
      const fs::path& previous = databaseGone ? backup : database;
      // The check also tells whose copy it is, since both databases share the one temporary name.
      if ((databaseGone || backupIsDatabase) && IsCheckedCopyOf(previous, temporary)) {
        // Replaces the database name only; the backup name keeps the previous file. A failed
        // rename adds no message and leaves the copy for a later attempt.
        fs::rename(temporary, database, ec);
        if (!ec) {
          text::SyncFolder(folder);
          done += (done.empty() ? "" : " ") + std::string(files.name) + " yarım kalan Dosya Düzenleme'den tamamlandı.";
        }
      }
    }
    // The second name only ever holds the previous file, which the database or its backup keeps.
    if (EntryExists(link) && EntryExists(database)) fs::remove(link, ec);
  }
  return done;
}

std::string DatabaseWhereabouts(const fs::path& folder, const std::vector<std::string>& compacted) {
  // The short closing sentence needs both: nothing compacted, and no database found missing below.
  bool allInPlace = compacted.empty();
  std::string clauses;
  for (const DatabaseFiles& files : kMaintainedDatabases) {
    std::string clause = files.name;
    const bool wasCompacted = std::find(compacted.begin(), compacted.end(), files.name) != compacted.end();
    if (EntryExists(folder / files.name)) {
      clause += wasCompacted ? std::string(" düzenlenmiş hâliyle yerinde (önceki hâli ") + files.backupName + ")"
                             : std::string(" eski hâliyle yerinde");
    } else {
      allInPlace = false;
      clause += " yok";
      for (const char* other : {files.backupName, kTemporaryDatabaseName})
        if (EntryExists(folder / other)) clause += std::string(", ") + other + " duruyor";
    }
    clauses += (clauses.empty() ? "" : "; ") + clause;
  }
  if (allInPlace) return "Veritabanları eski hâlleriyle yerinde.";
  return clauses + ".";
}

std::string NameOf(const fs::path& path) { return path.filename().string(); }

// A link whose target is gone still counts as existing, because the name itself is taken.
bool EntryExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

void SyncFile(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throw DbError(NameOf(file) + " açılamadı: " + text::SystemReason(errno));
  const int rc = ::fsync(fd);
  // Kept before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (rc != 0) throw DbError(NameOf(file) + " diske yazılamadı: " + text::SystemReason(error));
}

}  // namespace data
