#pragma once
// Where the run takes the booklet layout and the per-question points from.
#include <array>
#include <string>

#include "data/database.h"
#include "evaluation/question_scoring.h"

namespace evaluation {

// Booklets 1 to 5 from the course question counts (index 1 to 30) and Sorular: A the identity.
std::array<BookletBlocks, 6> ReadBookletLayout(data::Database& sinavDb, const std::string& examNo,
                                               const std::array<float, 31>& courseQuestionCounts);

// QuestionPoints(b, q) from PuanTablo: the Puan of the exam's row whose booklet-b field holds q.
void ReadBookletPoints(data::Database& dbsDb, const std::string& examNo, std::array<BookletPoints, 6>& points);

}  // namespace evaluation
