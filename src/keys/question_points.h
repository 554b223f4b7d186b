#pragma once
// The per-question point table PuanTablo of dbs.mdb, keyed by the faculty exam number: one row
// per booklet-"A" question ("1" to "250" in A), its number in booklets B to E in the fields B to
// E ("0" where it lies in no block) and its points in Puan.
//
// Cost: LoadQuestionPoints sets each booklet's index once and makes 250 seeks per booklet;
// the seeding and the numbering each walk the exam's rows once inside one transaction.
#include <array>
#include <string>

#include "data/database.h"
#include "data/recordset.h"
#include "keys/booklet_layout.h"

namespace keys {

inline constexpr int kPointQuestions = 250;

// QuestionPoints(b, q) as [b - 1][q - 1]: booklets 1..5, questions 1..250.
using QuestionPointTable = std::array<std::array<float, kPointQuestions>, kBooklets>;

// The points of question q of booklet b: the Puan of the first row, in the order of index b
// ("A" to "E"), with the exam number and q as text. No row, an empty Puan or one that is not a
// number gives 0 ("2,5" and "2.5" both read 2.5). `points` must be PuanTablo with index b set.
float QuestionPointOf(data::Recordset& points, const std::string& examNo, int question);

// All 5 x 250 points of the exam; a table that cannot be opened or read gives 0 for every point
// it could not read.
QuestionPointTable LoadQuestionPoints(data::Database& dbsDb, const std::string& examNo);

// Adds the rows the exam lacks among A = "1" to "250" (s_no = examNo, the other fields left
// empty), in one transaction; returns how many were added. A failure throws data::DbError and
// adds nothing.
int SeedQuestionPointRows(data::Database& dbsDb, const std::string& examNo);

// bookletQuestionNumbers: for booklets B to E ([0] is "B") and booklet-"A" questions 1 to 250,
// the question's number in that booklet, 0 when none. A question of "A" beyond 250 keeps no
// number; a course standing at two positions keeps the numbers of the later one.
using BookletQuestionNumbers = std::array<std::array<int, kPointQuestions>, kBooklets - 1>;
BookletQuestionNumbers NumberBookletQuestions(const BookletLayout& layout);

// Writes B to E of each of the exam's rows by its own A (whole numbers as text); rows whose A is
// not 1 to 250 stay untouched. One transaction: a failure throws data::DbError, nothing written.
void WriteBookletQuestionNumbers(data::Database& dbsDb, const std::string& examNo,
                                 const BookletQuestionNumbers& numbers);

// The numbering of the point table: counts from the exam's sabit row and the layout from
// Sorular, both on a connection of its own to `sinavPath`, closed before writing. Missing
// constants: `message` holds their text and nothing is written.
struct NumberingResult {
  bool written = false;
  std::string message;  // the missing-constants text, or the layer's message of a failure
};
NumberingResult NumberQuestionPointTable(const std::filesystem::path& sinavPath, data::Database& dbsDb,
                                         const std::string& examNo);

}  // namespace keys
