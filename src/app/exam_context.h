#pragma once
// "Tamam" of the exam chooser and the loading of the chosen exam's context.
#include <optional>
#include <string>

#include "app/app_state.h"

namespace app {

enum class ChoiceOutcome {
  NothingChosen,  // no item, or an item without a number: nothing changes (ilkgecis cleared)
  Refused,        // `message` says why (not a valid exam number, no number left, a table failure)
  Accepted,       // the exam is current in its mode and its context is loaded
};

struct ChoiceResult {
  ChoiceOutcome outcome = ChoiceOutcome::NothingChosen;
  std::string message;  // Turkish, for Refused
  std::string examNo;   // the number made current, for Accepted
};

inline constexpr const char* kInvalidExamNumberMessage =
    "Geçersiz sınav numarası: en çok 4 rakam veya harf olmalı.";

// Positions `exams` by the index on the row of the number; false when there is none.
bool SeekExamRow(data::Recordset& exams, const std::string& number, const char* indexName = "S_NO");

// chosenItem: the index of Combo12 (0 = "Yeni Sınav", k = examListNumbers[k - 1]), nullopt when
// none is chosen. The number is accepted by its format (1 to 4 digits and letters, blanks
// trimmed). Faculty: currentExamNo padded to 4, index kit added to its results table (failure
// ignored). Vocational: currentVocationalExamNo. Then LoadExamContext. The form hides the chooser
// first, and on Accepted updates the caption and sets Combo2 / Combo6.
ChoiceResult AcceptExamChoice(AppState& state, Mode mode, std::optional<int> chosenItem);

// The context of the mode's current exam: faculty LoadExamConstants then LoadAnswerKeys;
// vocational its sabit row (Ders1, sosss) then LoadAnswerKeys. Each step goes on past a failure.
void LoadExamContext(AppState& state, Mode mode);

// Faculty members from the sabit row of currentExamNo; without a row nothing changes. An empty
// Aciklama empties examDescription; an empty der_adi gives settings.institutionName. Makes sure the
// practical-points table "poss" + number exists.
void LoadExamConstants(AppState& state);
// The constants members of the context from the exam's sabit row, the current row of `exams`:
// date, institution (the settings' name when der_adi is empty), description, course names, course
// table and courseCount. Each member goes on past a failure. The constants save reads back through
// it too, so both give the same context for the same row.
void ReadExamConstantsRow(data::Recordset& exams, const Settings& settings, ExamContext& context);

// The vocational members from the dbs.mdb sabit row of currentVocationalExamNo.
void LoadVocationalConstants(AppState& state);

// The five keys of the mode's current exam (empty without a Cevap row, blanks of the key length
// for an empty key), copied into the first row of the mode's gecicicevap.
void LoadAnswerKeys(AppState& state, Mode mode);

}  // namespace app
