#include "evaluation/result_rows.h"

#include <algorithm>
#include <numeric>

#include "data/db_error.h"
#include "data/exam_tables.h"
#include "text/turkish.h"

namespace evaluation {
namespace {

int PositionOf(data::Recordset& rs, const std::string& name) {
  for (int i = 0; i < rs.FieldCount(); ++i)
    if (text::TurkishEquals(rs.FieldName(i), name) && rs.FieldName(i).size() == name.size()) return i;
  throw data::DbError("'" + rs.TableName() + "' tablosunda '" + name + "' alanı yok");
}

data::Value NullIfEmpty(const data::Value& v) { return v.IsEmpty() ? data::Value() : v; }

}  // namespace

ResultRowWriter::ResultRowWriter(data::Recordset& results, std::string examNo)
    : rs_(results), examNo_(std::move(examNo)) {
  sNo_ = PositionOf(rs_, "s_no");
  adi_ = PositionOf(rs_, "E_Adi");
  grno_ = PositionOf(rs_, "E_Grno");
  kt_ = PositionOf(rs_, "E_KT");
  tc_ = PositionOf(rs_, "E_TC");
  cevsos_ = PositionOf(rs_, "E_CEVSOS");
  kppuan_ = PositionOf(rs_, "E_KPPUAN");
  tt_ = PositionOf(rs_, "tt");
  derKps_ = PositionOf(rs_, "der_KPS");
  const char* groups[3] = {"GY", "GK", "EB"};
  for (size_t g = 0; g < 3; ++g) {
    groupD_[g] = PositionOf(rs_, std::string("E_") + groups[g] + "D");
    groupY_[g] = PositionOf(rs_, std::string("E_") + groups[g] + "Y");
    groupNet_[g] = PositionOf(rs_, std::string("E_") + groups[g] + "PUAN");
  }
  for (int k = 1; k <= 30; ++k) {
    const std::string stem = "E_" + data::CourseSlotStem(k);
    slotD_[static_cast<size_t>(k)] = PositionOf(rs_, stem + "D");
    slotY_[static_cast<size_t>(k)] = PositionOf(rs_, stem + "Y");
    slotN_[static_cast<size_t>(k)] = PositionOf(rs_, stem + "N");
  }
}

void ResultRowWriter::Set(int position, const data::Value& value) {
  try {
    rs_.SetField(position, value);
  } catch (const data::DbError&) {
    // A value the field refuses leaves that field empty; the row is still stored.
  }
}

RankedRow ResultRowWriter::WriteSheetRow(const Sheet& sheet, const ResultValues& values,
                                         const std::string& markString) {
  rs_.AddNew();
  Set(sNo_, data::Value(examNo_));
  Set(adi_, NullIfEmpty(sheet.name));
  Set(kt_, StoredBookletLetter(sheet.booklet));
  Set(grno_, NullIfEmpty(sheet.number));
  Set(tc_, NullIfEmpty(sheet.identity));
  for (size_t g = 0; g < 3; ++g) {
    Set(groupD_[g], data::Value(values.groupCorrect[g]));
    Set(groupY_[g], data::Value(values.groupWrong[g]));
  }
  for (size_t k = 1; k <= 30; ++k) {
    Set(slotD_[k], data::Value(values.slotCorrect[k]));
    Set(slotY_[k], data::Value(values.slotWrong[k]));
  }
  Set(cevsos_, data::Value(markString.empty() ? std::string(" ") : markString));
  for (size_t g = 0; g < 3; ++g) Set(groupNet_[g], data::Value(values.groupNet[g]));
  Set(kppuan_, data::Value(values.total));
  for (size_t k = 1; k <= 30; ++k) Set(slotN_[k], data::Value(values.courseValue[k]));
  RankedRow row;
  row.total = rs_.Field(kppuan_).IsNull() ? std::nullopt
                                          : std::optional<float>(static_cast<float>(rs_.Field(kppuan_).AsDouble()));
  rs_.Update();
  row.bookmark = rs_.LastModified();
  return row;
}

RankedRow ResultRowWriter::WriteAbsentRow(const data::Value& number, const data::Value& name) {
  rs_.AddNew();
  Set(tt_, data::Value(1));
  Set(sNo_, data::Value(examNo_));
  Set(adi_, NullIfEmpty(name));
  Set(grno_, NullIfEmpty(number));
  rs_.Update();
  RankedRow row;
  row.bookmark = rs_.LastModified();
  return row;
}

void ResultRowWriter::WriteRank(const RankedRow& row, int rank) {
  rs_.SetBookmark(row.bookmark);
  rs_.Edit();
  if (row.presence) rs_.SetField(tt_, data::Value(*row.presence));
  rs_.SetField(derKps_, data::Value(rank));
  rs_.Update();
}

std::vector<size_t> RankOrder(const std::vector<RankedRow>& rows) {
  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const RankedRow& x = rows[a];
    const RankedRow& y = rows[b];
    if (x.total.has_value() != y.total.has_value()) return x.total.has_value();
    if (x.total && *x.total != *y.total) return *x.total > *y.total;
    return x.bookmark > y.bookmark;
  });
  return order;
}

}  // namespace evaluation
