#pragma once
// Texts handled as characters (code points), not bytes: key and answer positions, the mark string.
#include <string>
#include <string_view>

namespace evaluation {

// UTF-8 to code points; a malformed byte stands for itself.
std::u32string DecodeUtf8(std::string_view utf8);
// The same into `out`, whose storage is reused.
void DecodeUtf8(std::string_view utf8, std::u32string& out);
std::string EncodeUtf8(std::u32string_view codePoints);

// The lower-case form of one character by the Turkish rules ("I" gives "ı"); a character without
// a lower-case form stays as it is.
char32_t TurkishLowerChar(char32_t c);

// The character at `position` (from 1), a blank outside the text: a key or answers shorter than
// the positions scored read as blanks past their end.
inline char32_t CharacterAt(std::u32string_view s, int position) {
  return position >= 1 && static_cast<size_t>(position) <= s.size() ? s[static_cast<size_t>(position - 1)] : U' ';
}

// The first `count` characters of UTF-8 text.
std::string LeftCharacters(std::string_view utf8, size_t count);

}  // namespace evaluation
