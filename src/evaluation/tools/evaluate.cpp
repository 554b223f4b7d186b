// evaluate FOLDER EXAM READER_FILE [--roster FILE.xls | --keep-roster]: starts on FOLDER as the
// program does (settings from FOLDER/sinav.ini), makes the faculty exam EXAM current through the
// exam chooser's own code and evaluates it with no window. READER_FILE answers the reader file
// dialog ("" cancels it); the roster question, when asked, is answered Yes with FILE.xls for the
// spreadsheet dialog ("" cancels it), No with --keep-roster, else Cancel. One UTF-8 line per event:
//   STATUS <text> | MESSAGE <text> | QUESTION <text> <Evet|Hayır|İptal> | OPEN <title> <path>
//   PROGRESS <total> (at each phase start) | EDITOR frmSABITLER
// fields tab-separated, a CR inside a text written as \r. Exit 0 when the run completes, 1 on any
// other way out, 2 on the tool's own errors.
//
// evaluate --mode dbs FOLDER EXAM NAME: the vocational exam EXAM made current and evaluated; NAME
// answers the file-name box ("" cancels it), the re-evaluation question gets OK. Besides the lines
// above: INPUT <prompt> <answer> | QUESTION <text> <Tamam|İptal> | EDITOR frmSABITd.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/console_line.h"
#include "app/tool_start.h"
#include "evaluation/faculty_run.h"
#include "evaluation/vocational_run.h"
#include "text/turkish.h"

namespace {

constexpr const char* kUsage =
    "Kullanım: evaluate KLASÖR SINAV OKUYUCU_DOSYASI [--roster DOSYA.xls | --keep-roster]\n"
    "          evaluate --mode dbs KLASÖR SINAV DOSYA_ADI";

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
    Print({"QUESTION", text, vocationalName_ ? "Tamam" : "İptal"});
    return vocationalName_ ? app::RunAnswer::Ok : app::RunAnswer::Cancel;
  }
  std::optional<std::string> Input(const std::string& prompt, const std::string&) override {
    if (!vocationalName_) {
      Print({"QUESTION", prompt, "İptal"});
      return std::nullopt;
    }
    Print({"INPUT", prompt, *vocationalName_});
    if (vocationalName_->empty()) return std::nullopt;
    return vocationalName_;
  }
  std::string ChooseFile(const std::string& title, const std::string&, const std::string& filter, long) override {
    const bool spreadsheet = filter.find("xls") != std::string::npos;
    const std::string path = spreadsheet ? roster_.value_or("") : readerFile_;
    Print({"OPEN", title, path});
    return path;
  }
  void SetStatus(const std::string& text) override { Print({"STATUS", text}); }
  void SetWaitPointer(bool) override {}
  void OpenConstantsEditor() override { Print({"EDITOR", vocationalName_ ? "frmSABITd" : "frmSABITLER"}); }
  // The vocational run: `name` answers the file-name box.
  void AnswerFileNameWith(std::string name) { vocationalName_ = std::move(name); }

  static void Print(std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
      if (!first) std::cout << '\t';
      std::cout << app::EscapedForConsoleLine(field);
      first = false;
    }
    std::cout << '\n';
  }

 private:
  std::string readerFile_;
  std::optional<std::string> roster_;
  bool keepRoster_;
  std::optional<std::string> vocationalName_;
};

void PrintProgress(double done, double total) {
  if (done == 0) ConsoleRunDialogs::Print({"PROGRESS", std::to_string(static_cast<long long>(total))});
}

int EvaluateVocational(const std::string& folder, const std::string& exam, const std::string& name) {
  try {
    app::AppState state;
    if (const auto failure = app::StartWithCurrentExam(state, folder, exam, app::Mode::Vocational)) {
      std::cerr << *failure << "\n";
      return 2;
    }
    ConsoleRunDialogs dialogs("", std::nullopt, false);
    dialogs.AnswerFileNameWith(name);
    const evaluation::RunOutcome outcome = evaluation::EvaluateVocationalExam(state, dialogs, PrintProgress);
    return outcome == evaluation::RunOutcome::Completed ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--mode") {
    if (argc != 6 || std::string(argv[2]) != "dbs") {
      std::cerr << kUsage << "\n";
      return 2;
    }
    // A bare name is looked for in FOLDER, as the program does; a name with a folder where the
    // tool was started.
    std::string name = argv[5];
    if (std::filesystem::path(name).has_parent_path()) name = std::filesystem::absolute(name).string();
    return EvaluateVocational(argv[3], argv[4], name);
  }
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
    if (const auto failure = app::StartWithCurrentExam(state, argv[1], argv[2], app::Mode::Faculty)) {
      std::cerr << *failure << "\n";
      return 2;
    }
    ConsoleRunDialogs dialogs(readerFile, roster, keepRoster);
    const evaluation::RunOutcome outcome =
        evaluation::EvaluateFacultyExam(state, dialogs, PrintProgress);
    return outcome == evaluation::RunOutcome::Completed ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 2;
  }
}
