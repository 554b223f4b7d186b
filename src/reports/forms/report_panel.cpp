/*
 * Ties the panel's report buttons to the report registry and carries a pressed report through
 * building, writing and opening. InstallReports stores one closure per registry entry; the closure
 * calls RunPanelReport, which shows build and write failures in a dialog and hands the written
 * path to the opener. An opening can fail at once, by the return value, or later, by the callback,
 * and both ways show the same text.
 */
#include "reports/forms/report_panel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "app/forms/ana.h"
#include "app/forms/ana_run_dialogs.h"
#include "reports/report_conventions.h"
#include "reports/report_handover.h"
#include "reports/report_registry.h"
#include "text/system_reason.h"

namespace reports_forms {

bool DesktopOpener::Open(const std::filesystem::path& path, std::function<void()> failedLater) {
  const QString file = QString::fromStdString(path.string());
  const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  // On this path only the immediate result is known; failedLater is not called.
  if (xdgOpen.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  // Owned by the application: the program may go on, or the panel close, before xdg-open ends
  // (it can stay until the spreadsheet program is closed).
  auto* process = new QProcess(QCoreApplication::instance());
  // Nothing here reads the output, so it goes to the null device instead of piling up in the
  // process object.
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  // The process is also the context object, so the connection ends with it. It is deleted by
  // deleteLater because it is still emitting the signal when the lambda runs.
  QObject::connect(process, &QProcess::finished, process,
                   [process, failedLater](int exitCode, QProcess::ExitStatus status) {
                     if ((status != QProcess::NormalExit || exitCode != 0) && failedLater) failedLater();
                     process->deleteLater();
                   });
  process->start(xdgOpen, {file});
  if (process->waitForStarted()) return true;
  // A process that failed to start emits no finished signal, so the lambda would never free it.
  delete process;
  return false;
}

namespace {

std::string NotOpenedText(const std::filesystem::path& written) {
  return std::string(kReportNotOpenedMessage) + written.string() + "\r" + kNoProgramOpensReason;
}

// The wait pointer of a report that shows one, off again on every way out of its run.
class WaitPointer {
 public:
  WaitPointer(app::RunDialogs& dialogs, bool shown) : dialogs_(dialogs), shown_(shown) {
    if (shown_) dialogs_.SetWaitPointer(true);
  }
  ~WaitPointer() {
    if (shown_) dialogs_.SetWaitPointer(false);
  }
  // A copy would switch the pointer off a second time, possibly while the first still needs it on.
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;

 private:
  app::RunDialogs& dialogs_;
  bool shown_;
};

void RunPanelReport(Ana& ana, const reports::ReportEntry& entry, ReportOpener& opener) {
  AnaRunDialogs anaDialogs(ana);
  app::RunDialogs& dialogs = anaDialogs;
  reports::ReportRequest request{ana.state, dialogs, ana.Combo2->currentText().toStdString(), reports::TodayText(),
                                 anaDialogs.ProgressWithoutEvents()};
  std::filesystem::path written;
  try {
    // Ends with the try block, also when an exception leaves it, so the pointer is back to normal
    // before a message from a handler or the opener appears.
    const WaitPointer wait(dialogs, entry.waitPointer);
    std::optional<reports::Workbook> workbook = entry.build(request);
    // A build that gives no workbook ends the run here: no file is written and nothing is opened.
    if (!workbook) return;
    written = reports::FinishReportWorkbook(*workbook, ana.state.programFolder, entry.caption,
                                            ana.state.context.currentExamNo);
  } catch (const reports::WorkbookError& e) {
    dialogs.Message(e.what(), app::RunIcon::Stop);
    return;
  } catch (const std::exception& e) {
    dialogs.Message(text::UnchangedFailureMessage(reports::kReportWork, e), app::RunIcon::Stop);
    return;
  }
  // The written file is kept when only its opening fails.
  QPointer<Ana> window(&ana);
  // Holds a copy of the path and a guarded window pointer, since the call can come after this
  // function has returned. If the window is gone by then, the message is dropped.
  const auto failedLater = [window, written] {
    if (!window) return;
    AnaRunDialogs later(*window);
    static_cast<app::RunDialogs&>(later).Message(NotOpenedText(written), app::RunIcon::Exclamation);
  };
  if (!opener.Open(written, failedLater)) dialogs.Message(NotOpenedText(written), app::RunIcon::Exclamation);
}

}  // namespace

void InstallReports(Ana& ana, std::shared_ptr<ReportOpener> opener) {
  for (const reports::ReportEntry& entry : reports::FacultyReports()) {
    Ana* window = &ana;
    // The closure keeps the entry's address, so the registry's entries must outlive the panel's
    // closures; the opener is shared by them all.
    const reports::ReportEntry* report = &entry;
    ana.subsystems.reports[QString::fromLatin1(entry.buttonName)] = [window, report, opener] {
      RunPanelReport(*window, *report, *opener);
    };
  }
}

}  // namespace reports_forms
