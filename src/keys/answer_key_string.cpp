/*
 * Cuts and joins answer-key text by characters, so that a question's place does not depend on how
 * many bytes the characters before it take. JoinKeyRows makes one key of the typed rows,
 * SplitKeyRows cuts a stored key back into rows, and ScoringKey gives the blank-filled form.
 * CharacterSlice and FillToCharacters do the counting for them.
 */
#include "keys/answer_key_string.h"

#include "text/turkish.h"

namespace keys {
namespace {

// Byte offset of character `index` of UTF-8 text (the size when it has fewer characters).
std::size_t ByteOffsetOfCharacter(std::string_view s, std::size_t index) {
  std::size_t offset = 0;
  for (std::size_t seen = 0; offset < s.size() && seen < index; ++seen) {
    ++offset;
    while (offset < s.size() && (static_cast<unsigned char>(s[offset]) & 0xC0) == 0x80) ++offset;
  }
  return offset;
}

}  // namespace

std::size_t KeyLength(app::Mode mode) { return mode == app::Mode::Faculty ? kFacultyKeyLength : kVocationalKeyLength; }

int KeyRowCount(app::Mode mode) { return static_cast<int>(KeyLength(mode) / kKeyRowLength); }

int BookletNumber(std::string_view letter) {
  // The whole text is compared, so "a", "A " and "AB" all give 0.
  for (std::size_t b = 0; b < kBookletLetters.size(); ++b)
    if (letter == kBookletLetters[b]) return static_cast<int>(b) + 1;
  return 0;
}

std::string FillToCharacters(std::string_view s, std::size_t length) {
  std::string filled(s);
  std::size_t count = text::CharacterCount(s);
  if (count < length) filled.append(length - count, ' ');
  return filled;
}

std::string CharacterSlice(std::string_view s, std::size_t start, std::size_t count) {
  std::size_t from = ByteOffsetOfCharacter(s, start);
  std::string_view rest = s.substr(from);
  // The second offset is counted from the start of the slice, which makes it the slice's length in
  // bytes.
  return std::string(rest.substr(0, ByteOffsetOfCharacter(rest, count)));
}

std::string JoinKeyRows(const std::vector<std::string>& rows) {
  std::string key;
  for (const std::string& row : rows) key += FillToCharacters(CharacterSlice(row, 0, kKeyRowLength), kKeyRowLength);
  return key;
}

std::vector<std::string> SplitKeyRows(const data::Value& stored, int rowCount) {
  std::vector<std::string> rows(static_cast<std::size_t>(rowCount));
  if (stored.IsEmpty()) return rows;
  std::string key = stored.AsText();
  // Here k counts from 0: a key of 60 characters gives 50 in row 0, 10 in row 1 and empty rows
  // after that.
  for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = CharacterSlice(key, k * kKeyRowLength, kKeyRowLength);
  return rows;
}

std::string ScoringKey(const data::Value& stored, std::size_t keyLength) {
  if (stored.IsEmpty()) return std::string(keyLength, ' ');
  return FillToCharacters(stored.AsText(), keyLength);
}

}  // namespace keys
