#include "reports/forms/report_panel.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QUrl>

#include "app/forms/ana.h"
#include "app/forms/ana_run_dialogs.h"
#include "reports/report_conventions.h"
#include "reports/report_handover.h"
#include "reports/report_registry.h"

namespace reports_forms {

bool DesktopOpener::Open(const std::filesystem::path& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

namespace {

void RunPanelReport(Ana& ana, const reports::ReportEntry& entry, ReportOpener& opener) {
  AnaRunDialogs anaDialogs(ana);
  app::RunDialogs& dialogs = anaDialogs;
  reports::ReportRequest request{ana.state, dialogs, ana.Combo2->currentText().toStdString(), reports::TodayText()};
  std::filesystem::path written;
  try {
    std::optional<reports::Workbook> workbook = entry.build(request);
    if (!workbook) return;
    written = reports::FinishReportWorkbook(*workbook, ana.state.programFolder, entry.caption,
                                            ana.state.context.currentExamNo);
  } catch (const reports::WorkbookError& e) {
    dialogs.Message(e.what(), app::RunIcon::Stop);
    return;
  } catch (const std::exception& e) {
    dialogs.Message(std::string(kReportFailedMessage) + e.what(), app::RunIcon::Stop);
    return;
  }
  // The written file is kept when only its opening fails.
  if (!opener.Open(written))
    dialogs.Message(std::string(kReportNotOpenedMessage) + written.string() + "\r" + kNoProgramOpensReason,
                    app::RunIcon::Exclamation);
}

}  // namespace

void InstallReports(Ana& ana, std::shared_ptr<ReportOpener> opener) {
  for (const reports::ReportEntry& entry : reports::FacultyReports()) {
    Ana* window = &ana;
    const reports::ReportEntry* report = &entry;
    ana.subsystems.reports[QString::fromLatin1(entry.buttonName)] = [window, report, opener] {
      RunPanelReport(*window, *report, *opener);
    };
  }
}

}  // namespace reports_forms
