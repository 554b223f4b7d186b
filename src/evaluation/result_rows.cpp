#include "evaluation/result_rows.h"

#include <algorithm>
#include <numeric>

#include "data/db_error.h"
#include "data/exam_tables.h"
#include "data/field_value.h"
#include "data/names.h"

namespace evaluation {
namespace {

data::Value NullIfEmpty(const data::Value& v) { return v.IsEmpty() ? data::Value() : v; }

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
  const char* groups[3] = {"GY", "GK", "EB"};
  for (size_t g = 0; g < 3; ++g) {
    groupD_[g] = PositionOf(std::string("E_") + groups[g] + "D");
    groupY_[g] = PositionOf(std::string("E_") + groups[g] + "Y");
    groupNet_[g] = PositionOf(std::string("E_") + groups[g] + "PUAN");
  }
  for (int k = 1; k <= 30; ++k) {
    const std::string stem = "E_" + data::CourseSlotStem(k);
    slotD_[static_cast<size_t>(k)] = PositionOf(stem + "D");
    slotY_[static_cast<size_t>(k)] = PositionOf(stem + "Y");
    slotN_[static_cast<size_t>(k)] = PositionOf(stem + "N");
  }
}

void ResultRowWriter::Set(int position, const data::Value& value) {
  try {
    rows_.SetField(position, value);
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

std::optional<float> ResultRowWriter::StoredTotal(double total) const {
  try {
    return static_cast<float>(data::StoredValue(totalField_, data::Value(total)).AsDouble());
  } catch (const data::DbError&) {
    return std::nullopt;
  }
}

void ResultRowWriter::WriteSheetRow(const Sheet& sheet, const ResultValues& values, const std::string& markString,
                                    std::optional<int> presence, int rank) {
  Set(sNo_, data::Value(examNo_));
  Set(adi_, NullIfEmpty(sheet.name));
  Set(kt_, StoredBookletLetter(sheet.booklet));
  Set(grno_, NullIfEmpty(sheet.number));
  Set(tc_, NullIfEmpty(sheet.identity));
  for (size_t g = 0; g < 3; ++g) {
    SetNumber(groupD_[g], values.groupCorrect[g]);
    SetNumber(groupY_[g], values.groupWrong[g]);
  }
  for (size_t k = 1; k <= 30; ++k) {
    SetNumber(slotD_[k], values.slotCorrect[k]);
    SetNumber(slotY_[k], values.slotWrong[k]);
  }
  Set(cevsos_, data::Value(markString.empty() ? std::string(" ") : markString));
  for (size_t g = 0; g < 3; ++g) SetNumber(groupNet_[g], values.groupNet[g]);
  SetNumber(kppuan_, values.total);
  for (size_t k = 1; k <= 30; ++k) SetNumber(slotN_[k], values.courseValue[k]);
  if (presence) SetNumber(tt_, *presence);
  SetNumber(derKps_, rank);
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

std::vector<int> Ranks(const std::vector<std::optional<float>>& totals) {
  std::vector<size_t> order(totals.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const std::optional<float>& x = totals[a];
    const std::optional<float>& y = totals[b];
    if (x.has_value() != y.has_value()) return x.has_value();
    if (x && *x != *y) return *x > *y;
    return a > b;
  });
  std::vector<int> ranks(totals.size());
  for (size_t i = 0; i < order.size(); ++i) ranks[order[i]] = static_cast<int>(i + 1);
  return ranks;
}

}  // namespace evaluation
