#pragma once
// Writing the faculty results table: one row per scored sheet, the rows of absent roster
// students, the presence marks and the ranks.
//
// Cost: field positions resolved once per run; one insert per sheet; after the sheet loop one
// update per ranked row (rank and presence mark together), in rank order by bookmark.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/recordset.h"
#include "evaluation/sheet_result.h"
#include "evaluation/sheet_transfer.h"

namespace evaluation {

// A row of the results table as the ranking sees it.
struct RankedRow {
  data::Bookmark bookmark = 0;
  std::optional<float> total;  // E_KPPUAN as stored; none for an absent student
  std::optional<int> presence; // tt to write: 0 present, 1 absent (written when added)
};

class ResultRowWriter {
 public:
  // `results` is a table recordset over the exam's results table.
  ResultRowWriter(data::Recordset& results, std::string examNo);

  // Appends the row of one scored sheet; returns it for the ranking.
  RankedRow WriteSheetRow(const Sheet& sheet, const ResultValues& values, const std::string& markString);
  // Appends the row of a roster student without a sheet (tt 1).
  RankedRow WriteAbsentRow(const data::Value& number, const data::Value& name);
  // Writes der_KPS (and tt where set) of one row.
  void WriteRank(const RankedRow& row, int rank);

 private:
  void Set(int position, const data::Value& value);
  data::Recordset& rs_;
  std::string examNo_;
  int sNo_, adi_, grno_, kt_, tc_, cevsos_, kppuan_, tt_, derKps_;
  std::array<int, 3> groupD_{}, groupY_{}, groupNet_{};
  std::array<int, 31> slotD_{}, slotY_{}, slotN_{};
};

// The rows in rank order: the highest stored total first, equal totals the later-added row
// first, rows without a total last (also the later-added first), as a walk of the ascending
// E_KPPUAN index from its last row back gives them.
std::vector<size_t> RankOrder(const std::vector<RankedRow>& rows);

}  // namespace evaluation
