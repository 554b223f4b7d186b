#include "app/tool_start.h"

#include "app/exam_context.h"
#include "app/exam_list.h"
#include "app/startup.h"
#include "text/turkish.h"

namespace app {

std::optional<std::string> StartWithCurrentExam(AppState& state, const std::filesystem::path& folder,
                                                const std::string& exam, Mode mode) {
  if (StartUp(state, std::filesystem::absolute(folder)) != StartUpResult::Ready)
    return std::string(kImportantFileMissingMessage);
  ExamListItems(state, mode);
  std::optional<int> item;
  for (size_t i = 0; i < state.examListNumbers.size() && !item; ++i)
    if (text::Trim(state.examListNumbers[i]) == text::Trim(exam)) item = static_cast<int>(i + 1);
  if (!item) return exam + " numaralı sınav bulunamadı";
  const ChoiceResult choice = AcceptExamChoice(state, mode, item);
  if (choice.outcome != ChoiceOutcome::Accepted)
    return choice.message.empty() ? std::string("Sınav seçilemedi") : choice.message;
  return std::nullopt;
}

}  // namespace app
