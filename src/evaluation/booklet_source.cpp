/*
 * Fills per-booklet arrays from two exam tables, reached through the index named after the
 * booklet's letter. The layout starts with booklet A as the identity and takes B to E from
 * Sorular; the points come from PuanTablo, one seek per question. Slot 0 of the arrays stays
 * unused, so booklets, positions and questions count from 1.
 */
#include "evaluation/booklet_source.h"

#include "data/number_text.h"
#include "text/turkish.h"

namespace evaluation {
namespace {

constexpr const char* kLetters[] = {"", "A", "B", "C", "D", "E"};

std::string Folded(const data::Value& v) { return text::TurkishUpper(text::Trim(v.AsText())); }

}  // namespace

std::array<BookletBlocks, 6> ReadBookletLayout(data::Database& sinavDb, const std::string& examNo,
                                               const std::array<float, 31>& counts) {
  std::array<BookletBlocks, 6> layout{};
  for (int i = 1; i <= 30; ++i) {
    layout[1].course[static_cast<size_t>(i)] = i;
    layout[1].count[static_cast<size_t>(i)] = static_cast<int>(counts[static_cast<size_t>(i)]);
  }
  try {
    data::Recordset sorular = sinavDb.OpenTable("Sorular");
    // With no rows, only booklet A has a layout.
    if (sorular.RecordCount() == 0) return layout;
    const std::string exam = text::TurkishUpper(text::Trim(examNo));
    for (int b = 2; b <= 5; ++b) {
      sorular.SetIndex(kLetters[b]);
      sorular.Seek({data::Value(examNo), data::Value(1)});
      if (sorular.NoMatch()) continue;
      for (int i = 1; i <= 30 && !sorular.Eof(); ++i) {
        // The index runs on into other exams' rows, so the walk ends at the first foreign one.
        if (Folded(sorular.Field("S_No")) != exam) break;
        // The row's place in booklet b's index is the position, and field A the course there: a
        // third row with A = 7 gives course[3] = 7 and count[3] = counts[7]. An empty A leaves its
        // position at zero and the walk goes on, while a 0 ends it.
        const data::Value course = sorular.Field("A");
        if (!course.IsEmpty() && course.AsDouble() == 0) break;
        const std::int64_t u = course.IsEmpty() ? 0 : course.AsInteger();
        if (u >= 1 && u <= 30) {
          layout[static_cast<size_t>(b)].course[static_cast<size_t>(i)] = static_cast<int>(u);
          layout[static_cast<size_t>(b)].count[static_cast<size_t>(i)] = static_cast<int>(counts[static_cast<size_t>(u)]);
        }
        sorular.MoveNext();
      }
    }
  } catch (const data::DbError&) {
    // What cannot be read leaves its positions empty.
  }
  return layout;
}

void ReadBookletPoints(data::Database& dbsDb, const std::string& examNo, std::array<BookletPoints, 6>& points) {
  data::Recordset table = dbsDb.OpenTable("PuanTablo");
  for (int b = 1; b <= 5; ++b) {
    table.SetIndex(kLetters[b]);
    for (int q = 1; q <= kFacultyQuestions; ++q) {
      table.Seek({data::Value(examNo), data::Value(std::to_string(q))});
      // A question without a row keeps the points the caller passed in; a Puan that is no number
      // becomes 0.
      if (table.NoMatch()) continue;
      const std::optional<double> puan = data::ParseNumberText(table.Field("Puan").AsText());
      points[static_cast<size_t>(b)][static_cast<size_t>(q)] = puan ? static_cast<float>(*puan) : 0.0f;
    }
  }
}

}  // namespace evaluation
