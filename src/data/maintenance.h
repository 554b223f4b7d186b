#pragma once
// "Dosya Düzenleme": both databases compacted in Turkish order, the previous files kept as
// ossyedek.mdb and dbsyedek.mdb, osstazu.mdb the temporary name and absent afterwards.
#include <filesystem>
#include <functional>

namespace data {

// The file operations of the maintenance, replaceable so that tests can make any step fail.
struct MaintenanceFileOps {
  std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)> rename;
  std::function<void(const std::filesystem::path& path)> remove;
  std::function<void(const std::filesystem::path& source, const std::filesystem::path& target)> compact;
};
MaintenanceFileOps DefaultMaintenanceFileOps();

// Runs the maintenance in `folder`. No handle of the program may have sinav.mdb or dbs.mdb open
// (the caller closes its own first and reopens them afterwards, also after a failure). On any
// failure the files are brought back to what they were, the temporary copy is removed, and a
// DbError with a Turkish message is thrown; at no moment does a database exist only under a
// temporary name.
void CompactDatabasesWithBackups(const std::filesystem::path& folder,
                                 const MaintenanceFileOps& ops = DefaultMaintenanceFileOps());

}  // namespace data
