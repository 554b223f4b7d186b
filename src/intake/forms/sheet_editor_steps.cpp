/*
 * Turns the outcome of a move or a search into a message and a call of the editor's own show or
 * clear function, so that the editors share the wording but keep their own boxes.
 */
#include "intake/forms/sheet_editor_steps.h"

namespace intake::forms {

bool AnswerMove(MoveOutcome outcome, const TellStep& tell, const std::function<void()>& show) {
  switch (outcome) {
    case MoveOutcome::NoSheets: tell(kNoSheetsMessage, true); return false;
    // At either end the displayed record stays, yet the function returns true.
    case MoveOutcome::AtFirst: tell(kFirstSheetMessage, false); break;
    case MoveOutcome::AtLast: tell(kLastSheetMessage, false); break;
    case MoveOutcome::Moved: show(); break;
  }
  return true;
}

void AnswerSearch(SearchOutcome outcome, const TellStep& tell, const std::function<void()>& clear,
                  const std::function<void()>& show) {
  switch (outcome) {
    // An empty search text is passed over without a message.
    case SearchOutcome::EmptyText: return;
    case SearchOutcome::NoSheets:
      tell(kSearchNoSheetsMessage, false);
      clear();
      return;
    case SearchOutcome::Found: show(); return;
    case SearchOutcome::NotFound: tell(kNotFoundMessage, false); return;
  }
}

}  // namespace intake::forms
