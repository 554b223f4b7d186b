/*
 * Counts open handles per database file in one process-wide map, each access under its mutex.
 * Opens and closes must be noted in pairs and with the same key text, which CanonicalFileKey
 * supplies.
 */
#include "data/handle_registry.h"

#include <map>
#include <mutex>

namespace data {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, int> counts;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::string CanonicalFileKey(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
  return (ec ? absolute : canonical).lexically_normal().string();
}

void NoteHandleOpened(const std::string& fileKey) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  ++r.counts[fileKey];
}

void NoteHandleClosed(const std::string& fileKey) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.counts.find(fileKey);
  // The entry goes when its count reaches zero, so FilesOpen can list every key without looking at
  // counts; an unknown key is ignored.
  if (it != r.counts.end() && --it->second <= 0) r.counts.erase(it);
}

int HandlesOpen(const std::string& fileKey) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.counts.find(fileKey);
  return it == r.counts.end() ? 0 : it->second;
}

std::vector<std::string> FilesOpen() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> keys;
  for (const auto& [key, count] : r.counts) keys.push_back(key);
  return keys;
}

}  // namespace data
