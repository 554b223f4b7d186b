// report FOLDER MODE EXAM REPORT OUT.xlsx [--sort TEXT] [--mask] [--today dd.MM.yyyy]: starts on
// FOLDER as the program does (settings from FOLDER/sinav.ini), makes EXAM current in MODE through
// the exam chooser's own code and runs REPORT (the button's name, Command25 ...) through the entry
// the button uses, with TEXT as the panel's sort choice (default "Toplam Puan"), --mask as its
// ticked check box and the header's date (default today). Writes OUT.xlsx, replacing it, and
// opens nothing. Each message on stdout as "MESSAGE\t<text>", a CR written as \r. Exit 0 with a
// workbook written, 1 when the report stopped without one, 2 on usage or start-up errors.
//
// The question analysis by its menu or procedure name, MODE faculty or dbs (the vocational mode):
//   report FOLDER faculty EXAM fre1 OUT.xlsx --answer Evet|Hayır|İptal
//   report FOLDER faculty|dbs EXAM fre2 - --answer Evet|Hayır|İptal
//   report FOLDER faculty EXAM ComputeItemAnalysisByGroup -
//   report FOLDER dbs EXAM ComputeVocationalItemAnalysisByGroup -
// fre1 and fre2 follow their menu handlers with no window: the question "Hesaplanacak mı?" printed
// with its answer (QUESTION<tab>text<tab>answer), the run's STATUS and MESSAGE lines, and for fre1
// the workbook into OUT.xlsx. Exit 0 when the workbook was written or the run went through, 1
// otherwise (a stop, an answer that builds nothing, a failure).
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "analysis/analysis_reports.h"
#include "analysis/group_item_analysis.h"
#include "analysis/item_analysis.h"
#include "app/console_line.h"
#include "app/item_analysis_texts.h"
#include "app/tool_start.h"
#include "reports/report_conventions.h"
#include "reports/report_handover.h"
#include "reports/report_registry.h"
#include "text/system_reason.h"
#include "text/turkish.h"

namespace {

constexpr const char* kUsage =
    "Kullanım: report KLASÖR faculty|vocational SINAV RAPOR ÇIKTI.xlsx [--sort METİN] [--mask] [--today gg.AA.yyyy]\n"
    "          report KLASÖR faculty SINAV fre1 ÇIKTI.xlsx --answer Evet|Hayır|İptal\n"
    "          report KLASÖR faculty|dbs SINAV fre2 - --answer Evet|Hayır|İptal\n"
    "          report KLASÖR faculty SINAV ComputeItemAnalysisByGroup -\n"
    "          report KLASÖR dbs SINAV ComputeVocationalItemAnalysisByGroup -";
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

  static void Print(const char* kind, const std::string& text, const std::string& answer = "") {
    std::cout << kind << '\t' << app::EscapedForConsoleLine(text);
    if (!answer.empty()) std::cout << '\t' << app::EscapedForConsoleLine(answer);
    std::cout << '\n';
  }
};

