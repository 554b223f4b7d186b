/*
 * Turns a spreadsheet into roster entries, writes them to the table Isimler and answers name
 * lookups by student number. ReadRosterWorkbook touches no database, so a sheet that cannot be
 * read costs nothing; ReplaceRoster then swaps the whole table. ReadRosterTable takes the rows
 * back out, and RosterIndex holds names under a normalised number that Add and NameOf both get
 * from KeyOf, so the two sides match.
 */
#include "evaluation/roster_import.h"

#include "data/exam_tables.h"
#include "data/spreadsheet.h"
#include "evaluation/characters.h"
#include "text/turkish.h"

namespace evaluation {
namespace {

constexpr size_t kNameLength = 20;

data::Value TextOrNull(std::string text) { return text.empty() ? data::Value() : data::Value(std::move(text)); }

// Assigns a value the field may refuse; a refused value leaves the field empty.
void SetOrLeaveEmpty(data::Recordset& rs, const char* field, const data::Value& value) {
  // Each field has its own try, so a refused number still lets the name of the same row be stored.
  try {
    rs.SetField(field, value);
  } catch (const data::DbError&) {
  }
}

}  // namespace

std::vector<RosterEntry> ReadRosterWorkbook(const std::filesystem::path& path) {
  const data::SpreadsheetTable sheet = data::SpreadsheetTable::OpenFirstSheet(path);
  std::vector<RosterEntry> entries;
  if (sheet.FieldCount() == 0) return entries;
  for (long row = 0; row < sheet.RowCount(); ++row) {
    const data::Value number = sheet.Cell(row, 0);
    if (number.IsEmpty()) break;
    RosterEntry entry;
    entry.number = TextOrNull(number.AsText());
    if (sheet.FieldCount() >= 2) {
      std::string name(text::Trim(sheet.Cell(row, 1).AsText()));
      if (sheet.FieldCount() >= 3) name += " " + std::string(text::Trim(sheet.Cell(row, 2).AsText()));
      // The cut comes after the joining: 15 characters from column 2 leave room for the blank and
      // 4 characters of column 3.
      entry.name = TextOrNull(LeftCharacters(name, kNameLength));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void ReplaceRoster(data::Database& sinavDb, const std::vector<RosterEntry>& entries) {
  if (sinavDb.HasTable("Isimler")) sinavDb.DropTable("Isimler");
  data::RecreateRosterTable(sinavDb);
  data::Recordset roster = sinavDb.OpenTable("Isimler");
  for (const RosterEntry& entry : entries) {
    roster.AddNew();
    SetOrLeaveEmpty(roster, "Sec_Kod", entry.number);
    SetOrLeaveEmpty(roster, "Sec_Ad", entry.name);
    roster.Update();
  }
}

std::string RosterIndex::KeyOf(const data::Value& number) {
  return text::TurkishSortKey(text::Trim(number.AsText()));
}

void RosterIndex::Add(const data::Value& number, const data::Value& name) {
  // A roster row without a number names no sheet.
  if (text::Trim(number.AsText()).empty()) return;
  // try_emplace leaves an existing entry alone, which is what makes the first row of a repeated
  // number win.
  names_.try_emplace(KeyOf(number), name);
}

const data::Value* RosterIndex::NameOf(const data::Value& number) const {
  const auto found = names_.find(KeyOf(number));
  // The pointer leads into names_, so it must not outlive the index; later calls of Add do not
  // move the value.
  return found == names_.end() ? nullptr : &found->second;
}

std::vector<RosterEntry> ReadRosterTable(data::Recordset& isimler) {
  std::vector<RosterEntry> entries;
  if (isimler.RecordCount() == 0) return entries;
  for (isimler.MoveFirst(); !isimler.Eof(); isimler.MoveNext())
    entries.push_back({isimler.Field("Sec_Kod"), isimler.Field("Sec_Ad")});
  return entries;
}

}  // namespace evaluation
