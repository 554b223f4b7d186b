#pragma once
// The main window's item analysis: "&Soru Analizi (Genel)" and its hidden twin run the analyses
// over the main window's dialogs and progress panel, and the workbook goes through the panel's
// hand-over of the registry entry "fre1" (the registry must hold the analysis entries first).
class Ana;

// Fills AnaSubsystems::computeItemAnalysis, computeVocationalItemAnalysis and
// writeItemAnalysisWorkbook; main and the form tests call it.
void InstallItemAnalysis(Ana& ana);
