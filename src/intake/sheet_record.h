#pragma once
// The sheet-record logic of the sheet editors, over the editor's recordset of OSGECICI in the
// order the rows were added: showing the current sheet in boxes, saving the boxes, the moves,
// the searches by name and by number, and the deletion. Each editor passes its own rules; the
// forms only show the boxes and the messages named here.
//
// Costs: a move, a save or a deletion is one keyed step of the recordset; a search walks the
// rows once from its starting place.
#include <cstddef>
#include <string>
#include <vector>

#include "data/recordset.h"
#include "intake/sheet_visibility.h"

namespace intake {

inline constexpr std::size_t kAnswerRowLength = 50;
inline constexpr const char* kIdentityNotInUse = "Kullanılmıyor";

inline constexpr const char* kNoSheetsMessage = "Dosyada Kayıt Bulunmamaktadır";        // moves, exclamation
inline constexpr const char* kFirstSheetMessage = "Dosyadaki İlk Kayıt";
inline constexpr const char* kLastSheetMessage = "Dosyadaki Son Kayıt";
inline constexpr const char* kSearchNoSheetsMessage = "Dosyada kayıt bulunmamaktadır";  // searches
inline constexpr const char* kNotFoundMessage = "Aradığınız Kayıt Bulunamadı";
inline constexpr const char* kMissingInfoMessage = "Eksik bilgi girişi yaptınız";
inline constexpr const char* kIdentityTooLongMessage = "TC No en çok 11 karakter olabilir.";
// "Fakülte No en çok L karakter olabilir."
std::string NumberTooLongMessage(std::size_t limit);

// What the boxes of an editor hold; the answer rows in question order.
struct SheetBoxes {
  std::string name, number, identity, booklet;
  std::vector<std::string> answerRows;
};

struct SheetRules {
  std::string bookletField;     // "E_Kit" or "E_Kt"
  std::size_t answerRows = 0;   // 5 (250 answers) or 2 (100)
  bool identityBox = false;     // E_Grno1 shown in a box of its own
  bool useTcNumber = false;     // the identity box is in use
  bool emptyBookletBecomesA = false;
  bool bookletRequired = false;
  std::size_t numberLimit = 0;    // longest number "Kaydet" stores (0: no limit of its own)
  std::size_t identityLimit = 0;  // the same for the identity number
};

// The faculty editor: number at most L (10 outside 3..14), identity number at most 11 when in use.
SheetRules FacultySheetRules(int studentNoLength, bool useTcNumber);
SheetRules VocationalSheetRules();

// The current sheet as the boxes show it; a field without a value gives an empty box. The faculty
// identity box shows E_Grno1, 11 blanks when it is empty, or "Kullanılmıyor" when not in use.
SheetBoxes ReadSheetBoxes(data::Recordset& sheets, const SheetRules& rules);

enum class SaveOutcome { Stored, NoCurrentRow, MissingInfo, NumberTooLong, IdentityTooLong };

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Stored;
  std::string message;  // "" when stored
};

// "Kaydet": empty boxes are filled first (booklet "A" where the rules say so, answer rows 50
// blanks, the identity one blank), then checked; a stored sheet has its rows filled to 50 in the
// boxes as well and becomes the current row. Outside new-sheet mode there must be a current row.
// Throws data::DbError when the database refuses the row: nothing is stored, the boxes keep what
// they held after the fills.
SaveResult SaveSheet(data::Recordset& sheets, SheetBoxes& boxes, const SheetRules& rules, bool newSheet);

enum class SheetMove { First, Previous, Next, Last };
enum class MoveOutcome { NoSheets, Moved, AtFirst, AtLast };

// At the first (last) sheet "Önceki" ("Sonraki") stays there and says so.
MoveOutcome MoveSheet(data::Recordset& sheets, SheetMove move);

enum class SearchOutcome { EmptyText, NoSheets, Found, NotFound };

// "Ara" by name: a running search goes on after the current row with its own text, a new one
// starts at the first row with the box's text. Names match when they begin with the text, letter
// case ignored by Turkish rules, every character literal. Without a match the position stays.
SearchOutcome FindByName(data::Recordset& sheets, SheetEditorState& state, const std::string& nameBox);

// How "Ara" by number compares: the faculty editor counts trailing blanks; the vocational one
// compares as the data layer does (Turkish, letter case and trailing blanks ignored), so a number
// typed without the blanks the reader file pads it with still finds its sheet.
enum class NumberMatch { TrailingBlanksCount, AsTheLayerCompares };

// "Ara" by number: the first row whose number equals the text, letter case ignored, every
// character literal.
SearchOutcome FindByNumber(data::Recordset& sheets, const std::string& numberBox,
                           NumberMatch match = NumberMatch::TrailingBlanksCount);

enum class DeleteOutcome { NoCurrentRow, TableEmpty, ShowsSheet };

// Deletes the current sheet; then the next one is current, or the last when it was the last.
DeleteOutcome DeleteCurrentSheet(data::Recordset& sheets);

}  // namespace intake
