/*
 * Reads course fields through a cache of field positions and fetches a student's practical points
 * after a Find. Points reads the row on which the last Find left the recordset, so Find comes
 * first for each student.
 */
#include "reports/course_fields.h"

#include "data/exam_tables.h"

namespace reports {

std::string CourseSlotField(int slot, char kind) {
  std::string name = "E_" + data::CourseSlotStem(slot);
  name += kind;
  return name;
}

CourseFieldReader::CourseFieldReader(const data::Recordset& recordset) : recordset_(&recordset) {
  for (auto& slot : positions_) slot.fill(-1);
}

data::Value CourseFieldReader::Read(int slot, char kind) {
  // Any other kind gets 4, which at() rejects with std::out_of_range on an array of four.
  const size_t k = kind == 'D' ? 0 : kind == 'Y' ? 1 : kind == 'N' ? 2 : kind == 'P' ? 3 : 4;
  int& position = positions_.at(static_cast<size_t>(slot)).at(k);
  // The reference stores the position in the cache; when the look-up throws, -1 stays and the next
  // read tries again.
  if (position < 0) position = recordset_->FieldPosition(CourseSlotField(slot, kind));
  return recordset_->Field(position);
}

PracticalLookup::PracticalLookup(data::Recordset& practical) : practical_(&practical), points_(practical) {
  try {
    hasRows_ = practical.RecordCount() >= 1;
  } catch (const std::exception&) {
    hasRows_ = false;  // a table that cannot be read holds no points for the report
  }
}

bool PracticalLookup::Find(const data::Value& studentNumber) {
  found_ = false;
  if (!hasRows_ || studentNumber.IsEmpty()) return false;
  try {
    practical_->Seek({studentNumber});
    found_ = !practical_->NoMatch();
  } catch (const std::exception&) {
    found_ = false;
  }
  return found_;
}

data::Value PracticalLookup::Points(int slot) {
  if (!found_) return data::Value();
  return points_.Read(slot, 'P');
}

}  // namespace reports
