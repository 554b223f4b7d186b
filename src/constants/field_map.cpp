/*
 * Builds the stored field names and row labels of the editor from a slot, booklet or box index.
 */
#include "constants/field_map.h"

namespace constants {

std::string CourseNameField(int k) { return "Munit" + std::to_string(k); }
std::string CountField(int k) { return "Munit" + std::to_string(k) + "ss"; }
std::string CoefficientField(int k) { return "Munit" + std::to_string(k) + "ks"; }

std::string HeaderField(int txtFields1Index) {
  switch (txtFields1Index) {
    case kDescriptionBox: return "Aciklama";
    case kPenaltyBox: return "dy";
    case kInstitutionBox: return "der_adi";
    case kDateBox: return "tarih";
    case kExamNumberBox: return "s_no";
    // The bulk boxes 1 and 2 have no field and end here.
    default: return "";
  }
}

std::string FlagField(int k) { return "bar" + std::to_string(k); }
std::string PracticalField(int k) { return "pra" + std::to_string(k); }
std::string RatioField(int k) { return "or" + std::to_string(k); }
// Letters follow on from 'A': j = 2 gives "C".
std::string BookletField(int j) { return std::string(1, static_cast<char>('A' + j)); }

// k = 7 gives "Ders 07", k = 12 gives "Ders 12".
std::string RowLabel(int k) { return std::string("Ders ") + (k < 10 ? "0" : "") + std::to_string(k); }

}  // namespace constants
