/*
 * Moves one exam's row of sabit between the database and an array of texts indexed by box number.
 * Activation fills the texts from the row or adds a row; saving turns the texts back into typed
 * values, writes them in one update and hands two of them to the exam context. Both begin with the
 * same lookup by exam number, and a save never adds a row itself. The table kVocationalBoxes ties
 * box, field and caption together in both directions.
 */
#include "constants/vocational_constants.h"

#include "data/field_value.h"
#include "text/lines.h"
#include "text/number_forms.h"
#include "text/numbers.h"
#include "text/system_reason.h"

namespace constants {
namespace {

constexpr const char* kTable = "sabit";

// The box text of a stored field: "0" for an empty number of the three that show one.
std::string BoxText(const VocationalBox& box, const data::Value& value) {
  const bool shownAsZero = box.index == kVocationalPenaltyBox || box.index == kVocationalCoefficientBox ||
                           box.index == kVocationalQuestionCountBox;
  if (value.IsEmpty()) return shownAsZero ? "0" : "";
  // Only a numeric coefficient gets the Turkish number format; one held as text falls through to
  // the plain text below.
  if (box.index == kVocationalCoefficientBox && value.IsNumber())
    return text::FormatTurkishNumber(value.AsDouble(), text::kSingleDigits);
  return value.AsText();
}

// Line 1 of sinav.ini, "" without the file or the line.
std::string InstitutionFromSettings(const std::filesystem::path& folder) {
  try {
    const std::vector<std::string> lines = text::ReadCp1254Lines(folder / "sinav.ini");
    return lines.empty() ? std::string() : lines.front();
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace

// Only the leading number is compared, and a text within the limits comes back as typed: "250"
// gives "100", "40" stays "40". The field conversion in Save still has to accept the result.
std::string ClampedQuestionCount(const std::string& text) {
  const double value = text::ReadLeadingNumber(text);
  if (value > 100) return "100";
  if (value < 0) return "0";
  return text;
}

VocationalConstantsEditor::VocationalConstantsEditor(std::filesystem::path programFolder)
    : folder_(std::move(programFolder)) {
  try {
    db_ = data::Database::Open(folder_ / "dbs.mdb");
  } catch (const data::DbError&) {
    // Every later step then finds no row, as with a table that cannot be read.
  }
}

std::optional<data::Recordset> VocationalConstantsEditor::FindRow(const std::string& examNo) {
  if (!db_.IsOpen() || examNo.empty()) return std::nullopt;
  try {
    data::Recordset rs = db_.OpenTable(kTable);
    if (rs.RecordCount() == 0) return std::nullopt;
    rs.FindFirst({{"s_no", data::Criterion::Op::Equals, data::Value(examNo)}});
    if (rs.NoMatch()) return std::nullopt;
    return rs;
  } catch (const data::DbError&) {
    return std::nullopt;
  }
}

void VocationalConstantsEditor::Activate(const std::string& examNo, VocationalTexts& boxes) {
  if (std::optional<data::Recordset> row = FindRow(examNo)) {
    // Only the slots listed in the table are overwritten; the other indexes of the array keep what
    // they held.
    for (const VocationalBox& box : kVocationalBoxes)
      boxes[static_cast<size_t>(box.index)] = BoxText(box, row->Field(box.field));
    return;
  }
  if (db_.IsOpen() && !examNo.empty()) {
    try {
      data::Recordset rs = db_.OpenTable(kTable);
      rs.AddNew();
      rs.SetField("s_no", data::Value(examNo));
      rs.Update();
    } catch (const data::DbError&) {
      // The boxes are filled all the same; the save then finds no row.
    }
  }
  boxes[kVocationalExamNumberBox] = examNo;
  boxes[kVocationalInstitutionBox] = InstitutionFromSettings(folder_);
}

std::optional<std::string> VocationalConstantsEditor::Save(const std::string& examNo, const VocationalTexts& boxes,
                                                           app::ExamContext& context) {
  std::optional<data::Recordset> row = FindRow(examNo);
  if (!row) return std::nullopt;
  const data::TableDef table = db_.GetTableDef(kTable);
  // Every value checked before anything is written: a refused box stores nothing at all.
  std::array<data::Value, kVocationalBoxes.size()> values;
  for (size_t i = 0; i < kVocationalBoxes.size(); ++i) {
    const VocationalBox& box = kVocationalBoxes[i];
    // A copy, so the clamping stays out of the caller's boxes: with "250" typed, "100" goes on to
    // the field.
    std::string text = boxes[static_cast<size_t>(box.index)];
    if (box.index == kVocationalQuestionCountBox) text = ClampedQuestionCount(text);
    const data::FieldDef* field = table.FindField(box.field);
    try {
      // A field the table lacks is treated like a refused text: the catch below names its box.
      if (!field) throw data::DbError(box.field);
      values[i] = text.empty() ? data::Value() : data::StoredValue(*field, data::Value(text));
    } catch (const data::DbError&) {
      return std::string(box.caption) + kFieldRefusedSuffix;
    }
  }
  try {
    row->Edit();
    for (size_t i = 0; i < kVocationalBoxes.size(); ++i) row->SetField(kVocationalBoxes[i].field, values[i]);
    row->Update();
  } catch (const std::exception& error) {
    return text::ExceptionReason(error);
  }
  // Gives the text of the converted value, not what was typed. Box index and array position
  // differ, hence the search: the course box has index 0 but position 4.
  const auto stored = [&](int index) {
    for (size_t i = 0; i < kVocationalBoxes.size(); ++i)
      if (kVocationalBoxes[i].index == index) return values[i].AsText();
    return std::string();
  };
  // Reached only after the update went through, so a failed write leaves the context as it was.
  context.vocationalCourseName = stored(kVocationalCourseBox);
  context.vocationalQuestionCount = stored(kVocationalQuestionCountBox);
  return std::nullopt;
}

}  // namespace constants
