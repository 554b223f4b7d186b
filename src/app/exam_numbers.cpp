#include "app/exam_numbers.h"

namespace app {

std::optional<std::string> ProposeNextExamNumber(AppState& state, Mode mode) {
  // Each mode counts from its own exam table, so a proposal never names an existing exam.
  data::Recordset& exams = mode == Mode::Faculty ? state.recordsets.sabitRs : state.recordsets.dbsSabitRs;
  if (exams.RecordCount() == 0) return "0001";
  exams.SetIndex("S_NO");
  exams.MoveLast();
  return NextExamNumber(exams.Field("s_no").AsText());
}

}  // namespace app
