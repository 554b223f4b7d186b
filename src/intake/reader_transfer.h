#pragma once
// Moving sheets between a reader file and the sheet table OSGECICI of a database.
//
// ImportReaderFile reads the whole file first (a file that cannot be read leaves the table as it
// was), then empties the table in one statement and adds a row per sheet in line order, all in
// one transaction (nested inside the caller's, when one is open): one pass over the file, its
// lines cut as views into the bytes read, one prepared insert per sheet. Memory: the file's bytes
// plus what the table and the caller keep of each sheet; at most kMaxReaderSheets sheets.
// ExportReaderFile walks the table once in the order the rows were added and writes the file
// whole to a temporary file that then takes the old one's place.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "data/database.h"
#include "intake/reader_file.h"

namespace intake {

// A reader file that cannot be read or written; the message names the file by its path and says
// the reason, which reason() holds alone for a caller that names the file as the operator typed it.
class ReaderFileError : public std::runtime_error {
 public:
  ReaderFileError(const std::string& message, std::string reason)
      : std::runtime_error(message), reason_(std::move(reason)) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

inline constexpr const char* kWriteFailedText = " dosyasına yazılamadı";

// More sheets than this in one file are refused: every run keeps each sheet in memory.
inline constexpr int kMaxReaderSheets = 1000000;

// "<name> dosyasına yazılamadı: <reason>"
std::string ReaderFileWriteMessage(const std::string& shownName, const std::string& reason);

// What a caller adds to the load: a call per line read (empty lines too) and a last look at each
// sheet before it is stored (the evaluation's roster names).
struct ImportHooks {
  std::function<void()> lineRead;
  std::function<void(ReaderSheet&)> beforeStore;
  // Set by a caller that undoes its whole open transaction when the load fails: the load is then
  // no unit of its own, which would copy aside every page its new rows reuse.
  bool callerUndoesFailure = false;
};

// Loads the file into the sheet table of `database`; returns the number of sheets added. An
// empty field is stored without a value; without an identity column E_Grno1 gets none.
// Throws ReaderFileError when the file cannot be read, holds more than kMaxReaderSheets sheets
// or memory runs out (" dosyası okunamadı: bellek yetersiz"), and data::DbError when a row is
// refused; the table then keeps its old rows (with callerUndoesFailure, once the caller has
// undone its transaction).
int ImportReaderFile(const std::filesystem::path& path, const ReaderLayout& layout,
                     const ReaderRules& reader, data::Database& database, const ImportHooks& hooks = {});

// Rewrites the file from the sheet table: a line per row, CR LF after each; an empty table gives
// an empty file. Throws ReaderFileError (the old file unchanged) when it cannot be written or a
// value has no Windows-1254 code.
void ExportReaderFile(const std::filesystem::path& path, const ReaderLayout& layout, data::Database& database);

// The raw bytes of a reader file; throws ReaderFileError with the reason.
std::string ReadReaderFileBytes(const std::filesystem::path& path);

}  // namespace intake
