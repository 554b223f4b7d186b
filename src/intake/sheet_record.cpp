/*
 * Turns the recordset's current row into box texts and back, and moves that row about. The
 * recordset's position is the state that ties the functions together: a move, a search hit, a save
 * or a deletion leaves it on a row, and ReadSheetBoxes then reads whichever row is current. What
 * differs between the editors comes in as SheetRules, built by the two rule functions. Lengths are
 * counted in UTF-8 characters, so a Turkish letter of two bytes takes one place.
 */
#include "intake/sheet_record.h"

#include "data/db_error.h"
#include "data/turkish_collation.h"
#include "text/turkish.h"

namespace intake {
namespace {

constexpr std::size_t kIdentityWidth = 11;

// Characters [first, first + count) of UTF-8 text.
std::string Characters(const std::string& s, std::size_t first, std::size_t count) {
  // Both offsets step over whole characters, so the cut never splits a letter: first 1 and count 1
  // of "Çağ" give "a". Text that ends early gives a shorter or empty result.
  std::size_t at = 0, index = 0;
  auto next = [&](std::size_t i) {
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so such bytes are passed over
    // together with their lead byte.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
  };
  while (at < s.size() && index < first) {
    at = next(at);
    ++index;
  }
  std::size_t end = at;
  for (std::size_t n = 0; end < s.size() && n < count; ++n) end = next(end);
  return s.substr(at, end - at);
}

std::string FilledTo(std::string s, std::size_t length) {
  const std::size_t have = text::CharacterCount(s);
  if (have < length) s.append(length - have, ' ');
  return s;
}

std::string TextOf(data::Recordset& sheets, const char* field) { return sheets.Field(field).AsText(); }

// The prefix must already be in Turkish upper case; the caller converts it once for the whole
// walk. A name shorter than the prefix does not match.
bool NameBegins(const std::string& name, const std::string& prefixUpper) {
  return text::TurkishUpper(name).compare(0, prefixUpper.size(), prefixUpper) == 0;
}

}  // namespace

std::string NumberTooLongMessage(std::size_t limit) {
  return "Fakülte No en çok " + std::to_string(limit) + " karakter olabilir.";
}

SheetRules FacultySheetRules(int studentNoLength, bool useTcNumber) {
  SheetRules rules;
  rules.bookletField = "E_Kit";
  rules.answerRows = 5;
  rules.identityBox = true;
  rules.useTcNumber = useTcNumber;
  rules.emptyBookletBecomesA = true;
  // A length of 3 to 14 is taken as it is, anything else becomes 10: 9 gives 9, while 2 and 15
  // give 10. The range test also keeps a negative length away from the cast to an unsigned size.
  rules.numberLimit = studentNoLength >= 3 && studentNoLength <= 14 ? static_cast<std::size_t>(studentNoLength) : 10;
  // 0 switches the length check in SaveSheet off. That is needed when the number is not in use,
  // because the box then holds "Kullanılmıyor", whose 13 characters would be refused.
  rules.identityLimit = useTcNumber ? kIdentityWidth : 0;
  return rules;
}

SheetRules VocationalSheetRules() {
  SheetRules rules;
  rules.bookletField = "E_Kt";
  rules.answerRows = 2;
  rules.bookletRequired = true;
  return rules;
}

SheetBoxes ReadSheetBoxes(data::Recordset& sheets, const SheetRules& rules) {
  SheetBoxes boxes;
  boxes.name = TextOf(sheets, "E_Adi");
  boxes.number = TextOf(sheets, "E_Grno");
  boxes.booklet = TextOf(sheets, rules.bookletField.c_str());
  const std::string answers = TextOf(sheets, "E_CevSos");
  // Row k starts at character 50k, so row 2 takes characters 100 to 149. When the stored text ends
  // early there is still a box for each row, the later ones empty.
  for (std::size_t row = 0; row < rules.answerRows; ++row)
    boxes.answerRows.push_back(Characters(answers, row * kAnswerRowLength, kAnswerRowLength));
  if (rules.identityBox) {
    if (!rules.useTcNumber) {
      boxes.identity = kIdentityNotInUse;
    } else {
      boxes.identity = TextOf(sheets, "E_Grno1");
      if (boxes.identity.empty()) boxes.identity = std::string(kIdentityWidth, ' ');
    }
  }
  return boxes;
}

SaveResult SaveSheet(data::Recordset& sheets, SheetBoxes& boxes, const SheetRules& rules, bool newSheet) {
  // A new sheet needs no current row; otherwise the first sheet could not be added to an empty
  // table.
  if (!newSheet && sheets.AbsolutePosition() < 0) return {SaveOutcome::NoCurrentRow, kNoSheetsMessage};
  // Fills come before the check, so a refused save leaves them in the boxes.
  if (rules.emptyBookletBecomesA && boxes.booklet.empty()) boxes.booklet = "A";
  // Brings the boxes to the row count of the rules: missing rows come in empty and are blanked by
  // the loop below, surplus rows are dropped.
  boxes.answerRows.resize(rules.answerRows);
  for (std::string& row : boxes.answerRows)
    if (row.empty()) row = std::string(kAnswerRowLength, ' ');
  if (rules.identityBox && boxes.identity.empty()) boxes.identity = " ";

  // The order of the checks decides which message appears when several apply: missing boxes first,
  // then the number's length, then the identity's.
  if (boxes.name.empty() || boxes.number.empty() || (rules.bookletRequired && boxes.booklet.empty()))
    return {SaveOutcome::MissingInfo, kMissingInfoMessage};
  // A longer value would not fit its column of the reader file.
  if (rules.numberLimit && text::CharacterCount(boxes.number) > rules.numberLimit)
    return {SaveOutcome::NumberTooLong, NumberTooLongMessage(rules.numberLimit)};
  if (rules.identityLimit && text::CharacterCount(boxes.identity) > rules.identityLimit)
    return {SaveOutcome::IdentityTooLong, kIdentityTooLongMessage};

  // The filled rows are kept aside and reach the boxes only after the store has succeeded.
  std::vector<std::string> rows;
  std::string answers;
  for (const std::string& row : boxes.answerRows) {
    // Filling before joining keeps later answers in place: a row of 48 characters gets 2 blanks,
    // so the next one still starts at character 50.
    rows.push_back(FilledTo(row, kAnswerRowLength));
    answers += rows.back();
  }
  try {
    if (newSheet)
      sheets.AddNew();
    else
      sheets.Edit();
    sheets.SetField("E_Adi", data::Value(boxes.name));
    sheets.SetField("E_Grno", data::Value(boxes.number));
    // Neither rule set built above lets an empty booklet get this far: the faculty one turns it
    // into "A", the vocational one refuses it. Other rules would store no value here.
    sheets.SetField(rules.bookletField, boxes.booklet.empty() ? data::Value() : data::Value(boxes.booklet));
    // "Kullanılmıyor" is only a display text, so a single blank is stored in its place.
    if (rules.identityBox)
      sheets.SetField("E_Grno1", data::Value(boxes.identity == kIdentityNotInUse ? std::string(" ") : boxes.identity));
    sheets.SetField("E_CevSos", data::Value(answers));
    sheets.Update();
  } catch (...) {
    // Ends the edit begun by AddNew or Edit before the error goes on to the caller.
    sheets.CancelUpdate();
    throw;
  }
  sheets.SetBookmark(sheets.LastModified());
  boxes.answerRows = std::move(rows);
  return {};
}

MoveOutcome MoveSheet(data::Recordset& sheets, SheetMove move) {
  const long count = sheets.RecordCount();
  if (count == 0) return MoveOutcome::NoSheets;
  const long position = sheets.AbsolutePosition();
  switch (move) {
    case SheetMove::First:
      sheets.MoveFirst();
      return MoveOutcome::Moved;
    case SheetMove::Last:
      sheets.MoveLast();
      return MoveOutcome::Moved;
    case SheetMove::Previous:
      // Positions count from 0. Already on the first row, the recordset is not moved, so it cannot
      // run off the rows.
      if (position == 0) return MoveOutcome::AtFirst;
      if (sheets.Bof()) {
        sheets.MoveFirst();
        return MoveOutcome::AtFirst;
      }
      sheets.MovePrevious();
      // A step that ends before the first row is taken back, so the editor still has a row to
      // show.
      if (sheets.Bof()) {
        sheets.MoveFirst();
        return MoveOutcome::AtFirst;
      }
      return MoveOutcome::Moved;
    case SheetMove::Next:
      if (position == count - 1) return MoveOutcome::AtLast;
      if (sheets.Eof()) {
        sheets.MoveLast();
        return MoveOutcome::AtLast;
      }
      sheets.MoveNext();
      if (sheets.Eof()) {
        sheets.MoveLast();
        return MoveOutcome::AtLast;
      }
      return MoveOutcome::Moved;
  }
  // Reached only by a value outside the enumeration, as each named case returns.
  return MoveOutcome::Moved;
}

SearchOutcome FindByName(data::Recordset& sheets, SheetEditorState& state, const std::string& nameBox) {
  const bool goingOn = state.nameSearchActive;
  // The text is fixed when a search starts; changing the box while it runs has no effect until the
  // search has ended.
  if (!goingOn) state.nameSearchText = nameBox;
  const std::string searched = state.nameSearchText;
  if (searched.empty()) return SearchOutcome::EmptyText;
  if (sheets.RecordCount() == 0) {
    state.nameSearchActive = false;
    return SearchOutcome::NoSheets;
  }
  const std::string prefix = text::TurkishUpper(searched);
  const long before = sheets.AbsolutePosition();
  state.nameSearchActive = true;
  // Going on starts one row after the current one, or the same hit would be found again. Without a
  // current row it starts from the top.
  if (goingOn && before >= 0) {
    sheets.MoveNext();
  } else {
    sheets.MoveFirst();
  }
  for (; !sheets.Eof(); sheets.MoveNext())
    if (NameBegins(TextOf(sheets, "E_Adi"), prefix)) return SearchOutcome::Found;
  // Clearing the flag makes the next call read the box again and start at the first row.
  state.nameSearchActive = false;
  if (before >= 0) sheets.SetAbsolutePosition(before);
  return SearchOutcome::NotFound;
}

SearchOutcome FindByNumber(data::Recordset& sheets, const std::string& numberBox, NumberMatch match) {
  if (numberBox.empty()) return SearchOutcome::EmptyText;
  if (sheets.RecordCount() == 0) return SearchOutcome::NoSheets;
  const std::string wanted = text::TurkishUpper(numberBox);
  // With trailing blanks counted, a stored "123 " does not equal a typed "123"; the other
  // comparison trims both sides first, so there they are equal.
  const auto equal = [&](const std::string& stored) {
    if (match == NumberMatch::TrailingBlanksCount) return text::TurkishUpper(stored) == wanted;
    return data::CollateTurkish(text::TrimRight(stored), text::TrimRight(numberBox)) == 0;
  };
  const long before = sheets.AbsolutePosition();
  // There is no going on here: each call starts at the first row, so of several sheets with one
  // number the first is found every time.
  for (sheets.MoveFirst(); !sheets.Eof(); sheets.MoveNext())
    if (equal(TextOf(sheets, "E_Grno"))) return SearchOutcome::Found;
  if (before >= 0) sheets.SetAbsolutePosition(before);
  return SearchOutcome::NotFound;
}

DeleteOutcome DeleteCurrentSheet(data::Recordset& sheets) {
  if (sheets.AbsolutePosition() < 0) return DeleteOutcome::NoCurrentRow;
  sheets.Delete();
  if (sheets.RecordCount() == 0) return DeleteOutcome::TableEmpty;
  // Of rows 0 to 2, deleting row 1 shows the former row 2; deleting row 2 runs past the end and
  // falls back to row 1.
  sheets.MoveNext();
  if (sheets.Eof()) sheets.MoveLast();
  return DeleteOutcome::ShowsSheet;
}

}  // namespace intake
