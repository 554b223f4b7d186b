#pragma once
// The main window's "&Değerlendirme" of both modes: the evaluation runs over the main
// window's dialogs and progress panel.
class Ana;

// Fills AnaSubsystems::evaluateFacultyExam; main and the form tests call it.
void InstallFacultyEvaluation(Ana& ana);

// Fills AnaSubsystems::evaluateVocationalExam, the run of the vocational mode.
void InstallVocationalEvaluation(Ana& ana);
