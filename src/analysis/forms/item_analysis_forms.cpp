/*
 * Connects the main window's item-analysis hooks to the runs and to the workbook report. Each hook
 * keeps a reference to the window, which must outlive it, and the two runs build their dialogs
 * anew on every call.
 */
#include "analysis/forms/item_analysis_forms.h"

#include "analysis/analysis_reports.h"
#include "analysis/item_analysis.h"
#include "app/forms/ana.h"
#include "app/forms/ana_run_dialogs.h"

void InstallItemAnalysis(Ana& ana) {
  ana.subsystems.computeItemAnalysis = [&ana] {
    AnaRunDialogs dialogs(ana);
    return analysis::ComputeItemAnalysis(ana.state, dialogs, dialogs.Progress());
  };
  ana.subsystems.computeVocationalItemAnalysis = [&ana] {
    AnaRunDialogs dialogs(ana);
    return analysis::ComputeVocationalItemAnalysis(ana.state, dialogs, dialogs.Progress());
  };
  // The panel's reports are installed by name; the workbook is one of them.
  ana.subsystems.writeItemAnalysisWorkbook = [&ana] {
    // Looked up at the call, so the report may be installed after this hook.
    const auto found = ana.subsystems.reports.find(QString::fromLatin1(analysis::kItemAnalysisEntry));
    if (found != ana.subsystems.reports.end() && found->second) found->second();
    else ana.NotYetAvailable();
  };
}
