#pragma once
// Windows-1254 (Turkish) code page: exact in both directions for all 256 byte values.
// The seven bytes the code page leaves undefined (0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E) map to
// the C1 control characters of the same value, so a file read and written back is byte-identical.
#include <stdexcept>
#include <string>
#include <string_view>

namespace text {

// Raised when text cannot be encoded (a character outside the code page, or invalid UTF-8).
class TextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Single-byte Windows-1254 text to UTF-8. Never fails.
std::string DecodeCp1254(std::string_view bytes);

// UTF-8 to Windows-1254. Throws TextError naming the first character that has no code.
std::string EncodeCp1254(std::string_view utf8);

// As EncodeCp1254, but reports failure instead of throwing.
bool TryEncodeCp1254(std::string_view utf8, std::string& out);

// The Windows-1254 code of one Unicode code point, or -1 when it has none.
int Cp1254CodeOf(char32_t codePoint);

// The Unicode code point of a Windows-1254 byte.
char32_t Cp1254CodePoint(unsigned char byte);

// Appends one code point (up to U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace text
