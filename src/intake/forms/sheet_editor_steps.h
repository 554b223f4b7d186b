#pragma once
// What the sheet editors say after a step through their records or a search. Each editor passes
// its own way of telling (text, and whether it is a warning) and of showing or clearing a record.
#include <functional>

#include "intake/sheet_record.h"

namespace intake::forms {

using TellStep = std::function<void(const char* text, bool exclamation)>;

// Says how the step went and shows the record it reached; false when there are no records at all
// (the step then changes nothing else).
bool AnswerMove(MoveOutcome outcome, const TellStep& tell, const std::function<void()>& show);

// Says how the search went: a found record is shown, a table without records clears the boxes.
void AnswerSearch(SearchOutcome outcome, const TellStep& tell, const std::function<void()>& clear,
                  const std::function<void()>& show);

}  // namespace intake::forms
