#pragma once
// Where each value of the faculty constants editor sits: the box arrays and their index rules for
// course slot k = 1 to 30, and the stored field behind each box. The load, the rules, the form and
// the save all take their places from here.
#include <array>
#include <optional>
#include <string>

namespace constants {

inline constexpr int kCourseSlots = 30;
inline constexpr int kTxtFieldsCount = 60;   // counts and thresholds
inline constexpr int kTxtFields1Count = 16;  // indexes 0, 1, 2, 12, 13, 14, 15 in use
inline constexpr int kBookletCount = 5;      // A to E

// The header boxes of txtFields1.
inline constexpr int kDescriptionBox = 0;   // Aciklama
inline constexpr int kBulkCoefficientBox = 1;
inline constexpr int kBulkRatioBox = 2;
inline constexpr int kPenaltyBox = 12;      // dy
inline constexpr int kInstitutionBox = 13;  // der_adi
inline constexpr int kDateBox = 14;         // tarih
inline constexpr int kExamNumberBox = 15;   // s_no
inline constexpr std::array<int, 7> kTxtFields1InUse = {0, 1, 2, 12, 13, 14, 15};

// Count box of row k: txtFields(k-1) up to row 15, txtFields(k+14) from row 16.
constexpr int CountBox(int k) { return k <= 15 ? k - 1 : k + 14; }
// Threshold box: 15 places after the count box.
constexpr int ThresholdBox(int k) { return CountBox(k) + 15; }
// The row whose count box is txtFields(i), when it is one.
constexpr std::optional<int> RowOfCountBox(int i) {
  if (i >= 0 && i <= 14) return i + 1;
  if (i >= 30 && i <= 44) return i - 14;
  return std::nullopt;
}
// Text3(5(k-1)+j): booklet j = 0 (A) to 4 (E) of row k.
constexpr int BookletBox(int k, int j) { return 5 * (k - 1) + j; }
// Text4: coefficient at k-1, practical maximum at 29+k.
constexpr int CoefficientBox(int k) { return k - 1; }
constexpr int PracticalBox(int k) { return 29 + k; }

// Fields of sabit.
std::string CourseNameField(int k);    // Munit<k>
std::string CountField(int k);         // Munit<k>ss
std::string CoefficientField(int k);   // Munit<k>ks
// The sabit field of a header box of txtFields1 ("" for the bulk boxes).
std::string HeaderField(int txtFields1Index);
// Fields of sabit2, sabit3 and Sorular.
std::string FlagField(int k);       // bar<k>
std::string PracticalField(int k);  // pra<k>
std::string RatioField(int k);      // or<k>
std::string BookletField(int j);    // "A" .. "E"

// The label of row k as the editor shows it: "Ders 01" .. "Ders 30".
std::string RowLabel(int k);

}  // namespace constants
