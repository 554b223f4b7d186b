#pragma once
// Text that must be valid UTF-8 on the way out (workbook files), whatever a database handed in.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The text with every byte that does not start or continue a well-formed UTF-8 character
// (overlong forms and surrogates included) replaced by U+FFFD, and cut after `maxCharacters`
// characters.
std::string ToValidUtf8(std::string_view bytes, size_t maxCharacters = std::string_view::npos);

// True when ToValidUtf8 would return the text unchanged.
bool IsValidUtf8(std::string_view bytes, size_t maxCharacters = std::string_view::npos);

}  // namespace text
