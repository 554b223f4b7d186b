#pragma once
#include "app/app_state.h"

namespace app {

// thresholdRates(1..30) of currentExamNo from sabit3Rs (index Bir): 50 each by default; a stored
// value as stored, Null as 0. No matching row: constantsMissing := 1 and every rate 50; a match:
// constantsMissing := 0; an empty table leaves constantsMissing as it was. A failure of the table
// (data::DbError) reaches the caller with the rates as far as they were set.
void LoadThresholdRates(AppState& state);

}  // namespace app
