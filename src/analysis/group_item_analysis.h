#pragma once
// The question analysis by group, into Frekans1 of each database: a group is every student with
// the same number and booklet letter; per group and position the key character, the answer
// counts and their percentages of the group's students. No menu starts these runs.
//
// The group keys (number followed by letter) are kept in AppState::groupKeys in the order first
// met, for as long as the program runs; each run counts its students per key without a bound.
//
// Cost: the results table read once in its own order; the rows of a group made at its first
// student, each raised in memory and stored once.
#include "app/app_state.h"
#include "app/run_dialogs.h"

namespace analysis {

// Faculty: positions 1 to the exam's question total; a "Sözel" row counted from the mark string
// and a "Sayısal" row without counts per position.
bool ComputeItemAnalysisByGroup(app::AppState& state, app::RunDialogs& dialogs, const app::ProgressCallback& progress);

// Vocational: positions 1 to the exam's question count, one row per position under the course name.
bool ComputeVocationalItemAnalysisByGroup(app::AppState& state, app::RunDialogs& dialogs,
                                          const app::ProgressCallback& progress);

}  // namespace analysis
