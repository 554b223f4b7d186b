/*
 * Binds each mode's evaluation to the main window as a callback that builds its dialogs for one
 * run and drops the outcome; the captured reference requires ana to outlive it.
 */
#include "evaluation/forms/evaluation_forms.h"

#include "app/forms/ana.h"
#include "app/forms/ana_run_dialogs.h"
#include "evaluation/faculty_run.h"
#include "evaluation/vocational_run.h"

void InstallFacultyEvaluation(Ana& ana) {
  ana.subsystems.evaluateFacultyExam = [&ana] {
    AnaRunDialogs dialogs(ana);
    evaluation::EvaluateFacultyExam(ana.state, dialogs, dialogs.Progress());
  };
}

void InstallVocationalEvaluation(Ana& ana) {
  ana.subsystems.evaluateVocationalExam = [&ana] {
    AnaRunDialogs dialogs(ana);
    evaluation::EvaluateVocationalExam(ana.state, dialogs, dialogs.Progress());
  };
}
