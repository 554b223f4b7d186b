#pragma once
// The files of "Dosya Düzenleme" in the program folder and what the start-up and the maintenance
// do with them before anything else: finish an exchange that a crash interrupted, refuse symbolic
// links under the six names, and say truthfully where the databases are.
#include <filesystem>
#include <string>
#include <vector>

namespace data {

inline constexpr const char* kTemporaryDatabaseName = "osstazu.mdb";
inline constexpr const char* kPlaceholderDatabaseName = "gecici.mdb";

struct DatabaseFiles {
  const char* name;        // sinav.mdb, dbs.mdb
  const char* backupName;  // ossyedek.mdb, dbsyedek.mdb
  const char* linkName;    // the previous file's second name until it takes the backup's place
};
inline constexpr DatabaseFiles kMaintainedDatabases[] = {
    {"sinav.mdb", "ossyedek.mdb", "ossyedek.mdb.yeni"},
    {"dbs.mdb", "dbsyedek.mdb", "dbsyedek.mdb.yeni"},
};

// The first of the six names (both databases, both backups, the temporary name, the placeholder)
// that is a symbolic link in `folder`, or "" when none is. Links are never followed: a link under
// the temporary name would send the compacted database out of the folder.
std::string FirstSymbolicLink(const std::filesystem::path& folder);

// Finishes an exchange that a crash interrupted: the checked compacted copy under the temporary
// name takes the database's name when that name is missing (its previous file then being the
// backup) or when the database and its backup are still one file. A leftover second name of a
// previous file goes away when the database is in place. Does nothing while a symbolic link is
// under one of the six names. Returns what it did (Turkish, "" when nothing); never throws.
std::string FinishInterruptedExchange(const std::filesystem::path& folder);

// Where the databases stand, for a message, as the folder shows them: "Veritabanları eski
// hâlleriyle yerinde." when both are under their own names and none is in `compacted`;
// otherwise one clause per database naming the files that hold it.
std::string DatabaseWhereabouts(const std::filesystem::path& folder, const std::vector<std::string>& compacted = {});

// Checks that `copy` holds every table of `source` with its layout and its number of rows;
// throws DbError (Turkish) otherwise or when either cannot be opened.
void CheckCompactedCopy(const std::filesystem::path& source, const std::filesystem::path& copy);

// The last part of `path`, as messages name a file.
std::string NameOf(const std::filesystem::path& path);
// Whether anything stands under `path`, a symbolic link too (never followed, even when dangling).
bool EntryExists(const std::filesystem::path& path);

// Makes the content of a file durable; throws DbError when it cannot.
void SyncFile(const std::filesystem::path& file);

}  // namespace data
