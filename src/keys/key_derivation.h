#pragma once
// The keys of booklets B to E derived from the key of booklet A by moving whole course blocks as
// the exam's booklet layout places them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "keys/booklet_layout.h"

namespace keys {

// The five keys: [0] the key of "A" as given; "B" to "E" block by block, position 1 to 30, each
// block the characters of "A" from BlockStart("A", course) on (only what lies within "A"'s
// characters), each filled with blanks to 250. A course at two positions contributes twice, so
// a derived key may be longer than 250.
std::array<std::string, 5> DeriveBookletKeys(const std::string& keyOfA, const BookletLayout& layout);

// The first booklet (2..5) whose key is longer than 250 characters; nullopt when none is.
std::optional<int> FirstOverlongKey(const std::array<std::string, 5>& keys);

// "C kitapçığının cevap anahtarı 250 soruyu aşıyor; kitapçık sıralarını kontrol edin. Cevap
// anahtarları kaydedilmedi." for booklet 3.
std::string OverlongKeyMessage(int booklet);

enum class DerivationOutcome {
  Stored,            // all five keys in the exam's Cevap row, answerKeys and gecicicevap refreshed
  ConstantsMissing,  // `message` is the missing-constants text; nothing stored
  Overlong,          // `message` names the booklet; nothing stored
  NoKeyRow,          // the exam has no Cevap row: nothing stored, nothing to say
  Failed,            // `message` is the layer's; nothing stored
};

struct DerivationResult {
  DerivationOutcome outcome = DerivationOutcome::NoKeyRow;
  std::string message;
};

// Command16 of the faculty key editor: the rows (top to bottom) taken as the key of booklet A,
// the counts from sabitRs, the layout through sinavDb, all five keys in one update of the exam's
// Cevap row, then what is held of them.
DerivationResult DeriveAndStoreKeys(app::AppState& state, const std::vector<std::string>& rowsOfA);

}  // namespace keys
