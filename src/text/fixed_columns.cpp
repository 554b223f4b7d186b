/*
 * Cuts and pads raw lines by byte position, without decoding them.
 */
#include "text/fixed_columns.h"

namespace text {

std::string_view SliceColumns(std::string_view rawLine, std::size_t start, std::size_t length) {
  // substr throws for a start past the end.
  if (start >= rawLine.size()) return {};
  return rawLine.substr(start, length);
}

std::string FitColumns(std::string_view rawField, std::size_t width) {
  std::string out(rawField.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace text
