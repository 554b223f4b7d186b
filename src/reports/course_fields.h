#pragma once
// The per-course fields of the results and practical-points tables by name, and the look-up of a
// student's practical-points row, for every report that reads them.
#include <string>

#include "data/recordset.h"
#include "data/value.h"

namespace reports {

// "E_" + the slot's stem + kind: 'D' correct, 'Y' wrong, 'N' course value (results table), 'P'
// practical points (practical-points table). Slots 1 to 30.
std::string CourseSlotField(int slot, char kind);

// The practical-points row of each student in turn, on poss + exam number with index "Numara".
// Every look-up is decided afresh: an empty number, an empty table or a failing Seek find no row,
// so no student is ever given the row of the one before.
class PracticalLookup {
 public:
  explicit PracticalLookup(data::Recordset& practical);
  // The number as stored (never masked); true when a row was found.
  bool Find(const data::Value& studentNumber);
  bool Found() const { return found_; }
  // The found row's points of the slot as stored (Null when no row was found).
  data::Value Points(int slot);

 private:
  data::Recordset* practical_;
  bool hasRows_ = false;
  bool found_ = false;
};

}  // namespace reports
