/*
 * Cuts UTF-8 into views of the caller's bytes, so the text must outlive the result.
 */
#include "text/characters.h"

namespace text {

namespace {

// Reads the length from the lead bits: 0xC4 gives 2, a stray continuation byte 1.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::vector<std::string_view> SplitCharacters(std::string_view utf8) {
  std::vector<std::string_view> characters;
  characters.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    size_t length = SequenceLength(static_cast<unsigned char>(utf8[i]));
    // A sequence the text cuts short falls back to single bytes.
    if (i + length > utf8.size()) length = 1;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
        length = 1;
        break;
      }
    }
    characters.push_back(utf8.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace text
