// report FOLDER MODE EXAM REPORT OUT.xlsx [--sort TEXT] [--mask] [--today dd.MM.yyyy]: starts on
// FOLDER as the program does (settings from FOLDER/sinav.ini), makes EXAM current in MODE through
// the exam chooser's own code and runs REPORT (the button's name, Command25 ...) through the entry
// the button uses, with TEXT as the panel's sort choice (default "Toplam Puan"), --mask as its
// ticked check box and the header's date (default today). Writes OUT.xlsx, replacing it, and
// opens nothing. Each message on stdout as "MESSAGE\t<text>", a CR written as \r. Exit 0 with a
// workbook written, 1 when the report stopped without one, 2 on usage or start-up errors.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "analysis/analysis_reports.h"
#include "app/console_line.h"
#include "app/tool_start.h"
#include "reports/report_conventions.h"
#include "reports/report_handover.h"
#include "reports/report_registry.h"
#include "text/system_reason.h"
#include "text/turkish.h"

namespace {

constexpr const char* kUsage =
    "Kullanım: report KLASÖR faculty|vocational SINAV RAPOR ÇIKTI.xlsx [--sort METİN] [--mask] [--today gg.AA.yyyy]";
constexpr const char* kVocationalNotYet = "Meslek yüksekokulu listeleri henüz kullanılamıyor.";

class ConsoleRunDialogs : public app::RunDialogs {
 public:
  void Message(const std::string& text, app::RunIcon, const std::string&) override { Print("MESSAGE", text); }
  app::RunAnswer AskYesNoCancel(const std::string& text) override {
    Print("QUESTION", text);
    return app::RunAnswer::Cancel;
  }
  app::RunAnswer AskOkCancel(const std::string& text) override {
    Print("QUESTION", text);
    return app::RunAnswer::Cancel;
  }
  std::optional<std::string> Input(const std::string& prompt, const std::string&) override {
    Print("QUESTION", prompt);
    return std::nullopt;
  }
  std::string ChooseFile(const std::string& title, const std::string&, const std::string&, long) override {
    Print("OPEN", title);
    return "";
  }
  void SetStatus(const std::string& text) override { Print("STATUS", text); }
  void SetWaitPointer(bool) override {}
  void OpenConstantsEditor() override { Print("EDITOR", "frmSABITLER"); }

  static void Print(const char* kind, const std::string& text) {
    std::cout << kind << '\t' << app::EscapedForConsoleLine(text) << '\n';
  }
};

bool IsDate(const std::string& s) {
  if (s.size() != 10 || s[2] != '.' || s[5] != '.') return false;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  const std::string mode = argv[2];
  const std::string exam = argv[3];
  analysis::RegisterAnalysisReports();
  const reports::ReportEntry* entry = reports::FindReport(argv[4]);
  const std::filesystem::path out = std::filesystem::absolute(argv[5]);
  std::string sortText = "Toplam Puan";
  bool mask = false;
  std::string today = reports::TodayText();
  for (int i = 6; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--sort" && i + 1 < argc) sortText = argv[++i];
    else if (option == "--mask") mask = true;
    else if (option == "--today" && i + 1 < argc && IsDate(argv[i + 1])) today = argv[++i];
    else {
      std::cerr << kUsage << "\n";
      return 2;
    }
  }
  if (mode == "vocational") {
    std::cerr << kVocationalNotYet << "\n";
    return 2;
  }
  if (mode != "faculty" || !entry) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  try {
    app::AppState state;
    if (const auto failure = app::StartWithCurrentExam(state, argv[1], exam, app::Mode::Faculty)) {
      std::cerr << *failure << "\n";
      return 2;
    }
    // The panel's check box sets the masking for the run.
    state.settings.maskStudentNumbers = mask ? -1 : 0;
    ConsoleRunDialogs dialogs;
    reports::ReportRequest request{state, dialogs, sortText, today};
    std::optional<reports::Workbook> workbook;
    try {
      workbook = entry->build(request);
    } catch (const std::exception& error) {
      // The report stopped on a failure of its own: said as the panel says it.
      ConsoleRunDialogs::Print("MESSAGE", text::UnchangedFailureMessage(reports::kReportWork, error));
      return 1;
    }
    if (!workbook) return 1;
    // Written beside OUT first, so that a failed write leaves an earlier OUT as it was.
    try {
      reports::WriteWorkbookReplacing(*workbook, out);
    } catch (const std::exception& error) {
      ConsoleRunDialogs::Print("MESSAGE", text::ExceptionReason(error));
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 2;
  }
}
