#pragma once
// The main window's "&Değerlendirme" of the faculty mode: the evaluation run over the main
// window's dialogs and progress panel.
class Ana;

// Fills AnaSubsystems::evaluateFacultyExam; main and the form tests call it.
void InstallFacultyEvaluation(Ana& ana);
