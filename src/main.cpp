#include <QApplication>
#include <QDir>
#include <QTimer>
#include <clocale>

#include "analysis/analysis_reports.h"
#include "analysis/forms/item_analysis_forms.h"
#include "app/app_state.h"
#include "app/forms/ana.h"
#include "app/forms/application_look.h"
#include "app/forms/end_program.h"
#include "app/forms/ending_signals.h"
#include "app/forms/guarded_application.h"
#include "app/forms/prompts.h"
#include "constants/forms/frm_sabitler.h"
#include "evaluation/forms/evaluation_forms.h"
#include "intake/forms/frm_dbsgecici.h"
#include "intake/forms/frm_gruplar.h"
#include "keys/forms/answer_key_panels.h"
#include "reports/forms/report_panel.h"
#include "intake/forms/sheet_intake.h"

int main(int argc, char** argv) {
  forms::GuardedApplication application(argc, argv);
  // With a Turkish desktop locale, printf-style code and libxlsxwriter would write "3,5" for 3.5.
  std::setlocale(LC_NUMERIC, "C");
  application.setApplicationName(QStringLiteral("Sınav Değerlendirme"));
  forms::PrepareApplication(application);

  // Every bare file name of the program is found in the folder of the executable.
  const std::filesystem::path programFolder =
      QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString();

  app::AppState state;
  forms::QtPrompts prompts;
  Ana ana(state, prompts, forms::ImmediateExit());
  // A logout, a shutdown or Ctrl+C: a close of the main window that cannot be refused, which ends
  // the program through its one ending (every database's log written in).
  forms::EndingSignals endingSignals([&ana] { ana.EndProgramNow(); });
  // A failure no handler caught is told over the window the user works in.
  application.SetFaultTeller([&prompts](const QString& message) {
    prompts.Message(QApplication::activeWindow(), message, forms::kProgramTitle, forms::Icon::Stop);
  });
  intake::forms::InstallSheetIntake(ana);
  FrmSabitlerActions& constantsActions = InstallConstantsEditor(ana);
  keysforms::InstallAnswerKeyPanels(ana, {&constantsActions.pointTable});
  analysis::RegisterAnalysisReports();
  reports_forms::InstallReports(ana);
  InstallItemAnalysis(ana);
  InstallFacultyEvaluation(ana);
  InstallVocationalEvaluation(ana);
  InstallGroupEditor(ana);
  InstallVocationalSheetEditor(ana);
  if (!ana.Form_Load(programFolder)) return 0;
  ana.show();
  // The login comes with the first activation; should the window manager never activate the
  // window, it comes all the same.
  QTimer::singleShot(0, &ana, [&] {
    if (state.ilkgecis) ana.Form_Activate();
  });
  return application.exec();
}
