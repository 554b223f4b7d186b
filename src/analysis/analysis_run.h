#pragma once
// What every item-analysis run shares: the two entry stops, the emptying of its table, the
// results table opened into resultsRs, and one transaction around all of it.
//
// States: the exam check (nothing touched); inside one transaction on the run's database: the
// table emptied, the results table opened (missing: the emptied table is committed and the run
// stops "not evaluated"), the rows counted in memory and each stored once; committed at the end.
// Any other failure rolls the transaction back, so the table keeps the rows it held, and says why.
#include <functional>
#include <string>
#include <vector>

#include "analysis/analysis_rows.h"
#include "app/app_state.h"
#include "app/run_dialogs.h"

namespace analysis {

inline constexpr const char* kNoExamNumberMessage = "Sınav no girilmedi";
inline constexpr const char* kNotEvaluatedMessage = "Bu sınav değerlendirilmemiş";
// A failed step: "Soru analizi yapılamadı; kayıtlı bilgiler değiştirilmedi. Sebep: " and the reason.
inline constexpr const char* kAnalysisWork = "Soru analizi";
inline constexpr const char* kPercentagesStatus = "Yüzdeler hesaplanıyor...";

// Where a run stores its rows.
struct AnalysisTarget {
  data::Database& db;       // sinavDb or dbsDb, which holds the results table too
  data::Recordset& table;   // the working recordset of the table, left on its index Kitap
  const char* tableName;    // "Frekans" or "Frekans1"
  const std::string& examNo;
};

// Counts the rows from the open results table (the run chooses its order).
using CountRows = std::function<AnalysisRows(data::Recordset& results)>;

// The run in its frame; returns analysisDone: false at "Sınav no girilmedi", "Bu sınav
// değerlendirilmemiş" and a failure, true otherwise. resultsRs stays open on the results table.
bool RunItemAnalysis(app::AppState& state, app::RunDialogs& dialogs, const AnalysisTarget& target,
                     const CountRows& count);

// Every row of the results table in the recordset's order: progress (0, rows) first when it has
// rows, then (done, rows) before each row; `visit` gets the fields named, in that order.
void ForEachStudent(data::Recordset& results, const std::vector<const char*>& fields,
                    const app::ProgressCallback& progress,
                    const std::function<void(const std::vector<data::Value>& row)>& visit);

// The number of question positions a count text gives: its leading number, whole, 0 when it has
// none (a negative one too), at most the largest question number a table holds.
int QuestionPositions(const std::string& countText);

// The booklet number 1 to 5 of a letter exactly "A" to "E"; 0 for anything else.
int BookletOfLetter(std::string_view letter);

}  // namespace analysis
