#pragma once
// "Sına&v Sil": one exam of the mode with everything that carries its number.
#include <string>
#include <string_view>

#include "app/app_state.h"

namespace app {

enum class DeletionOutcome {
  Empty,          // nothing typed (or the box cancelled): nothing happens
  RefusedCurrent, // the mode's current exam: kRefusedCurrentMessage
  InvalidNumber,  // not 1 to 4 digits and letters: `message`
  Deleted,
  NothingFound,   // no such exam: nothing deleted
  Failed,         // a table failure: `message`; nothing was deleted
};

struct DeletionResult {
  DeletionOutcome outcome = DeletionOutcome::Empty;
  std::string message;  // Turkish, for RefusedCurrent, InvalidNumber and Failed
};

// "Şu an aktif olan dosyayı silmeye çalıştınız." CR "Sınav No Değiştirdikten sonra deneyiniz."
extern const std::string kRefusedCurrentMessage;

// Faculty (a sabit row must exist): drops oss+n and poss+n, deletes the rows of n in sabit, Cevap,
// sabit2, sabit3, Sorular of sinav.mdb and PuanTablo of dbs.mdb. Vocational: deletes the rows of n
// in sabit and Cevap of dbs.mdb and drops its oss+n (also without a sabit row). The typed number
// is trimmed and compared with the current one without regard to case and trailing blanks. All
// in transactions: a failure deletes nothing.
DeletionResult DeleteExam(AppState& state, Mode mode, std::string_view typedText);

}  // namespace app
