#pragma once
// The run constants of a faculty evaluation: threshold flags, penalty divisor, question counts,
// course weights and thresholds, per-question points and the booklet layout, read afresh at every
// run from sabit2, sabit, sabit3, PuanTablo and Sorular.
//
// Cost: one seek each in sabit2, sabit and sabit3; 5 x 250 seeks in PuanTablo only when the exam
// scores by per-question points; one walk of at most 30 rows per booklet in Sorular.
#include <array>
#include <cstdint>
#include <string>

#include "app/app_state.h"
#include "evaluation/question_scoring.h"
#include "keys/booklet_layout.h"

namespace evaluation {

inline constexpr int kBooklets = 5;


struct RunConstants {
  std::array<bool, kBlockPositions + 1> thresholdRule{};  // the stored flag is exactly 1
  std::array<float, kBlockPositions + 1> courseQuestionCounts{};
  std::array<float, kBlockPositions + 1> courseWeight{};
  std::array<float, kBlockPositions + 1> courseThreshold{};
  long questionTotal = 0;  // an empty count counts 0
  bool separateScoring = false;
  std::int16_t penaltyDivisor = 0;
  // Booklets 1 to 5 ("A" to "E"); index 0 unused. Booklet A is the identity.
  std::array<BlockLookup, kBooklets + 1> booklets;
  std::array<BookletPoints, kBooklets + 1> questionPoints{};
  // The settings the scoring reads.
  bool negativeNetAllowed = false;
  bool negativeNetsInTotals = false;
  bool scoreOutOf100 = false;
};

// Phases 2 and 3 of the run: fills `constants`, the exam's thresholdFlags, penaltyDivisor,
// separateScoring, thresholdRates and constantsMissing of `state`. Returns the message to show
// when the constants table is empty or holds no row for the exam ("" otherwise); the booklet
// layout is built in every case.
std::string LoadRunConstants(app::AppState& state, RunConstants& constants);

// One booklet of the exam's layout as the question scoring takes it.
BookletBlocks BlocksOf(const keys::BookletLayout& layout, int booklet);

}  // namespace evaluation
