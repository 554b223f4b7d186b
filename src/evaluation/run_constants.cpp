#include "evaluation/run_constants.h"

#include <cmath>

#include "app/threshold_rates.h"
#include "evaluation/booklet_source.h"

namespace evaluation {
namespace {

std::string Numbered(const char* stem, int k, const char* tail = "") {
  return stem + std::to_string(k) + tail;
}

void ReadThresholdFlags(app::AppState& state);

void LoadThresholdFlags(app::AppState& state) {
  auto& flags = state.context.thresholdFlags;
  flags.fill(data::Value(0));
  try {
    ReadThresholdFlags(state);
  } catch (const data::DbError&) {
    flags.fill(data::Value(0));  // no flags: every course by the net rule
  }
}

void ReadThresholdFlags(app::AppState& state) {
  auto& flags = state.context.thresholdFlags;
  data::Recordset sabit2 = state.sinavDb.OpenTable("sabit2");
  sabit2.SetIndex("Bir");
  if (sabit2.RecordCount() == 0) return;
  sabit2.MoveFirst();
  sabit2.Seek({data::Value(state.context.currentExamNo)});
  if (sabit2.NoMatch()) return;
  for (int k = 1; k <= kBlockPositions; ++k) flags[static_cast<size_t>(k - 1)] = sabit2.Field(Numbered("bar", k));
}

bool IsExactlyOne(const data::Value& flag) { return flag.IsNumber() && flag.AsDouble() == 1.0; }

void ReadExamRow(app::AppState& state, data::Recordset& sabit, RunConstants& constants) {
  const data::Value dy = sabit.Field("dy");
  // An empty divisor means no penalty, never the divisor of an earlier run.
  state.penaltyDivisor = dy.IsEmpty() ? 0 : static_cast<std::int16_t>(dy.AsInteger());
  constants.questionTotal = 0;
  for (int k = 1; k <= kBlockPositions; ++k) {
    const data::Value count = sabit.Field(Numbered("Munit", k, "ss"));
    const float n = count.IsEmpty() ? 0.0f : static_cast<float>(count.AsDouble());
    constants.courseQuestionCounts[static_cast<size_t>(k)] = n;
    constants.questionTotal += static_cast<long>(n);
  }
  for (int k = 1; k <= kBlockPositions; ++k) {
    const data::Value weight = sabit.Field(Numbered("Munit", k, "ks"));
    constants.courseWeight[static_cast<size_t>(k)] = weight.IsEmpty() ? 0.0f : static_cast<float>(weight.AsDouble());
  }
  const data::Value ayri = sabit.Field("Ayri");
  state.separateScoring = ayri.IsText() && ayri.AsText() == "1";
}

void ComputeThresholds(const app::AppState& state, RunConstants& constants) {
  for (int k = 1; k <= kBlockPositions; ++k) {
    const auto slot = static_cast<size_t>(k);
    const float product = static_cast<float>(constants.courseQuestionCounts[slot] * state.thresholdRates[slot - 1]);
    float threshold = product / 100.0f;
    if (!state.settings.fractionalThresholds) threshold = std::trunc(threshold);
    constants.courseThreshold[slot] = threshold;
  }
}

}  // namespace

std::string LoadRunConstants(app::AppState& state, RunConstants& constants) {
  constants = RunConstants{};
  constants.negativeNetAllowed = state.settings.negativeNetAllowed != 0;
  constants.negativeNetsInTotals = state.settings.negativeNetsInTotals != 0;
  constants.scoreOutOf100 = state.settings.scoreOutOf100 != 0;
  const std::string& examNo = state.context.currentExamNo;
  LoadThresholdFlags(state);
  for (int k = 1; k <= kBlockPositions; ++k)
    constants.thresholdRule[static_cast<size_t>(k)] = IsExactlyOne(state.context.thresholdFlags[static_cast<size_t>(k - 1)]);

  std::string missing;
  data::Recordset& sabit = state.recordsets.sabitRs;
  sabit.SetIndex("S_NO");
  if (sabit.RecordCount() == 0) {
    missing = kConstantsTableEmptyMessage;
  } else {
    sabit.MoveFirst();
    sabit.Seek({data::Value(examNo)});
    state.constantsMissing = 0;
    if (sabit.NoMatch()) missing = kExamConstantsMissingMessage;
  }
  if (missing.empty()) {
    ReadExamRow(state, sabit, constants);
    try {
      app::LoadThresholdRates(state);
    } catch (const data::DbError&) {
      // The rates stay as far as they were read.
    }
    ComputeThresholds(state, constants);
    if (state.separateScoring) LoadQuestionPoints(state.dbsDb, examNo, constants.questionPoints);
  } else {
    state.constantsMissing = 1;
  }
  constants.penaltyDivisor = state.penaltyDivisor;
  const std::array<BookletBlocks, kBooklets + 1> layout =
      ReadBookletLayout(state.sinavDb, examNo, constants.courseQuestionCounts);
  for (int b = 1; b <= kBooklets; ++b) constants.booklets[static_cast<size_t>(b)] = BlockLookup(layout[static_cast<size_t>(b)]);
  return missing;
}

void LoadQuestionPoints(data::Database& dbsDb, const std::string& examNo,
                        std::array<BookletPoints, kBooklets + 1>& points) {
  for (auto& booklet : points) booklet.fill(0.0f);
  try {
    ReadBookletPoints(dbsDb, examNo, points);
  } catch (const data::DbError&) {
    // A point table that cannot be read leaves the points not read at 0.
  }
}

}  // namespace evaluation
