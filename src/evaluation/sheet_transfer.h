#pragma once
// The transfer of the faculty run: every line of the reader file becomes one sheet of OSGECICI,
// cut by the faculty layout, with the roster's name where the roster lists the number.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "evaluation/roster_import.h"

namespace evaluation {

// A reader file that exists but cannot be read: the path followed by this text.
inline constexpr const char* kReaderFileUnreadableSuffix = " dosyası okunamadı";

// One sheet as OSGECICI stores it (empty fields Null).
struct Sheet {
  data::Value name, number, identity, booklet;
  std::string answers;  // UTF-8, "" when empty
};

struct TransferResult {
  std::vector<Sheet> sheets;
  std::int16_t lineCount = 1;  // 1 + the lines read, empty ones included; stops at 32767
};

// Reads the whole file first (throws std::runtime_error with the path and kReaderFileUnreadableSuffix
// when it cannot), then empties OSGECICI of sinavDb and adds one row per line that has a name or
// a number. `roster` gives names by number when it is not null and not empty.
TransferResult TransferReaderFile(app::AppState& state, const std::filesystem::path& path,
                                  const RosterIndex* roster);

}  // namespace evaluation
