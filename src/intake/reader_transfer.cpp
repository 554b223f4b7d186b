/*
 * Copies sheets between the reader's file and the sheet table, replacing the whole target each
 * time. An import reads all bytes into memory, counts the sheets, then empties and refills the
 * table in one transaction; an export builds the whole text before it writes. File failures
 * surface as ReaderFileError with a full message and the bare reason, while database errors during
 * an import pass through unchanged. The line views point into the byte buffer, which must outlive
 * them.
 */
#include "intake/reader_transfer.h"

#include <new>
#include <optional>
#include <vector>

#include "text/lines.h"
#include "text/regular_file.h"
#include "text/system_reason.h"

namespace intake {
namespace {

[[noreturn]] void FailWrite(const std::filesystem::path& path, const std::string& reason) {
  throw ReaderFileError(ReaderFileWriteMessage(path.string(), reason), reason);
}

[[noreturn]] void FailRead(const std::filesystem::path& path, const std::string& reason) {
  throw ReaderFileError(text::FileReadMessage(path.string(), reason), reason);
}

std::string TooManySheetsReason() {
  return "dosyada çok fazla kağıt var (en çok " + std::to_string(kMaxReaderSheets) + " kağıt okunur)";
}

// The reason part of a text-file layer message ("<path> dosyası yazılamadı: <reason>").
std::string ReasonOf(const std::exception& error) {
  const std::string message = error.what();
  const std::string marker = " yazılamadı: ";
  // The last marker is taken, so the same words inside the path do not cut the message early: "x
  // yazılamadı: y" gives "y". A message without the marker is returned whole.
  const std::size_t at = message.rfind(marker);
  return at == std::string::npos ? message : message.substr(at + marker.size());
}

data::Value StoredText(std::string&& field) {
  // The sheet fields refuse the zero-length text: an empty field has no value.
  return field.empty() ? data::Value() : data::Value(std::move(field));
}

}  // namespace

std::string ReaderFileWriteMessage(const std::string& shownName, const std::string& reason) {
  return shownName + kWriteFailedText + ": " + reason;
}

std::string ReadReaderFileBytes(const std::filesystem::path& path) {
  try {
    return text::ReadRegularFile(path, text::kReaderFileCap);
  } catch (const text::FileReadError& error) {
    throw ReaderFileError(error.what(), error.reason());  // names the file and the reason already
  }
}

namespace {

int StoreSheets(std::string_view bytes, const ReaderLayout& layout, const ReaderRules& reader,
                data::Database& database, const ImportHooks& hooks, const std::filesystem::path& path) {
  // Counted first: a file of more sheets than a run may keep is refused before anything is kept.
  int sheetsInFile = 0;
  text::LineCursor counting(bytes);
  // Uses the same skip test as the storing pass, so both count alike. A file of exactly
  // kMaxReaderSheets sheets still passes.
  for (std::string_view line; counting.Next(line);)
    if (!SkipsLine(reader, line) && ++sheetsInFile > kMaxReaderSheets) FailRead(path, TooManySheetsReason());

  std::optional<data::Transaction> transaction;
  // The import does without its own transaction only if the caller promises to undo a failure and
  // one is already open; either condition alone is not enough.
  if (!hooks.callerUndoesFailure || !database.InTransaction()) transaction.emplace(database);
  // Deleting inside the transaction lets a later failure bring the former rows back.
  database.DeleteAllRows(kSheetTable);
  data::RowAppender sheets = database.OpenAppender(kSheetTable);
  struct Target {
    SheetPart part;
    int position;
  };
  // Field positions are looked up once for the file, not again for every sheet.
  std::vector<Target> targets;
  for (const ReaderColumn& column : layout.Columns()) targets.push_back({column.part, sheets.FieldPosition(column.tableField)});

  int count = 0;
  text::LineCursor lines(bytes);
  for (std::string_view line; lines.Next(line);) {
    // Runs for skipped lines too, whereas beforeStore sees only kept sheets, after the booklet
    // rule.
    if (hooks.lineRead) hooks.lineRead();
    if (SkipsLine(reader, line)) continue;
    ReaderSheet sheet = CutReaderLine(line, layout);
    sheet.booklet = BookletAfterRule(reader, sheet.booklet);
    if (hooks.beforeStore) hooks.beforeStore(sheet);
    // Each text is moved out, so the sheet's fields are spent after this loop.
    for (const Target& target : targets)
      sheets.SetField(target.position, StoredText(std::move(sheet.Part(target.part))));
    sheets.Store();
    ++count;
  }
  if (transaction) transaction->Commit();
  return count;
}

}  // namespace

int ImportReaderFile(const std::filesystem::path& path, const ReaderLayout& layout, const ReaderRules& reader,
                     data::Database& database, const ImportHooks& hooks) {
  // Read before the database is touched, so an unreadable file leaves the table as it was.
  const std::string bytes = ReadReaderFileBytes(path);
  try {
    return StoreSheets(bytes, layout, reader, database, hooks, path);
  } catch (const std::bad_alloc&) {
    // What the sheets took is let go as the transaction is undone.
    FailRead(path, text::kOutOfMemoryReason);
  }
}

void ExportReaderFile(const std::filesystem::path& path, const ReaderLayout& layout, data::Database& database) {
  // The text is completed before the file is opened for writing, so a failure on the table or in
  // the encoding leaves an existing file alone.
  std::string bytes;
  try {
    data::Recordset sheets = database.OpenTable(kSheetTable);
    std::vector<std::pair<SheetPart, std::string>> sources;
    for (const ReaderColumn& column : layout.Columns()) sources.emplace_back(column.part, column.tableField);
    // The 2 extra bytes are the line end: a vocational sheet takes 132 + 2 = 134.
    bytes.reserve(static_cast<std::size_t>(sheets.RecordCount()) * (layout.LineWidth() + 2));
    for (sheets.MoveFirst(); !sheets.Eof(); sheets.MoveNext()) {
      ReaderSheet sheet;
      for (const auto& [part, field] : sources) sheet.Part(part) = sheets.Field(field).AsText();
      bytes += FormatReaderLine(sheet, layout);
      bytes += "\r\n";
    }
  } catch (const std::exception& error) {
    FailWrite(path, text::ExceptionReason(error));
  }
  try {
    text::WriteFileAtomically(path, bytes);
  } catch (const std::exception& error) {
    // FailWrite adds the path and the failure text itself, so only the bare reason is passed on;
    // otherwise both would appear twice.
    FailWrite(path, ReasonOf(error));
  }
}

}  // namespace intake
