#pragma once
// Making a written file survive a power cut: its bytes flushed before it takes its name, and the
// folder after the rename, so that the name never points at a file the disk does not hold whole.
// The atomic text-file write does both; a file another writer filled (a workbook) calls them.
#include <filesystem>

namespace text {

// Flushes the file's bytes to the disk; returns 0, or the error number when it cannot.
int SyncFile(const std::filesystem::path& path) noexcept;

// Makes a rename in the folder durable; a folder that cannot be synced is no error of the write.
void SyncFolder(const std::filesystem::path& folder) noexcept;

}  // namespace text
