#pragma once
// The process-wide count of open handles per database file, so that a compaction can refuse a
// file that some handle of this program still has open.
#include <filesystem>
#include <string>
#include <vector>

namespace data {

// The same text for every spelling of one file's path.
std::string CanonicalFileKey(const std::filesystem::path& path);

void NoteHandleOpened(const std::string& fileKey);
void NoteHandleClosed(const std::string& fileKey);
int HandlesOpen(const std::string& fileKey);
std::vector<std::string> FilesOpen();

}  // namespace data
