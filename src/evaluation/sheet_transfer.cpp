#include "evaluation/sheet_transfer.h"

#include <stdexcept>

#include "data/field_value.h"
#include "text/cp1254.h"
#include "text/fixed_columns.h"
#include "text/lines.h"

namespace evaluation {
namespace {

constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kIdentityWidth = 11;
constexpr std::size_t kAnswerWidth = 250;

data::Value Decoded(std::string_view raw) {
  return raw.empty() ? data::Value() : data::Value(text::DecodeCp1254(raw));
}

// The value as the sheet table's field stores it; a value the field refuses stays empty.
data::Value Stored(const data::TableDef& table, const char* field, const data::Value& value) {
  const data::FieldDef* def = table.FindField(field);
  if (!def) return data::Value();
  try {
    return data::StoredValue(*def, value);
  } catch (const data::DbError&) {
    return data::Value();
  }
}

void EmptySheetTable(data::Recordset& sheets) {
  if (sheets.RecordCount() == 0) return;
  sheets.MoveFirst();
  while (!sheets.Eof()) {
    sheets.Delete();
    sheets.MoveNext();
  }
}

}  // namespace

TransferResult TransferReaderFile(app::AppState& state, const std::filesystem::path& path,
                                  const RosterIndex* roster) {
  std::string bytes;
  try {
    bytes = text::ReadFileBytes(path);
  } catch (const std::runtime_error&) {
    throw std::runtime_error(path.string() + kReaderFileUnreadableSuffix);
  }
  const std::vector<std::string> lines = text::SplitLines(bytes);

  int numberLength = state.settings.studentNoLength;
  if (numberLength < 3 || numberLength > 14) numberLength = 10;
  const auto L = static_cast<std::size_t>(numberLength);
  const std::size_t T = state.settings.useTcNumber ? kIdentityWidth : 0;
  const bool namesFromRoster = state.settings.namesFromRoster && roster && !roster->Empty();

  data::Recordset sheetTable = state.sinavDb.OpenTable("OSGECICI");
  EmptySheetTable(sheetTable);
  const data::TableDef layout = state.sinavDb.GetTableDef("OSGECICI");

  TransferResult result;
  result.sheets.reserve(lines.size());
  for (const std::string& line : lines) {
    if (result.lineCount < 32767) ++result.lineCount;
    const std::string_view name = text::SliceColumns(line, 0, kNameWidth);
    const std::string_view number = text::SliceColumns(line, kNameWidth, L);
    if (name.empty() && number.empty()) continue;
    Sheet sheet;
    sheet.number = Stored(layout, "E_Grno", Decoded(number));
    data::Value readName = Decoded(name);
    if (namesFromRoster)
      if (const data::Value* listed = roster->NameOf(Decoded(number))) readName = *listed;
    sheet.name = Stored(layout, "E_Adi", readName);
    if (T) sheet.identity = Stored(layout, "E_Grno1", Decoded(text::SliceColumns(line, kNameWidth + L, T)));
    sheet.booklet = Stored(layout, "E_Kit", Decoded(text::SliceColumns(line, kNameWidth + L + T, 1)));
    const data::Value answers =
        Stored(layout, "E_CevSos", Decoded(text::SliceColumns(line, kNameWidth + L + T + 1, kAnswerWidth)));
    sheet.answers = answers.AsText();

    sheetTable.AddNew();
    sheetTable.SetField("E_Adi", sheet.name);
    sheetTable.SetField("E_Grno", sheet.number);
    sheetTable.SetField("E_Kit", sheet.booklet);
    sheetTable.SetField("E_CevSos", answers);
    if (T) sheetTable.SetField("E_Grno1", sheet.identity);
    sheetTable.Update();
    result.sheets.push_back(std::move(sheet));
  }
  return result;
}

}  // namespace evaluation
