#pragma once
#include <filesystem>

#include "app/app_state.h"
#include "data/maintenance.h"

namespace app {

// "Dosya Düzenleme" without its window parts: closes both databases and every recordset, compacts
// both files with backups, and always reopens both databases and the thirteen recordsets the run
// keeps (not ossgenel of both files, not Isimler). Throws AppError (Turkish message) on failure,
// after the reopening. Refuses to start (AppError, nothing touched) while any other handle of the
// program has either file open; the caller points its own data controls elsewhere first. Context
// and settings stay as they are.
void RunMaintenance(AppState& state, const std::filesystem::path& folder,
                    const data::MaintenanceFileOps& ops = data::DefaultMaintenanceFileOps());

}  // namespace app
