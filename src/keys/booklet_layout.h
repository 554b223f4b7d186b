#pragma once
// The booklet layout of one faculty exam: for each booklet "A" to "E" (numbered 1 to 5) and block
// position 1 to 30, which course's block of questions stands there and how many questions it
// has. Booklet "A" is the identity; "B" to "E" come from the exam's rows of Sorular. Only whole
// course blocks move; questions keep their order inside a block.
//
// Cost: LoadBookletLayout opens Sorular once and makes one seek and at most 30 moves per booklet.
// The lookups below are plain arithmetic over the 30 positions.
#include <array>
#include <optional>
#include <string>

#include "data/database.h"
#include "data/recordset.h"

namespace keys {

inline constexpr int kCourseSlots = 30;
inline constexpr int kBooklets = 5;

// Question counts of course slots 1 to 30 (index 0 is slot 1), as booklet "A" holds them.
using CourseQuestionCounts = std::array<int, kCourseSlots>;

// The two missing-constants messages: the constants table has no rows at all / no row for the
// exam (only the second has a full stop after "girilmemiş").
inline constexpr const char* kConstantsTableEmptyMessage =
    "Bu sınava ait sabit değerler girilmemiş\rBilgileri girdikten sonra tekrar değerlendirin.";
inline constexpr const char* kNoConstantsForExamMessage =
    "Bu sınava ait sabit değerler girilmemiş.\rBilgileri girdikten sonra tekrar değerlendirin.";

enum class ConstantsOutcome { Found, TableEmpty, NoExamRow };

struct CourseCountsResult {
  ConstantsOutcome outcome = ConstantsOutcome::Found;
  CourseQuestionCounts counts{};
  // The message of the outcome; "" when found.
  const char* Message() const;
};

// courseQuestionCounts from the exam's sabit row (Munit1ss..Munit30ss): the index S_NO is set on
// `sabit` and the number sought exactly; an empty or unreadable count is 0. The recordset is left
// on the exam's row when found. A failure of the table itself throws data::DbError.
CourseCountsResult ReadCourseQuestionCounts(data::Recordset& sabit, const std::string& examNo);

struct BlockPlace {
  int course = 0;  // course slot 1..30; 0 when the position holds no block
  int count = 0;   // the course's question count; 0 when the position holds no block
};

class BookletLayout {
 public:
  // Booklet "A" the identity over `counts`, "B" to "E" empty.
  explicit BookletLayout(const CourseQuestionCounts& counts = {});

  // booklet 1..5, position 1..30 (others give an empty place).
  BlockPlace Place(int booklet, int position) const;
  int Course(int booklet, int position) const { return Place(booklet, position).course; }
  int Count(int booklet, int position) const { return Place(booklet, position).count; }
  void SetPlace(int booklet, int position, int course, int count);

  // The first question number of a position: 1 + the counts of the positions before it.
  int BlockStart(int booklet, int position) const;
  // The position whose block holds question q of the booklet; nullopt when none does (a question
  // beyond the last block, or q below 1).
  std::optional<int> BlockOf(int booklet, int question) const;
  // Question q of the booklet as a question of booklet "A"; nullopt when q lies in no block.
  std::optional<int> QuestionOfBookletA(int booklet, int question) const;

 private:
  std::array<std::array<BlockPlace, kCourseSlots>, kBooklets> places_{};
};

// The layout of the exam: booklet "A" from `counts`, "B" to "E" by walking Sorular of `sinavDb`
// in the order of each booklet's index from the exam's row whose position is 1. Reports no
// failure: a missing table, no rows or an unreadable row leave positions empty.
BookletLayout LoadBookletLayout(data::Database& sinavDb, const std::string& examNo, const CourseQuestionCounts& counts);

}  // namespace keys