// The report's workbook into OUT, replacing it; the exit code.
int WriteReport(const reports::ReportEntry& entry, reports::ReportRequest& request, const std::filesystem::path& out) {
  std::optional<reports::Workbook> workbook;
  try {
    workbook = entry.build(request);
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
}

using AnalysisRun = bool (*)(app::AppState&, app::RunDialogs&, const app::ProgressCallback&);

// The analysis entries: the mode each runs in (fre1 and fre2 in either), whether it asks the
// menu's question and whether it writes a workbook.
struct AnalysisEntry {
  const char* name;
  std::optional<app::Mode> mode;
  bool asks;
  bool workbook;
};

constexpr AnalysisEntry kAnalysisEntries[] = {
    {"fre1", std::nullopt, true, true},
    {"fre2", std::nullopt, true, false},
    {"ComputeItemAnalysisByGroup", app::Mode::Faculty, false, false},
    {"ComputeVocationalItemAnalysisByGroup", app::Mode::Vocational, false, false},
};

const AnalysisEntry* FindAnalysisEntry(std::string_view name) {
  for (const AnalysisEntry& entry : kAnalysisEntries)
    if (name == entry.name) return &entry;
  return nullptr;
}

// The run framed as the menu frames it: the status before, cleared after, "done" when it went
// through.
bool FramedRun(app::AppState& state, ConsoleRunDialogs& dialogs, AnalysisRun run) {
  dialogs.SetStatus(app::kItemAnalysisRunningStatus);
  const bool done = run(state, dialogs, [](double, double) {});
  dialogs.SetStatus("");
  if (done) dialogs.SetStatus(app::kItemAnalysisDoneStatus);
  return done;
}

// The entry in its mode (faculty, or dbs for the vocational one), OUT "-" exactly when it writes
// no workbook, and an answer exactly when it asks.
bool AnalysisUsage(const AnalysisEntry& entry, const std::string& mode, const std::string& out,
                   const std::optional<std::string>& answer) {
  if (mode != "faculty" && mode != "dbs") return false;
  if (entry.mode && (*entry.mode == app::Mode::Faculty) != (mode == "faculty")) return false;
  if ((out == "-") == entry.workbook) return false;
  if (!entry.asks) return !answer;
  return answer && (*answer == "Evet" || *answer == "Hayır" || *answer == "İptal");
}

int RunAnalysisEntry(const AnalysisEntry& entry, app::AppState& state, app::Mode mode, const std::string& answer,
                     const std::filesystem::path& out) {
  ConsoleRunDialogs dialogs;
  const bool faculty = mode == app::Mode::Faculty;
  if (!entry.asks) {
    const AnalysisRun run = faculty ? &analysis::ComputeItemAnalysisByGroup : &analysis::ComputeVocationalItemAnalysisByGroup;
    return run(state, dialogs, [](double, double) {}) ? 0 : 1;
  }
  ConsoleRunDialogs::Print("QUESTION", app::kItemAnalysisQuestion, answer);
  if (!entry.workbook) {
    if (answer != "Evet") return 1;
    return FramedRun(state, dialogs, faculty ? &analysis::ComputeItemAnalysis : &analysis::ComputeVocationalItemAnalysis) ? 0 : 1;
  }
  // The workbook serves the faculty mode only.
  if (!faculty || answer == "İptal") return 1;
  if (answer == "Evet" && !FramedRun(state, dialogs, &analysis::ComputeItemAnalysis)) return 1;
  reports::ReportRequest request{state, dialogs, "", reports::TodayText()};
  return WriteReport(*reports::FindReport(analysis::kItemAnalysisEntry), request, out);
}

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
  const AnalysisEntry* analysisEntry = FindAnalysisEntry(argv[4]);
  const reports::ReportEntry* entry = analysisEntry ? nullptr : reports::FindReport(argv[4]);
  const std::string outText = argv[5];
  const std::filesystem::path out = std::filesystem::absolute(outText);
  std::string sortText = "Toplam Puan";
  bool mask = false;
  std::string today = reports::TodayText();
  std::optional<std::string> answer;
  for (int i = 6; i < argc; ++i) {
    const std::string option = argv[i];
    const bool valued = i + 1 < argc;
    if (analysisEntry && analysisEntry->asks && option == "--answer" && valued && !answer) answer = argv[++i];
    else if (!analysisEntry && option == "--sort" && valued) sortText = argv[++i];
    else if (!analysisEntry && option == "--mask") mask = true;
    else if (!analysisEntry && option == "--today" && valued && IsDate(argv[i + 1])) today = argv[++i];
    else {
      std::cerr << kUsage << "\n";
      return 2;
    }
  }
  if (mode == "vocational" && !analysisEntry) {
    std::cerr << kVocationalNotYet << "\n";
    return 2;
  }
  const bool usable = analysisEntry ? AnalysisUsage(*analysisEntry, mode, outText, answer) : mode == "faculty" && entry;
  if (!usable) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  try {
    app::AppState state;
    const app::Mode startMode = mode == "dbs" ? app::Mode::Vocational : app::Mode::Faculty;
    if (const auto failure = app::StartWithCurrentExam(state, argv[1], exam, startMode)) {
      std::cerr << *failure << "\n";
      return 2;
    }
    if (analysisEntry) return RunAnalysisEntry(*analysisEntry, state, startMode, answer.value_or(""), out);
    // The panel's check box sets the masking for the run.
    state.settings.maskStudentNumbers = mask ? -1 : 0;
    ConsoleRunDialogs dialogs;
    reports::ReportRequest request{state, dialogs, sortText, today};
    return WriteReport(*entry, request, out);
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 2;
  }
}
