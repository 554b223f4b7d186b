#pragma once
// Writing the faculty results table: one row per scored sheet and one per absent roster student,
// each stored once with its presence mark and its rank.
//
// Cost: field positions resolved once per run; one insert per row through one statement, in the
// order the rows are added, no order of rows held; the rank order is a sort of the stored totals
// in memory.
#include <optional>
#include <string>
#include <vector>

#include "data/database.h"
#include "evaluation/sheet_result.h"
#include "evaluation/sheet_transfer.h"

namespace evaluation {

class ResultRowWriter {
 public:
  // Adds the rows to `table` of `db`, the exam's results table.
  ResultRowWriter(data::Database& db, const std::string& table, std::string examNo);

  // The row of one scored sheet, its texts moved into the row; tt only when `presence` holds a value.
  void WriteSheetRow(Sheet&& sheet, const ResultValues& values, std::string&& markString,
                     std::optional<int> presence, int rank);
  // The row of a roster student without a sheet: tt 1, s_no, E_Adi, E_Grno and the rank.
  void WriteAbsentRow(const data::Value& number, const data::Value& name, int rank);

  // E_KPPUAN as its Single field stores `total`; none when the field would refuse it.
  std::optional<float> StoredTotal(double total) const;

 private:
  void Set(int position, data::Value value);
  void SetNumber(int position, double number);
  data::RowAppender rows_;
  std::string examNo_;
  data::FieldDef totalField_;
  int sNo_, adi_, grno_, kt_, tc_, cevsos_, kppuan_, tt_, derKps_;
  std::vector<int> numberPositions_;  // the counts, nets, course values, total and rank of a sheet's row
  std::vector<double> numbers_;       // their values for the row being written
};

// Ranks 1, 2, ... of rows given by their stored totals in the order they are added: the highest
// total first, equal totals the later-added row first, rows without a total last (the later
// first), as a walk of the ascending E_KPPUAN index from its last row back numbers them.
std::vector<int> Ranks(const std::vector<std::optional<float>>& totals);

}  // namespace evaluation
