#pragma once
// The items of the exam chooser Combo12 after "Yeni Sınav".
#include <string>
#include <vector>

#include "app/app_state.h"

namespace app {

inline constexpr const char* kNewExamItem = "Yeni Sınav";

// Builds the exam items of the mode (without "Yeni Sınav") and stores their numbers in
// state.examListNumbers (entry i for item i + 1; the list grows with the table).
// Faculty, on sabitRs by index TARIH (examListOrder 0) or Aciklama (non-zero): the date dd.MM.yyyy
// or 10 blanks, then "  -  " and Aciklama when that is not empty; numbers padded to 4 characters.
// Vocational, on dbsSabitRs by index TARIH: s_no, then "  -  " and Aciklama; numbers as stored.
// A table that cannot be read gives the items read so far (never throws).
std::vector<std::string> ExamListItems(AppState& state, Mode mode);

}  // namespace app
