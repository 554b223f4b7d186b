// evaluate FOLDER EXAM READER_FILE [--roster FILE.xls | --keep-roster]: starts on FOLDER as the
// program does (settings from FOLDER/sinav.ini), makes the faculty exam EXAM current through the
// exam chooser's own code and evaluates it with no window. READER_FILE answers the reader file
// dialog ("" cancels it); the roster question, when asked, is answered Yes with FILE.xls for the
// spreadsheet dialog ("" cancels it), No with --keep-roster, else Cancel. One UTF-8 line per event:
//   STATUS <text> | MESSAGE <text> | QUESTION <text> <Evet|Hayır|İptal> | OPEN <title> <path>
//   PROGRESS <total> (at each phase start) | EDITOR frmSABITLER
// fields tab-separated, a CR inside a text written as \r. Exit 0 when the run completes, 1 on any
// other way out, 2 on the tool's own errors.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/exam_context.h"
#include "app/exam_list.h"
#include "app/startup.h"
#include "evaluation/faculty_run.h"
#include "text/turkish.h"

namespace {

constexpr const char* kUsage = "Kullanım: evaluate KLASÖR SINAV OKUYUCU_DOSYASI [--roster DOSYA.xls | --keep-roster]";

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

class ConsoleRunDialogs : public app::RunDialogs {
 public:
  ConsoleRunDialogs(std::string readerFile, std::optional<std::string> roster, bool keepRoster)
      : readerFile_(std::move(readerFile)), roster_(std::move(roster)), keepRoster_(keepRoster) {}

  void Message(const std::string& text, app::RunIcon, const std::string&) override { Print({"MESSAGE", text}); }
  app::RunAnswer AskYesNoCancel(const std::string& text) override {
    const app::RunAnswer answer = roster_ ? app::RunAnswer::Yes : keepRoster_ ? app::RunAnswer::No : app::RunAnswer::Cancel;
    Print({"QUESTION", text, answer == app::RunAnswer::Yes ? "Evet" : answer == app::RunAnswer::No ? "Hayır" : "İptal"});
    return answer;
  }
  app::RunAnswer AskOkCancel(const std::string& text) override {
    Print({"QUESTION", text, "İptal"});
    return app::RunAnswer::Cancel;
  }
  std::optional<std::string> Input(const std::string& prompt, const std::string&) override {
    Print({"QUESTION", prompt, "İptal"});
    return std::nullopt;
  }
  std::string ChooseFile(const std::string& title, const std::string&, const std::string& filter, long) override {
    const bool spreadsheet = filter.find("xls") != std::string::npos;
    const std::string path = spreadsheet ? roster_.value_or("") : readerFile_;
    Print({"OPEN", title, path});
    return path;
  }
  void SetStatus(const std::string& text) override { Print({"STATUS", text}); }
  void SetWaitPointer(bool) override {}
  void OpenConstantsEditor() override { Print({"EDITOR", "frmSABITLER"}); }

  static void Print(std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
      if (!first) std::cout << '\t';
      std::cout << Escaped(field);
      first = false;
    }
    std::cout << '\n';
  }

 private:
  std::string readerFile_;
  std::optional<std::string> roster_;
  bool keepRoster_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5 && argc != 6) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  std::optional<std::string> roster;
  bool keepRoster = false;
  if (argc >= 5) {
    const std::string option = argv[4];
    if (option == "--roster" && argc == 6) roster = argv[5];
    else if (option == "--keep-roster" && argc == 5) keepRoster = true;
    else {
      std::cerr << kUsage << "\n";
      return 2;
    }
  }
  // The start-up makes FOLDER current: relative paths are taken where the tool was started.
  const auto absolute = [](const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).string();
  };
  const std::string readerFile = absolute(argv[3]);
  if (roster) roster = absolute(*roster);
  try {
    app::AppState state;
    if (app::StartUp(state, std::filesystem::absolute(argv[1])) != app::StartUpResult::Ready) {
      std::cerr << app::kImportantFileMissingMessage << "\n";
      return 2;
    }
    app::ExamListItems(state, app::Mode::Faculty);
    std::optional<int> item;
    for (size_t i = 0; i < state.examListNumbers.size() && !item; ++i)
      if (text::Trim(state.examListNumbers[i]) == text::Trim(argv[2])) item = static_cast<int>(i + 1);
    if (!item) {
      std::cerr << argv[2] << " numaralı sınav bulunamadı\n";
      return 2;
    }
    const app::ChoiceResult choice = app::AcceptExamChoice(state, app::Mode::Faculty, item);
    if (choice.outcome != app::ChoiceOutcome::Accepted) {
      std::cerr << (choice.message.empty() ? std::string("Sınav seçilemedi") : choice.message) << "\n";
      return 2;
    }
    ConsoleRunDialogs dialogs(readerFile, roster, keepRoster);
    const evaluation::RunOutcome outcome =
        evaluation::EvaluateFacultyExam(state, dialogs, [](double done, double total) {
          if (done == 0) ConsoleRunDialogs::Print({"PROGRESS", std::to_string(static_cast<long long>(total))});
        });
    return outcome == evaluation::RunOutcome::Completed ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 2;
  }
}
