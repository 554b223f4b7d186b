/*
 * Loads a reader file into the database and collects the same sheets in memory. ImportReaderFile
 * drives the work and calls back through two hooks: lineRead counts lines, and beforeStore puts in
 * the roster's name first and copies the sheet afterwards, so the copy carries the replaced name.
 */
#include "evaluation/sheet_transfer.h"

#include "intake/reader_file.h"
#include "intake/reader_transfer.h"

namespace evaluation {
namespace {

data::Value Stored(const std::string& field) { return field.empty() ? data::Value() : data::Value(field); }

}  // namespace

TransferResult TransferReaderFile(app::AppState& state, const std::filesystem::path& path, const RosterIndex& roster) {
  const intake::ReaderLayout layout =
      intake::ReaderLayout::Faculty(state.settings.studentNoLength, state.settings.useTcNumber != 0);
  const bool namesFromRoster = state.settings.namesFromRoster && !roster.Empty();
  TransferResult result;
  intake::ImportHooks hooks;
  hooks.callerUndoesFailure = true;  // the run undoes everything when it does not complete
  hooks.lineRead = [&] {
    // The counter is 16-bit, so it stops at its largest value instead of overflowing.
    if (result.lineCount < 32767) ++result.lineCount;
  };
  hooks.beforeStore = [&](intake::ReaderSheet& sheet) {
    if (namesFromRoster)
      if (const data::Value* listed = roster.NameOf(data::Value(sheet.number))) sheet.name = listed->AsText();
    // The sheet as the table stores it, so that scoring reads what OSGECICI holds.
    result.sheets.push_back({Stored(sheet.name), Stored(sheet.number),
                             layout.HasIdentity() ? Stored(sheet.identity) : data::Value(), Stored(sheet.booklet),
                             sheet.answers});
  };
  // The hooks hold result, layout and roster by reference, so they are usable only while this
  // function runs.
  intake::ImportReaderFile(path, layout, intake::kFacultyEvaluation, state.sinavDb, hooks);
  return result;
}

}  // namespace evaluation
