/*
 * Folds names to lower-case ASCII for lookup and comparison, refuses unusable ones with DbError,
 * and quotes the rest for SQL.
 */
#include "data/names.h"

#include "data/db_error.h"
#include "text/turkish.h"

namespace data {

std::string FoldName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

bool NamesEqual(std::string_view a, std::string_view b) { return FoldName(a) == FoldName(b); }

void CheckName(std::string_view name, std::string_view what) {
  const std::string shown = "'" + std::string(name) + "'";
  if (name.empty()) throw DbError("Boş bir " + std::string(what) + " adı verilemez");
  if (text::CharacterCount(name) > 64)
    throw DbError(shown + " " + std::string(what) + " adı 64 karakterden uzun");
  if (name.front() == ' ') throw DbError(shown + " " + std::string(what) + " adı boşlukla başlayamaz");
  // Bytes are read as unsigned: where char is signed, a non-ASCII letter's bytes would be negative
  // and fail the 0x20 test.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == '.' || c == '!' || c == '`' || c == '[' || c == ']' || c == '"')
      throw DbError(shown + " " + std::string(what) + " adında kullanılamayan bir karakter var");
  }
  // The layer's own catalog tables and SQLite's tables begin with these.
  const std::string folded = FoldName(name);
  // Tested on the folded form, so "SQLite_x" is refused too. The empty check above keeps front()
  // defined.
  if (folded.front() == '_' || folded.rfind("sqlite_", 0) == 0)
    throw DbError(shown + " " + std::string(what) + " adı kullanılamaz");
}

std::string QuoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    // An inner quote is written twice: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

}  // namespace data
