#include "evaluation/forms/evaluation_forms.h"

#include "app/forms/ana.h"
#include "app/forms/ana_run_dialogs.h"
#include "evaluation/faculty_run.h"

void InstallFacultyEvaluation(Ana& ana) {
  ana.subsystems.evaluateFacultyExam = [&ana] {
    AnaRunDialogs dialogs(ana);
    evaluation::EvaluateFacultyExam(ana.state, dialogs, dialogs.Progress());
  };
}
