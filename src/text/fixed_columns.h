#pragma once
// Fixed-column fields of single-byte lines: cut the raw line first, decode each field after.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Bytes [start, start + length) of a raw line (0-based); shorter or empty when the line ends first.
std::string_view SliceColumns(std::string_view rawLine, std::size_t start, std::size_t length);

// The raw field padded with blanks on the right (or cut) to exactly `width` bytes.
std::string FitColumns(std::string_view rawField, std::size_t width);

}  // namespace text
