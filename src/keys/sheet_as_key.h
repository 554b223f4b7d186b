#pragma once
// A read sheet on screen taken as the answer key of its booklet for the mode's current exam.
#include <string>
#include <vector>

#include "app/app_state.h"

namespace keys {

inline constexpr const char* kSheetKeyAssignedMessage = "Cevap Anahtarı olarak atama tamam.";
inline constexpr const char* kNoExamChosenMessage = "Sınav seçilmedi.";

enum class SheetKeyOutcome {
  NotABooklet,  // the booklet box is not exactly "A" to "E": nothing happens
  NoExam,       // the mode has no current exam: kNoExamChosenMessage, nothing stored
  Stored,       // the key is in the exam's Cevap row (and held); the caller asks the delete question
  Failed,       // `message` is the layer's; nothing stored
};

struct SheetKeyResult {
  SheetKeyOutcome outcome = SheetKeyOutcome::NotABooklet;
  std::string message;
};

// The sheet's booklet box and answer rows as they stand on screen (5 rows faculty, 2
// vocational): the exam's row found or added (s_no set), only the booklet's field written, then
// what is held of the key (faculty answerKeys and gecicicevap, vocational vocationalAnswerKeys).
SheetKeyResult StoreSheetAsKey(app::AppState& state, app::Mode mode, const std::string& booklet,
                               const std::vector<std::string>& answerRows);

// The text the delete question of the sheet editor shows first after a stored key.
std::string SheetKeyPromptPrefix();

}  // namespace keys
