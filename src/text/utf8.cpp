/*
 * Checks or repairs UTF-8 under a character limit. Both public functions step through the bytes
 * with CharacterLength; where it returns 0, IsValidUtf8 gives up, while ToValidUtf8 writes U+FFFD
 * and goes on.
 */
#include "text/utf8.h"

namespace text {

namespace {

// The length of the well-formed character starting at `at`, or 0 when its first byte does not
// start one.
size_t CharacterLength(std::string_view s, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(at);
  if (b0 < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) length = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;        // overlong
    else if (b0 == 0xED) high = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    else if (b0 == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // A character cut off by the end of the text counts as malformed, and the reads below stay
  // within bounds.
  if (at + length > s.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes, size_t maxCharacters) {
  size_t characters = 0;
  for (size_t at = 0; at < bytes.size(); ++characters) {
    // Tested only while bytes remain, so a text of exactly maxCharacters characters passes.
    if (characters >= maxCharacters) return false;
    const size_t length = CharacterLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string ToValidUtf8(std::string_view bytes, size_t maxCharacters) {
  std::string out;
  out.reserve(bytes.size());
  size_t characters = 0;
  for (size_t at = 0; at < bytes.size() && characters < maxCharacters; ++characters) {
    const size_t length = CharacterLength(bytes, at);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Skips one byte only, so that a good character after a bad byte survives: C5 41 gives
      // U+FFFD and "A".
      ++at;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
  }
  return out;
}

}  // namespace text
