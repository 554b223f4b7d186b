#pragma once
// The per-course fields of the results and practical-points tables by name, and the look-up of a
// student's practical-points row, for every report that reads them.
#include <array>
#include <string>

#include "data/recordset.h"
#include "data/value.h"

namespace reports {

// "E_" + the slot's stem + kind: 'D' correct, 'Y' wrong, 'N' course value (results table), 'P'
// practical points (practical-points table). Slots 1 to 30.
std::string CourseSlotField(int slot, char kind);

// A recordset's course fields of the current row by slot and kind, each found by its name once, at
// its first read, so that a walk does not look its names up for every row. A field the table
// lacks throws at every read, as a read by name does.
class CourseFieldReader {
 public:
  explicit CourseFieldReader(const data::Recordset& recordset);
  data::Value Read(int slot, char kind);  // kind 'D', 'Y', 'N' or 'P'

 private:
  const data::Recordset* recordset_;
  std::array<std::array<int, 4>, 31> positions_;  // by slot and kind, -1 until found
};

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
  CourseFieldReader points_;
  bool hasRows_ = false;
  bool found_ = false;
};

}  // namespace reports
