/*
 * Rates start at 50, so both early returns, for an empty table and for no matching row, leave a
 * full set for currentExamNo.
 */
#include "app/threshold_rates.h"

namespace app {

void LoadThresholdRates(AppState& state) {
  state.thresholdRates.fill(50);
  data::Recordset& rates = state.recordsets.sabit3Rs;
  rates.SetIndex("Bir");
  if (rates.RecordCount() == 0) return;  // constantsMissing stays as the caller set it
  rates.MoveFirst();
  rates.Seek({data::Value(state.context.currentExamNo)});
  state.constantsMissing = 0;
  if (rates.NoMatch()) {
    state.constantsMissing = 1;
    return;
  }
  for (int k = 1; k <= 30; ++k) {
    // or1 goes to element 0, or30 to element 29.
    data::Value rate = rates.Field("or" + std::to_string(k));
    state.thresholdRates[k - 1] = rate.IsEmpty() ? 0.0 : rate.AsDouble();
  }
}

}  // namespace app
