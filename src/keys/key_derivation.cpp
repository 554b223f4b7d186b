/*
 * Turns the key of booklet A into the keys of five booklets and stores them with a single update
 * of the exam's row. DeriveAndStoreKeys reads the course counts, then the layout, then derives and
 * checks the keys before it touches the row, so missing constants or an overlong key leave the
 * table as it was. What the program holds in memory is refreshed after the update has succeeded.
 */
#include "keys/key_derivation.h"

#include "keys/answer_key_string.h"
#include "keys/key_row.h"
#include "text/turkish.h"
#include "text/system_reason.h"

namespace keys {

std::array<std::string, 5> DeriveBookletKeys(const std::string& keyOfA, const BookletLayout& layout) {
  std::array<std::string, 5> keys;
  keys[0] = keyOfA;
  for (int b = 2; b <= kBooklets; ++b) {
    std::string key;
    for (int i = 1; i <= kCourseSlots; ++i) {
      BlockPlace place = layout.Place(b, i);
      // An empty position adds no blanks, so the next block follows directly on the previous one.
      if (place.course == 0 || place.count == 0) continue;
      // BlockStart counts from 1 and the slice from 0: a course of 20 questions starting at
      // question 41 of A is cut from offset 40 and gives questions 41 to 60.
      int start = layout.BlockStart(1, place.course);
      key += CharacterSlice(keyOfA, static_cast<std::size_t>(start - 1), static_cast<std::size_t>(place.count));
    }
    // Filling does not shorten a longer key, which is what lets FirstOverlongKey detect it
    // afterwards.
    keys[static_cast<std::size_t>(b - 1)] = FillToCharacters(key, kFacultyKeyLength);
  }
  return keys;
}

std::optional<int> FirstOverlongKey(const std::array<std::string, 5>& keys) {
  for (int b = 2; b <= kBooklets; ++b)
    if (text::CharacterCount(keys[static_cast<std::size_t>(b - 1)]) > kFacultyKeyLength) return b;
  return std::nullopt;
}

std::string OverlongKeyMessage(int booklet) {
  return std::string(kBookletLetters[static_cast<std::size_t>(booklet - 1)]) +
         " kitapçığının cevap anahtarı 250 soruyu aşıyor; kitapçık sıralarını kontrol edin. Cevap anahtarları "
         "kaydedilmedi.";
}

DerivationResult DeriveAndStoreKeys(app::AppState& state, const std::vector<std::string>& rowsOfA) {
  DerivationResult result;
  const std::string& examNo = state.context.currentExamNo;
  try {
    CourseCountsResult counts = ReadCourseQuestionCounts(state.recordsets.sabitRs, examNo);
    if (counts.outcome != ConstantsOutcome::Found) {
      result.outcome = DerivationOutcome::ConstantsMissing;
      result.message = counts.Message();
      return result;
    }
    BookletLayout layout = LoadBookletLayout(state.sinavDb, examNo, counts.counts);
    std::array<std::string, 5> keys = DeriveBookletKeys(JoinKeyRows(rowsOfA), layout);
    if (std::optional<int> overlong = FirstOverlongKey(keys)) {
      result.outcome = DerivationOutcome::Overlong;
      result.message = OverlongKeyMessage(*overlong);
      return result;
    }
    // The result still holds its default outcome NoKeyRow here, with an empty message.
    if (!FindKeyRow(state, app::Mode::Faculty)) return result;
    data::Recordset& row = KeyRecordset(state, app::Mode::Faculty);
    row.Edit();
    try {
      for (int b = 1; b <= kBooklets; ++b) row.SetField(kKeyFields[static_cast<std::size_t>(b - 1)], data::Value(keys[static_cast<std::size_t>(b - 1)]));
      row.Update();
    } catch (...) {
      row.CancelUpdate();
      throw;
    }
    result.outcome = DerivationOutcome::Stored;
    for (int b = 1; b <= kBooklets; ++b) RefreshHeldKey(state, app::Mode::Faculty, b, keys[static_cast<std::size_t>(b - 1)]);
  } catch (const std::exception& e) {
    // A failure while refreshing the held keys comes after the update, so the outcome stays Stored
    // and the message alone carries the reason.
    if (result.outcome != DerivationOutcome::Stored) result.outcome = DerivationOutcome::Failed;
    result.message = text::ExceptionReason(e);
  }
  return result;
}

}  // namespace keys
