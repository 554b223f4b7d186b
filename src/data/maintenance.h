#pragma once
// "Dosya Düzenleme": both databases compacted in Turkish order, the previous files kept as
// ossyedek.mdb and dbsyedek.mdb, osstazu.mdb the temporary name and absent afterwards.
//
// The exchange of one database D with its backup B never leaves a name without a complete file:
//   compact D into osstazu.mdb, check and sync the copy;
//   link D to a second name (B + ".yeni"; a copy where the disk has no links);
//   rename that over B (B now holds the previous D);
//   rename osstazu.mdb over D (D now holds the checked copy); sync the folder.
// A kill at any point leaves D and B complete; FinishInterruptedExchange (run by the start-up and
// by the maintenance itself) completes what a kill interrupted. Costs one compaction and one check
// of each file (a full read), and a few renames.
#include <filesystem>
#include <functional>

namespace data {

// The file operations of the maintenance, replaceable so that tests can make any step fail.
struct MaintenanceFileOps {
  // Gives `from` the name `to`, replacing a file under `to` in one step.
  std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)> rename;
  std::function<void(const std::filesystem::path& path)> remove;
  std::function<void(const std::filesystem::path& source, const std::filesystem::path& target)> compact;
  // A second name for `existing` (a hard link, or a synced copy where the disk has none); fails
  // when `name` exists.
  std::function<void(const std::filesystem::path& existing, const std::filesystem::path& name)> link;
};
MaintenanceFileOps DefaultMaintenanceFileOps();

// Runs the maintenance in `folder`. No handle of the program may have sinav.mdb or dbs.mdb open
// (the caller closes its own first and reopens them afterwards, also after a failure). Refuses,
// touching nothing, when a symbolic link is under one of the six names. On a failure the
// temporary copy is removed and a DbError is thrown whose Turkish message says what failed and
// where each database stands; a database whose exchange was completed keeps its checked
// compacted copy, the others are as they were.
void CompactDatabasesWithBackups(const std::filesystem::path& folder,
                                 const MaintenanceFileOps& ops = DefaultMaintenanceFileOps());

}  // namespace data
