/*
 * Reads the points of questions from the point table, adds its lacking rows, and numbers the
 * questions of booklet A as they stand in the other booklets. NumberQuestionPointTable ties the
 * numbering together: counts, then layout, then NumberBookletQuestions in memory, then
 * WriteBookletQuestionNumbers in one transaction. Rows are matched to questions through the text
 * in their field A, which QuestionOfRow turns into a number or 0.
 */
#include "keys/question_points.h"

#include <set>

#include "data/number_text.h"
#include "keys/answer_key_string.h"
#include "text/numbers.h"
#include "text/turkish.h"
#include "text/system_reason.h"

namespace keys {
namespace {

constexpr const char* kPointTable = "PuanTablo";

data::Query ExamRows(const std::string& examNo) {
  return {kPointTable, {{"s_no", data::Criterion::Op::Equals, data::Value(examNo)}}, {{"A", true}}};
}

// A in 1..250 as the row holds it; 0 otherwise.
int QuestionOfRow(const data::Value& a) {
  std::optional<long long> q = text::ParseWholeNumber(text::Trim(a.AsText()));
  return q && *q >= 1 && *q <= kPointQuestions ? static_cast<int>(*q) : 0;
}

}  // namespace

float QuestionPointOf(data::Recordset& points, const std::string& examNo, int question) {
  // Searches through whichever index is set at the moment, so the same question number means a
  // question of another booklet once the index changes.
  points.Seek({data::Value(examNo), data::Value(std::to_string(question))});
  if (points.NoMatch()) return 0;
  data::Value puan = points.Field("Puan");
  if (puan.IsEmpty()) return 0;
  std::optional<double> value = data::ParseNumberText(text::Trim(puan.AsText()));
  return value ? static_cast<float>(*value) : 0.0f;
}

QuestionPointTable LoadQuestionPoints(data::Database& dbsDb, const std::string& examNo) {
  // Starts with zeros, so whatever cannot be read below counts as 0 points.
  QuestionPointTable table{};
  try {
    data::Recordset points = dbsDb.OpenTable(kPointTable);
    for (int b = 1; b <= kBooklets; ++b) {
      // Caught per booklet: if reading C fails at question 100, its questions 1 to 99 keep their
      // points, the rest stay 0, and D is still read.
      try {
        points.SetIndex(kBookletLetters[static_cast<std::size_t>(b - 1)]);
        for (int q = 1; q <= kPointQuestions; ++q)
          table[static_cast<std::size_t>(b - 1)][static_cast<std::size_t>(q - 1)] = QuestionPointOf(points, examNo, q);
      } catch (const data::DbError&) {
        // This booklet's remaining points stay 0.
      }
    }
  } catch (const data::DbError&) {
    // No point table: every question is worth 0.
  }
  return table;
}

int SeedQuestionPointRows(data::Database& dbsDb, const std::string& examNo) {
  data::Transaction transaction(dbsDb);
  std::set<int> present;
  {
    // The query lives in its own block and is gone before the table is opened for adding. A row
    // with an unusable A enters the set as 0, which the loop from 1 does not ask for.
    data::Recordset rows = dbsDb.OpenQuery(ExamRows(examNo));
    if (rows.RecordCount() > 0)
      for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) present.insert(QuestionOfRow(rows.Field("A")));
  }
  data::Recordset table = dbsDb.OpenTable(kPointTable);
  int added = 0;
  for (int q = 1; q <= kPointQuestions; ++q) {
    // Skipping existing rows keeps their points and makes a repeated call harmless: with all 250
    // present it adds none.
    if (present.count(q)) continue;
    table.AddNew();
    table.SetField("s_no", data::Value(examNo));
    table.SetField("A", data::Value(std::to_string(q)));
    table.Update();
    ++added;
  }
  transaction.Commit();
  return added;
}

BookletQuestionNumbers NumberBookletQuestions(const BookletLayout& layout) {
  BookletQuestionNumbers numbers{};
  for (int b = 2; b <= kBooklets; ++b) {
    // Booklet A needs no numbers of its own, so index 0 stands for B.
    auto& ofBooklet = numbers[static_cast<std::size_t>(b - 2)];
    int n = 1;
    for (int i = 1; i <= kCourseSlots; ++i) {
      int u = layout.Course(b, i);
      if (u == 0) continue;
      int first = layout.BlockStart(1, u);
      // Here q runs through the questions of A and n through those of this booklet. If a block of
      // 20 starting at question 41 of A stands first in B, questions 41 to 60 get 1 to 20 and the
      // next block begins at 21. n also advances for a q outside the table, so later blocks keep
      // their right numbers.
      for (int q = first; q < first + layout.Count(b, i); ++q, ++n)
        if (q >= 1 && q <= kPointQuestions) ofBooklet[static_cast<std::size_t>(q - 1)] = n;
    }
  }
  return numbers;
}

void WriteBookletQuestionNumbers(data::Database& dbsDb, const std::string& examNo,
                                 const BookletQuestionNumbers& numbers) {
  data::Transaction transaction(dbsDb);
  data::Recordset rows = dbsDb.OpenQuery(ExamRows(examNo));
  if (rows.RecordCount() > 0) {
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
      int q = QuestionOfRow(rows.Field("A"));
      // Without this check, 0 would give index -1 below.
      if (q == 0) continue;
      rows.Edit();
      for (int b = 2; b <= kBooklets; ++b)
        rows.SetField(kBookletLetters[static_cast<std::size_t>(b - 1)],
                      data::Value(std::to_string(numbers[static_cast<std::size_t>(b - 2)][static_cast<std::size_t>(q - 1)])));
      rows.Update();
    }
  }
  transaction.Commit();
}

NumberingResult NumberQuestionPointTable(const std::filesystem::path& sinavPath, data::Database& dbsDb,
                                         const std::string& examNo) {
  NumberingResult result;
  BookletLayout layout;
  try {
    data::Database sinavDb = data::Database::Open(sinavPath);
    CourseCountsResult counts;
    {
      // The recordset is released at the end of this block, before its database is closed further
      // down.
      data::Recordset sabit = sinavDb.OpenTable("sabit");
      counts = ReadCourseQuestionCounts(sabit, examNo);
    }
    if (counts.outcome != ConstantsOutcome::Found) {
      result.message = counts.Message();
      return result;
    }
    layout = LoadBookletLayout(sinavDb, examNo, counts.counts);
    sinavDb.Close();
    WriteBookletQuestionNumbers(dbsDb, examNo, NumberBookletQuestions(layout));
    // Reached after the commit, so true means the numbers are in the table.
    result.written = true;
  } catch (const std::exception& e) {
    result.message = text::ExceptionReason(e);
  }
  return result;
}

}  // namespace keys
