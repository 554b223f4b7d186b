/*
 * Gathers what a scoring run needs to know about the current exam into RunConstants and mirrors
 * part of it in AppState. LoadRunConstants clears the target, copies the settings, then reads the
 * threshold flags, the exam's row and the rates; ComputeThresholds needs both counts and rates, so
 * it follows them. Question points are read only under separate scoring, and the booklet layout is
 * built last from the counts found. The course arrays of RunConstants are filled from index 1,
 * while the counts, flags and rates behind them start at 0.
 */
#include "evaluation/run_constants.h"

#include <cmath>

#include "app/threshold_rates.h"
#include "keys/question_points.h"

namespace evaluation {
namespace {

std::string Numbered(const char* stem, int k, const char* tail = "") {
  return stem + std::to_string(k) + tail;
}

void ReadThresholdFlags(app::AppState& state);

void LoadThresholdFlags(app::AppState& state) {
  auto& flags = state.context.thresholdFlags;
  // Zeroed before reading because ReadThresholdFlags returns early when the table is empty or has
  // no row for the exam; the flags of an earlier exam would stay otherwise.
  flags.fill(data::Value(0));
  try {
    ReadThresholdFlags(state);
  } catch (const data::DbError&) {
    // A failure at bar5 comes after bar1 to bar4 were stored, so the partial set is cleared again.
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

// A field of the exam's row; an older table without it reads as empty.
data::Value FieldOrEmpty(data::Recordset& rs, const std::string& field) {
  try {
    return rs.Field(field);
  } catch (const data::DbError&) {
    return data::Value();
  }
}

// The type is tested first, so a flag that is empty or stored as text selects the net rule and is
// never converted.
bool IsExactlyOne(const data::Value& flag) { return flag.IsNumber() && flag.AsDouble() == 1.0; }

// Does no seek of its own: sabit must already stand on the exam's row, where
// ReadCourseQuestionCounts leaves it.
void ReadExamRow(app::AppState& state, data::Recordset& sabit, const keys::CourseQuestionCounts& counts,
                 RunConstants& constants) {
  const data::Value dy = FieldOrEmpty(sabit, "dy");
  // An empty divisor means no penalty, never the divisor of an earlier run.
  state.penaltyDivisor = dy.IsEmpty() ? 0 : static_cast<std::int16_t>(dy.AsInteger());
  constants.questionTotal = 0;
  for (int k = 1; k <= kBlockPositions; ++k) {
    const int n = counts[static_cast<size_t>(k - 1)];
    constants.courseQuestionCounts[static_cast<size_t>(k)] = static_cast<float>(n);
    constants.questionTotal += n;
  }
  for (int k = 1; k <= kBlockPositions; ++k) {
    const data::Value weight = FieldOrEmpty(sabit, Numbered("Munit", k, "ks"));
    constants.courseWeight[static_cast<size_t>(k)] = weight.IsEmpty() ? 0.0f : static_cast<float>(weight.AsDouble());
  }
  const data::Value ayri = FieldOrEmpty(sabit, "Ayri");
  // Only the text "1" turns separate scoring on; a numeric 1 or an empty field leaves it off.
  state.separateScoring = ayri.IsText() && ayri.AsText() == "1";
}

// A course of 25 questions at a rate of 50 gives 1250 / 100 = 12.5, kept with fractionalThresholds
// and cut to 12 without it.
void ComputeThresholds(const app::AppState& state, RunConstants& constants) {
  for (int k = 1; k <= kBlockPositions; ++k) {
    const auto slot = static_cast<size_t>(k);
    // Rounded to float before the division; since trunc follows, another precision or order of
    // steps could shift a threshold near a whole number by one.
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

  data::Recordset& sabit = state.recordsets.sabitRs;
  const keys::CourseCountsResult found = keys::ReadCourseQuestionCounts(sabit, examNo);
  if (found.outcome != keys::ConstantsOutcome::TableEmpty) state.constantsMissing = 0;
  const std::string missing = found.Message();
  if (found.outcome == keys::ConstantsOutcome::Found) {
    ReadExamRow(state, sabit, found.counts, constants);
    try {
      app::LoadThresholdRates(state);
    } catch (const data::DbError&) {
      // The rates stay as far as they were read.
    }
    ComputeThresholds(state, constants);
    if (state.separateScoring) {
      const keys::QuestionPointTable points = keys::LoadQuestionPoints(state.dbsDb, examNo);
      for (int b = 1; b <= kBooklets; ++b)
        for (int q = 1; q <= kFacultyQuestions; ++q)
          constants.questionPoints[static_cast<size_t>(b)][static_cast<size_t>(q)] =
              points[static_cast<size_t>(b - 1)][static_cast<size_t>(q - 1)];
    }
  } else {
    // With this, constantsMissing ends at 0 only when the exam's row was found.
    state.constantsMissing = 1;
  }
  constants.penaltyDivisor = state.penaltyDivisor;
  // state.separateScoring is written only when the row is found, so the outcome is tested too; the
  // flag of an earlier exam would be taken over otherwise.
  constants.separateScoring = found.outcome == keys::ConstantsOutcome::Found && state.separateScoring;
  // Built also when the constants are missing: every count is 0 then.
  const keys::BookletLayout layout = keys::LoadBookletLayout(state.sinavDb, examNo, found.counts);
  for (int b = 1; b <= kBooklets; ++b) constants.booklets[static_cast<size_t>(b)] = BlockLookup(BlocksOf(layout, b));
  return missing;
}

BookletBlocks BlocksOf(const keys::BookletLayout& layout, int booklet) {
  BookletBlocks blocks;
  for (int p = 1; p <= kBlockPositions; ++p) {
    blocks.course[static_cast<size_t>(p)] = layout.Course(booklet, p);
    blocks.count[static_cast<size_t>(p)] = layout.Count(booklet, p);
  }
  return blocks;
}

}  // namespace evaluation
