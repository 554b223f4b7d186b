#pragma once
// "&Cevap Anahtarı Olarak Ata" of the sheet editors: the sheet on screen as the key of its
// booklet. The editor then calls its own delete handler, which shows deletePromptPrefix first.
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/forms/prompts.h"

class QWidget;

namespace keysforms {

// Stores the key of the booklet box and the answer rows as they stand. True when it was stored
// and deletePromptPrefix is set: the caller then calls its delete handler. No current exam of
// the mode or a failed store: their message, false. A booklet box other than "A" to "E": false,
// nothing said.
bool TakeSheetAsKey(app::AppState& state, forms::Prompts& prompts, QWidget* owner, app::Mode mode,
                    const std::string& booklet, const std::vector<std::string>& answerRows);

}  // namespace keysforms
