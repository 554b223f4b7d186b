/*
 * Gives SQLite Turkish ordering and prefix matching through callbacks registered on a handle.
 * Collate passes both keys to CollateTurkish, which compares plain ASCII keys bytewise and leaves
 * the rest to text::TurkishCompare. Indexes using "tr" are stored in this order, so changing the
 * result for any pair means rebuilding them.
 */
#include "data/turkish_collation.h"

#include "data/statement.h"
#include "text/turkish.h"

namespace data {
namespace {

// Digits, blanks and the ASCII letters whose Turkish order is their Latin order (I and i are not:
// I is the capital of ı, which sorts between h and i).
bool IsPlainAscii(std::string_view s) {
  // Unsigned bytes keep the parts of multibyte UTF-8 letters at 0x80 or above, so they fail every
  // range here.
  for (unsigned char c : s) {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!(digit || c == ' ' || (letter && c != 'i' && c != 'I'))) return false;
  }
  return true;
}

int Collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
  return CollateTurkish(std::string_view(static_cast<const char*>(a), static_cast<size_t>(lengthA)),
                        std::string_view(static_cast<const char*>(b), static_cast<size_t>(lengthB)));
}

void StartsWith(sqlite3_context* context, int, sqlite3_value** args) {
  if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
    // A Null argument yields 0 rather than Null, so a negated match is true for it.
    sqlite3_result_int(context, 0);
    return;
  }
  const auto* textValue = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  const auto textLength = static_cast<size_t>(sqlite3_value_bytes(args[0]));
  const auto* prefix = reinterpret_cast<const char*>(sqlite3_value_text(args[1]));
  const auto prefixLength = static_cast<size_t>(sqlite3_value_bytes(args[1]));
  const bool match = text::TurkishStartsWith(std::string_view(textValue, textLength),
                                             std::string_view(prefix, prefixLength));
  sqlite3_result_int(context, match ? 1 : 0);
}

}  // namespace

int CollateTurkish(std::string_view a, std::string_view b) {
  a = text::TrimRight(a);
  b = text::TrimRight(b);
  // One key outside the plain set sends both to the full comparison.
  if (!IsPlainAscii(a) || !IsPlainAscii(b)) return text::TurkishCompare(a, b);
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    // Digits compare as characters, not as numbers: "10" sorts before "9" because '1' is below
    // '9'.
    if (x != y) return x < y ? -1 : 1;
  }
  // With equal beginnings the shorter key comes first, "12" before "123".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void RegisterTurkishFunctions(sqlite3* db) {
  int rc = sqlite3_create_collation_v2(db, "tr", SQLITE_UTF8, nullptr, Collate, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function_v2(db, "tr_startswith", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, StartsWith,
                                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) ThrowSqliteError(db, rc);
}

}  // namespace data
