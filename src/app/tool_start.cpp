/*
 * Gives a command-line tool a started AppState with its exam chosen. StartUp opens the databases,
 * ExamListItems fills examListNumbers, and AcceptExamChoice takes the exam by its place there; the
 * first failing step returns its message.
 */
#include "app/tool_start.h"

#include "app/exam_context.h"
#include "app/exam_list.h"
#include "app/startup.h"
#include "text/system_reason.h"
#include "text/turkish.h"

namespace app {

std::optional<std::string> StartWithCurrentExam(AppState& state, const std::filesystem::path& folder,
                                                const std::string& exam, Mode mode) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  // A missing path can set error as well, so it is tested first.
  if (status.type() == std::filesystem::file_type::not_found) return folder.string() + kToolFolderMissingReason;
  if (error) return folder.string() + kToolFolderUnreadableReason + text::SystemReason(error.value());
  if (!std::filesystem::is_directory(status)) return folder.string() + kToolFolderNotAFolderReason;
  // Made absolute because StartUp changes the current folder.
  if (StartUp(state, std::filesystem::absolute(folder)) != StartUpResult::Ready)
    return std::string(kImportantFileMissingMessage);
  ExamListItems(state, mode);
  std::optional<int> item;
  // Items count from 1: a match at index 0 gives item 1.
  for (size_t i = 0; i < state.examListNumbers.size() && !item; ++i)
    if (text::Trim(state.examListNumbers[i]) == text::Trim(exam)) item = static_cast<int>(i + 1);
  if (!item) return exam + " numaralı sınav bulunamadı";
  const ChoiceResult choice = AcceptExamChoice(state, mode, item);
  if (choice.outcome != ChoiceOutcome::Accepted)
    return choice.message.empty() ? std::string("Sınav seçilemedi") : choice.message;
  return std::nullopt;
}

}  // namespace app
