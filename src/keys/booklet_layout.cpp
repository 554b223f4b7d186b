/*
 * Translates question numbers of a booklet into those of booklet A, using the order in which each
 * booklet places its course blocks. The question counts are read first and handed to the layout,
 * whose constructor sets up booklet A; LoadBookletLayout then fills the other booklets from the
 * table Sorular, one index walk each. Block starts are not stored: the lookups add up the counts
 * along a booklet's positions.
 */
#include "keys/booklet_layout.h"

#include "app/exam_context.h"
#include "keys/answer_key_string.h"
#include "text/numbers.h"
#include "text/turkish.h"

namespace keys {
namespace {

bool ValidBooklet(int booklet) { return booklet >= 1 && booklet <= kBooklets; }
bool ValidPosition(int position) { return position >= 1 && position <= kCourseSlots; }

// A count field as a whole number: empty, unreadable or negative counts 0.
int CountOf(const data::Value& value) {
  if (value.IsEmpty()) return 0;
  // Text is tested before AsInteger is called, so that unreadable text counts 0 here.
  if (value.IsText() && !text::ParseWholeNumber(text::Trim(value.AsText()))) return 0;
  long long n = value.AsInteger();
  // Values of 100000 and more also count 0, which keeps the result well inside an int.
  return n > 0 && n < 100000 ? static_cast<int>(n) : 0;
}

std::string ComparableExamNumber(const std::string& number) { return text::TurkishUpper(text::Trim(number)); }

// One booklet's walk; a failing read ends it with what was taken so far.
void WalkBooklet(data::Recordset& rows, int booklet, const std::string& examNo, const CourseQuestionCounts& counts,
                 BookletLayout& layout) {
  // The index carries the booklet's letter as its name: booklet 2 is walked by index "B".
  const char* field = kBookletLetters[static_cast<std::size_t>(booklet - 1)];
  rows.SetIndex(field);
  rows.Seek({data::Value(examNo), data::Value(1)});
  if (rows.NoMatch()) return;
  const std::string exam = ComparableExamNumber(examNo);
  // The position is the number of rows walked, not a value read from them, so a row without a
  // usable course still takes up its place.
  for (int position = 1; position <= kCourseSlots; ++position) {
    if (rows.Eof()) return;
    bool ends = false;
    try {
      // The index can run on into another exam's rows, so the exam number is compared on each row.
      if (ComparableExamNumber(rows.Field("S_No").AsText()) != exam) return;
      data::Value courseValue = rows.Field("A");
      // An empty course becomes -1 and leaves just its own position empty, whereas a stored 0 ends
      // the walk.
      long long course = courseValue.IsEmpty() ? -1 : courseValue.AsInteger();
      ends = course == 0;
      if (course >= 1 && course <= kCourseSlots)
        layout.SetPlace(booklet, position, static_cast<int>(course), counts[static_cast<std::size_t>(course - 1)]);
    } catch (const data::DbError&) {
      // An unreadable row keeps its position empty; the walk goes on.
    }
    if (ends) return;
    rows.MoveNext();
  }
}

}  // namespace

const char* CourseCountsResult::Message() const {
  switch (outcome) {
    case ConstantsOutcome::TableEmpty: return kConstantsTableEmptyMessage;
    case ConstantsOutcome::NoExamRow: return kNoConstantsForExamMessage;
    case ConstantsOutcome::Found: break;
  }
  return "";
}

CourseCountsResult ReadCourseQuestionCounts(data::Recordset& sabit, const std::string& examNo) {
  CourseCountsResult result;
  sabit.SetIndex("S_NO");
  if (sabit.RecordCount() == 0) {
    result.outcome = ConstantsOutcome::TableEmpty;
    return result;
  }
  if (!app::SeekExamRow(sabit, examNo)) {
    result.outcome = ConstantsOutcome::NoExamRow;
    return result;
  }
  for (int k = 1; k <= kCourseSlots; ++k) {
    try {
      result.counts[static_cast<std::size_t>(k - 1)] = CountOf(sabit.Field("Munit" + std::to_string(k) + "ss"));
    } catch (const data::DbError&) {
      // An older table without this count: the course has no questions.
    }
  }
  return result;
}

BookletLayout::BookletLayout(const CourseQuestionCounts& counts) {
  // In booklet A position i holds course i. QuestionOfBookletA relies on this when it passes a
  // course number as a position.
  for (int i = 1; i <= kCourseSlots; ++i) SetPlace(1, i, i, counts[static_cast<std::size_t>(i - 1)]);
}

BlockPlace BookletLayout::Place(int booklet, int position) const {
  if (!ValidBooklet(booklet) || !ValidPosition(position)) return {};
  return places_[static_cast<std::size_t>(booklet - 1)][static_cast<std::size_t>(position - 1)];
}

void BookletLayout::SetPlace(int booklet, int position, int course, int count) {
  if (!ValidBooklet(booklet) || !ValidPosition(position)) return;
  places_[static_cast<std::size_t>(booklet - 1)][static_cast<std::size_t>(position - 1)] = {course, count};
}

// Questions are numbered from 1: with counts 20, 10 and 15, position 3 starts at 31.
int BookletLayout::BlockStart(int booklet, int position) const {
  int start = 1;
  for (int p = 1; p < position && p <= kCourseSlots; ++p) start += Count(booklet, p);
  return start;
}

std::optional<int> BookletLayout::BlockOf(int booklet, int question) const {
  if (question < 1) return std::nullopt;
  int start = 1;
  for (int p = 1; p <= kCourseSlots; ++p) {
    int count = Count(booklet, p);
    // The question is never below start here, so testing the upper end is enough. A position with
    // count 0 cannot match: with counts 20, 0 and 15, question 21 falls in position 3.
    if (question < start + count) return p;
    start += count;
  }
  return std::nullopt;
}

std::optional<int> BookletLayout::QuestionOfBookletA(int booklet, int question) const {
  std::optional<int> position = BlockOf(booklet, question);
  if (!position) return std::nullopt;
  // Suppose courses 1 and 2 have 20 and 10 questions and booklet B begins with course 2. Its
  // question 3 has offset 2 in that block, course 2 starts at 21 in booklet A, and the result is
  // 23.
  int offset = question - BlockStart(booklet, *position);
  return BlockStart(1, Course(booklet, *position)) + offset;
}

BookletLayout LoadBookletLayout(data::Database& sinavDb, const std::string& examNo, const CourseQuestionCounts& counts) {
  BookletLayout layout(counts);
  try {
    if (!sinavDb.HasTable("Sorular")) return layout;
    data::Recordset rows = sinavDb.OpenTable("Sorular");
    if (rows.RecordCount() == 0) return layout;
    // Starts at 2 because the constructor has already placed booklet A, which therefore stays
    // usable when the table is absent or empty.
    for (int booklet = 2; booklet <= kBooklets; ++booklet) {
      try {
        WalkBooklet(rows, booklet, examNo, counts, layout);
      } catch (const data::DbError&) {
        // An unreadable row ends this booklet's walk; the others are independent.
      }
    }
  } catch (const data::DbError&) {
    // The table cannot be opened: booklets B to E stay empty.
  }
  return layout;
}

}  // namespace keys
