/*
 * Runs the chosen opening steps of a report and gathers what they open or read in one
 * PrologueResult. Steps 4 and 5 work on a database handle of the report's own, steps 7 and 8 on
 * the program's shared state. A failure in step 4 or 5 is only recorded; step 6 turns that record
 * into one message and a stop, so a report run without step 6 goes on with whatever opened. The
 * steps run in the order of the code, whatever the order of the list.
 */
#include "reports/report_prologue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/sort_index.h"
#include "app/threshold_rates.h"
#include "data/exam_tables.h"

namespace reports {

namespace {

bool Has(const std::vector<int>& steps, int step) {
  return std::find(steps.begin(), steps.end(), step) != steps.end();
}

// One statement of the prologue: a failure only sets the run's failure record.
template <typename Statement>
void Try(bool& failed, Statement statement) {
  // The flag is only ever set here, so a later statement that succeeds does not hide an earlier
  // failure, and the statements after a failed one still run.
  try {
    statement();
  } catch (const std::exception&) {
    failed = true;
  }
}

// A Single field of the found row; empty or unreadable gives 0.
float SingleOr0(const data::Recordset& row, const std::string& field) {
  try {
    return static_cast<float>(row.Field(field).AsDouble());
  } catch (const std::exception&) {
    return 0;
  }
}

// Reads through state.sinavDb, not the report's handle, so it does not depend on step 4. A bar
// field that throws ends the reading: the flags before it stay set and the practical maxima stay
// 0. An unreadable pra field costs only its own value.
void ReadThresholdFlags(app::AppState& state, PrologueResult& result) {
  result.courseThresholdOn.fill(0);
  result.practicalMaxima.fill(0);
  try {
    data::Recordset flags = state.sinavDb.OpenTable("sabit2");
    flags.SetIndex("Bir");
    if (flags.RecordCount() < 1) return;
    flags.MoveFirst();
    flags.Seek({data::Value(state.context.currentExamNo)});
    if (flags.NoMatch()) return;
    for (int k = 1; k <= 30; ++k) result.courseThresholdOn[k - 1] = flags.Field("bar" + std::to_string(k)).AsDouble();
    for (int k = 1; k <= 30; ++k) result.practicalMaxima[k - 1] = SingleOr0(flags, "pra" + std::to_string(k));
  } catch (const std::exception&) {
    // A missing table or row leaves every flag 0.
  }
}

// Seeks in the shared sabitRs, so its current row and index change for its other users too.
// Without a row it shows a message and sets constantsMissing, but does not set stopped; counts,
// coefficients and thresholds then stay 0.
void ReadConstants(ReportRequest& request, PrologueResult& result) {
  app::AppState& state = request.state;
  data::Recordset& constants = state.recordsets.sabitRs;
  long rows = 0;
  try {
    constants.SetIndex("S_NO");
    rows = constants.RecordCount();
  } catch (const std::exception&) {
    rows = 0;  // a table that cannot be read holds no constants for the run
  }
  if (rows == 0) {
    request.dialogs.Message(kNoConstantsAtAllMessage);
    result.constantsMessageShown = true;
    state.constantsMissing = 1;
    return;
  }
  bool found = false;
  try {
    constants.MoveFirst();
    constants.Seek({data::Value(state.context.currentExamNo)});
    found = !constants.NoMatch();
  } catch (const std::exception&) {
    found = false;
  }
  state.constantsMissing = 0;
  if (!found) {
    request.dialogs.Message(kNoConstantsForExamMessage);
    result.constantsMessageShown = true;
    state.constantsMissing = 1;
    return;
  }
  result.constantsFound = true;
  result.questionTotal = 0;
  for (int k = 1; k <= 30; ++k) {
    // Starting from 0 for every k lets an unreadable count add nothing to the total, while the
    // remaining courses are still read.
    double count = 0;
    try {
      count = constants.Field("Munit" + std::to_string(k) + "ss").AsDouble();
    } catch (const std::exception&) {
    }
    result.questionCounts[k - 1] = count;
    result.questionTotal += count;
    result.coefficients[k - 1] = SingleOr0(constants, "Munit" + std::to_string(k) + "ks");
  }
  try {
    app::LoadThresholdRates(state);
  } catch (const std::exception&) {
    // The rates stay as far as they were set.
  }
  for (int k = 0; k < 30; ++k) {
    // The rate is a percentage of the question count: a rate of 50 with 25 questions gives 50 * 25
    // / 100 = 12.5, floored to 12 when fractionalThresholds is 0. The whole calculation is in
    // float; in double, a product close to a whole number could floor differently.
    float threshold = static_cast<float>(state.thresholdRates[k]) * static_cast<float>(result.questionCounts[k]) / 100.0f;
    if (state.settings.fractionalThresholds == 0) threshold = std::floor(threshold);
    result.courseThreshold[k] = threshold;
  }
}

}  // namespace

// Members are destroyed in reverse order of declaration: the snapshot first, then the two
// recordsets, and the handle they came from last. Moving db below them in the struct would close
// it too early.
PrologueResult::~PrologueResult() = default;

PrologueResult ReportPrologue(ReportRequest& request, const std::vector<int>& steps, SecondTable secondTable,
                              FirstTable firstTable) {
  app::AppState& state = request.state;
  PrologueResult result;
  if (Has(steps, 1)) {
    // The error code form keeps a failed change of folder from throwing. Step 4 builds its path
    // from programFolder, so it does not rely on this.
    std::error_code ignored;
    std::filesystem::current_path(state.programFolder, ignored);
  }
  // Step 2 needs nothing: column names come from ColumnLetters.
  bool failed = false;
  if (Has(steps, 3)) {
    if (state.context.currentExamNo.empty()) {
      request.dialogs.Message(kNoExamChosenMessage);
      result.stopped = true;
      return result;
    }
  }
  // Step 3 comes before this use because the results and practical table names are built from the
  // exam number.
  const std::string& examNo = state.context.currentExamNo;
  if (Has(steps, 4)) {
    Try(failed, [&] {
      result.db = std::make_unique<data::Database>(data::Database::Open(state.programFolder / "sinav.mdb"));
    });
    // The snapshot starts before the tables are opened, so that both are read under it.
    if (result.db) {
      // One snapshot for the whole walk; the report reads without it when another program holds
      // the file, so this is no failure of the step.
      try {
        result.snapshot = std::make_unique<data::Transaction>(*result.db);
      } catch (const std::exception&) {
      }
    }
    if (firstTable == FirstTable::ItemAnalysis) {
      Try(failed, [&] {
        if (!result.db) throw data::DbError("no handle");
        result.results = result.db->OpenTable("Frekans");
        result.results.SetIndex("Kitap");
      });
    } else {
      Try(failed, [&] {
        if (!result.db) throw data::DbError("no handle");
        result.results = result.db->OpenTable(data::ResultTableName(examNo));
      });
      app::SortIndexFromCombo2(request.sortText, state.sortIndexName);
      // Setting the index is a statement of its own: when it fails the table stays open, yet the
      // failure still counts for step 6.
      Try(failed, [&] { result.results.SetIndex(state.sortIndexName); });
    }
  }
  if (Has(steps, 5)) {
    Try(failed, [&] {
      // The handle is null when step 4 was left out or could not open the file. Throwing inside
      // Try records that as a failure instead of dereferencing null.
      if (!result.db) throw data::DbError("no handle");
      if (secondTable == SecondTable::PracticalPoints) {
        result.second = result.db->OpenTable(data::PracticalTableName(examNo));
        result.second.SetIndex("Numara");
      } else {
        result.second = result.db->OpenTable("gruplar");
        result.second.SetIndex("E_Grno");
      }
    });
  }
  if (Has(steps, 6) && failed) {
    request.dialogs.Message(kNotEvaluatedMessage);
    result.stopped = true;
    return result;
  }
  if (Has(steps, 7)) ReadThresholdFlags(state, result);
  if (Has(steps, 8)) ReadConstants(request, result);
  return result;
}

}  // namespace reports
