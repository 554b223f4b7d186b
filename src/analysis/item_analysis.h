#pragma once
// The question analysis of the faculty mode into Frekans of sinav.mdb: per row letter, course and
// sheet position the key character and the answer counts, the upper and lower 27 % groups'
// right answers, the option percentages, Zorluk and Ayirici. With the setting "Analiz" off every
// row carries the letter "A" and pools the answers by course and position in each student's own
// booklet; with it on each booklet letter has its own rows.
//
// A results row without a mark string is no examinee: it adds to no count, no divisor and no
// rank position. An answer is right when the evaluation's rule accepts it for the key character.
//
// Cost: the results table read once in rank order inside the run's transaction, each student's
// answers counted in memory through the rows of his booklet, then each Frekans row stored once.
#include "app/app_state.h"
#include "app/run_dialogs.h"

namespace analysis {

// Runs the analysis of state.context.currentExamNo; returns analysisDone. `progress` gets
// (0, rows) at the start of the counting pass (only when the results table has rows) and of the
// group pass, and (done, rows) once per student of the counting pass.
bool ComputeItemAnalysis(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress);

// The vocational twin into Frekans of dbs.mdb: one block of the exam's question count per booklet
// letter as stored, options over the booklet's students, no groups.
bool ComputeVocationalItemAnalysis(app::AppState& state, app::RunDialogs& dialogs,
                                   const app::ProgressCallback& progress);

}  // namespace analysis
