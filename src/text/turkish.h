#pragma once
// Turkish case mapping and order. Order and equality follow the ICU collator "tr" at secondary
// strength (case-insensitive: "ali" equals "ALİ"; "ç" after "c"; "ı" before "i"), with trailing
// blanks ignored, so "12  " and "12" are the same key. All strings are UTF-8.
#include <string>
#include <string_view>

namespace text {

// <0, 0, >0. Trailing blanks (U+0020) of both sides are ignored.
int TurkishCompare(std::string_view a, std::string_view b);
inline bool TurkishEquals(std::string_view a, std::string_view b) { return TurkishCompare(a, b) == 0; }

// True when the text begins with the prefix under the same comparison (the "Like 'x*'" match).
// Wildcard characters in the prefix are ordinary characters.
bool TurkishStartsWith(std::string_view textValue, std::string_view prefix);

// A byte string whose memcmp order is the TurkishCompare order (trailing blanks removed first).
std::string TurkishSortKey(std::string_view s);

// Turkish case mapping: i <-> İ, ı <-> I, the rest by Unicode.
std::string TurkishUpper(std::string_view s);
std::string TurkishLower(std::string_view s);

// Blanks (U+0020 only) removed at the end / at both ends.
std::string_view TrimRight(std::string_view s);
std::string_view Trim(std::string_view s);

// How many bytes of `s` from its start are ASCII (all of them for an ASCII text: a sheet's answers
// nearly always are), looked at eight bytes at a time.
size_t AsciiPrefixLength(std::string_view s);
inline bool IsAscii(std::string_view s) { return AsciiPrefixLength(s) == s.size(); }

// Number of characters (code points) of UTF-8 text.
size_t CharacterCount(std::string_view utf8);

}  // namespace text
