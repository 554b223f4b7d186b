/*
 * Stores a sheet as the key through the engine and shows the engine's message, if any. Only a
 * stored key sets the prefix for the delete question and returns true.
 */
#include "keys/forms/sheet_key_action.h"

#include "keys/sheet_as_key.h"

namespace keysforms {

bool TakeSheetAsKey(app::AppState& state, forms::Prompts& prompts, QWidget* owner, app::Mode mode,
                    const std::string& booklet, const std::vector<std::string>& answerRows) {
  const keys::SheetKeyResult result = keys::StoreSheetAsKey(state, mode, booklet, answerRows);
  if (!result.message.empty()) prompts.Message(owner, QString::fromStdString(result.message));
  if (result.outcome != keys::SheetKeyOutcome::Stored) return false;
  state.deletePromptPrefix = keys::SheetKeyPromptPrefix();
  return true;
}

}  // namespace keysforms
