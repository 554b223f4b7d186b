#include "reports/course_fields.h"

#include "data/exam_tables.h"

namespace reports {

std::string CourseSlotField(int slot, char kind) {
  std::string name = "E_" + data::CourseSlotStem(slot);
  name += kind;
  return name;
}

PracticalLookup::PracticalLookup(data::Recordset& practical) : practical_(&practical) {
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
  return practical_->Field(CourseSlotField(slot, 'P'));
}

}  // namespace reports
