#pragma once
// The transfer of the faculty run: every line of the reader file becomes one sheet of OSGECICI,
// cut by the faculty layout under the evaluation's reader rules (booklet letter as read), with
// the roster's name where the roster lists the number.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "evaluation/roster_import.h"

namespace evaluation {

// One sheet as OSGECICI stores it (empty fields Null).
struct Sheet {
  data::Value name, number, identity, booklet;
  std::string answers;  // UTF-8, "" when empty
};

struct TransferResult {
  std::vector<Sheet> sheets;    // in the order of the table
  std::int16_t lineCount = 1;   // 1 + the lines read, empty ones included; stops at 32767
};

// Loads the reader file into OSGECICI of sinavDb as a part of the caller's transaction, which
// must be undone when the load fails. `roster` gives names by number when it is not empty.
// Throws intake::ReaderFileError (path, " dosyası okunamadı" and the reason) when the file cannot
// be read, data::DbError when a row is refused.
TransferResult TransferReaderFile(app::AppState& state, const std::filesystem::path& path, const RosterIndex& roster);

}  // namespace evaluation
