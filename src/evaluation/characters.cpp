/*
 * Converts between UTF-8 and code points and lowers single characters by the Turkish rules.
 * Lowering goes through the text library's string function, so a character is encoded, lowered and
 * decoded again; the first 256 results are kept in a table. Decoding never fails, as a malformed
 * byte becomes a code point of its own.
 */
#include "evaluation/characters.h"

#include <array>

#include "text/cp1254.h"
#include "text/turkish.h"

namespace evaluation {
namespace {

// The length of the UTF-8 sequence that starts with `lead`, 1 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF8 ? 4 : 1;
}

// Lower case of the first 256 code points, worked out once.
const std::array<char32_t, 256>& LowerTable() {
  // Built on the first call; C++ makes other threads wait until it is ready.
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t{};
    for (char32_t c = 0; c < 256; ++c) {
      std::string one;
      text::AppendUtf8(one, c);
      const std::u32string lower = DecodeUtf8(text::TurkishLower(one));
      // A lower-case form of several code points cannot stand for one character, so the character
      // itself is kept.
      t[c] = lower.size() == 1 ? lower[0] : c;
    }
    return t;
  }();
  return table;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  DecodeUtf8(s, out);
  return out;
}

void DecodeUtf8(std::string_view s, std::u32string& out) {
  // The plain ASCII front (most often the whole text) is widened in one go.
  const size_t front = text::AsciiPrefixLength(s);
  // Enough for any input, since each code point takes at least one byte.
  out.reserve(s.size());
  out.assign(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(front));
  for (size_t i = front; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    const size_t length = SequenceLength(lead);
    bool valid = length > 1 && i + length <= s.size();
    // Keeps the lead byte's payload bits; each following byte adds six. For "ş", C5 9F, that is 5
    // * 64 + 31 = 351, or U+015F.
    char32_t c = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(lead);
      // Moves on by one byte only, so a sound character right after a broken lead is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(c);
    i += length;
  }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints) {
    if (c < 0x80) out.push_back(static_cast<char>(c));
    else text::AppendUtf8(out, c);
  }
  return out;
}

char32_t TurkishLowerChar(char32_t c) {
  if (c < 256) return LowerTable()[c];
  std::string one;
  text::AppendUtf8(one, c);
  const std::u32string lower = DecodeUtf8(text::TurkishLower(one));
  return lower.size() == 1 ? lower[0] : c;
}

std::string LeftCharacters(std::string_view utf8, size_t count) {
  size_t i = 0;
  // Steps by lead bytes alone: two characters of "aşk" take 1 + 2 = 3 bytes. A sequence cut off at
  // the end can push i past the text, hence the min below.
  for (size_t n = 0; n < count && i < utf8.size(); ++n) i += SequenceLength(static_cast<unsigned char>(utf8[i]));
  return std::string(utf8.substr(0, std::min(i, utf8.size())));
}

}  // namespace evaluation
