/*
 * Fills the results table through one appender and works out the ranks stored with the rows. The
 * constructor looks up the field positions once and fixes the order of a sheet's numbers;
 * WriteSheetRow must fill its values in that same order. A rank goes in with its row, so the
 * totals of all rows have to pass through StoredTotal and Ranks before the first row is written.
 */
#include "evaluation/result_rows.h"

#include <algorithm>
#include <numeric>

#include "data/db_error.h"
#include "data/exam_tables.h"
#include "data/field_value.h"

namespace evaluation {
namespace {

data::Value NullIfEmpty(const data::Value& v) { return v.IsEmpty() ? data::Value() : v; }
data::Value NullIfEmpty(data::Value&& v) { return v.IsEmpty() ? data::Value() : std::move(v); }

}  // namespace

ResultRowWriter::ResultRowWriter(data::Database& db, const std::string& table, std::string examNo)
    : rows_(db.OpenAppender(table)), examNo_(std::move(examNo)), totalField_(data::SingleField("E_KPPUAN")) {
  const auto PositionOf = [&](const std::string& name) { return rows_.FieldPosition(name); };
  sNo_ = PositionOf("s_no");
  adi_ = PositionOf("E_Adi");
  grno_ = PositionOf("E_Grno");
  kt_ = PositionOf("E_KT");
  tc_ = PositionOf("E_TC");
  cevsos_ = PositionOf("E_CEVSOS");
  kppuan_ = PositionOf("E_KPPUAN");
  tt_ = PositionOf("tt");
  derKps_ = PositionOf("der_KPS");
  // The numbers of a sheet's row, in the order WriteSheetRow lists them.
  const char* groups[3] = {"GY", "GK", "EB"};
  for (const char* group : groups)
    for (const char* count : {"D", "Y"}) numberPositions_.push_back(PositionOf(std::string("E_") + group + count));
  for (int k = 1; k <= 30; ++k)
    for (const char* count : {"D", "Y"}) numberPositions_.push_back(PositionOf("E_" + data::CourseSlotStem(k) + count));
  for (const char* group : groups) numberPositions_.push_back(PositionOf(std::string("E_") + group + "PUAN"));
  numberPositions_.push_back(kppuan_);
  for (int k = 1; k <= 30; ++k) numberPositions_.push_back(PositionOf("E_" + data::CourseSlotStem(k) + "N"));
  numberPositions_.push_back(derKps_);
  // 6 group counts, 60 slot counts, 3 nets, the total, 30 course values and the rank make 101
  // entries. WriteSheetRow fills them by a running index with no bounds check, so a field added
  // here needs its value at the same place there.
  numbers_.resize(numberPositions_.size());
}

void ResultRowWriter::Set(int position, data::Value value) {
  try {
    rows_.SetField(position, std::move(value));
  } catch (const data::DbError&) {
    // A value the field refuses leaves that field empty; the row is still stored.
  }
}

void ResultRowWriter::SetNumber(int position, double number) {
  try {
    rows_.SetNumber(position, number);
  } catch (const data::DbError&) {
    // As Set: the field stays empty.
  }
}

// Converts through the field definition so that ranking compares what the table will hold: two
// doubles that differ only beyond float precision become equal here and are ranked as a tie.
std::optional<float> ResultRowWriter::StoredTotal(double total) const {
  try {
    return static_cast<float>(data::StoredValue(totalField_, data::Value(total)).AsDouble());
  } catch (const data::DbError&) {
    return std::nullopt;
  }
}

void ResultRowWriter::WriteSheetRow(Sheet&& sheet, const ResultValues& values, std::string&& markString,
                                    std::optional<int> presence, int rank) {
  Set(sNo_, data::Value(examNo_));
  Set(adi_, NullIfEmpty(std::move(sheet.name)));
  Set(kt_, StoredBookletLetter(sheet.booklet));
  Set(grno_, NullIfEmpty(std::move(sheet.number)));
  Set(tc_, NullIfEmpty(std::move(sheet.identity)));
  // Unlike the name, number and identity, an empty mark string is stored as one blank, not as
  // null.
  Set(cevsos_, data::Value(markString.empty() ? std::string(" ") : std::move(markString)));
  size_t n = 0;
  for (size_t g = 0; g < 3; ++g) {
    numbers_[n++] = values.groupCorrect[g];
    numbers_[n++] = values.groupWrong[g];
  }
  for (size_t k = 1; k <= 30; ++k) {
    numbers_[n++] = values.slotCorrect[k];
    numbers_[n++] = values.slotWrong[k];
  }
  for (size_t g = 0; g < 3; ++g) numbers_[n++] = values.groupNet[g];
  numbers_[n++] = values.total;
  for (size_t k = 1; k <= 30; ++k) numbers_[n++] = values.courseValue[k];
  numbers_[n++] = rank;
  try {
    rows_.SetNumbers(numberPositions_, numbers_);
  } catch (const data::DbError&) {
    // As Set: a refused number leaves its field empty.
  }
  if (presence) SetNumber(tt_, *presence);
  rows_.Store();
}

void ResultRowWriter::WriteAbsentRow(const data::Value& number, const data::Value& name, int rank) {
  SetNumber(tt_, 1);
  Set(sNo_, data::Value(examNo_));
  Set(adi_, NullIfEmpty(name));
  Set(grno_, NullIfEmpty(number));
  SetNumber(derKps_, rank);
  rows_.Store();
}

// Sorts row indexes, not the totals, so each rank can go back to its row. Totals 50, none, 70, 50
// give the order 2, 3, 0, 1 and so the ranks 3, 4, 1, 2.
std::vector<int> Ranks(const std::vector<std::optional<float>>& totals) {
  std::vector<size_t> order(totals.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const std::optional<float>& x = totals[a];
    const std::optional<float>& y = totals[b];
    if (x.has_value() != y.has_value()) return x.has_value();
    if (x && *x != *y) return *x > *y;
    // Comparing indexes leaves no two rows equal, which fixes the order of ties although std::sort
    // is not stable.
    return a > b;
  });
  std::vector<int> ranks(totals.size());
  for (size_t i = 0; i < order.size(); ++i) ranks[order[i]] = static_cast<int>(i + 1);
  return ranks;
}

}  // namespace evaluation
