/*
 * Turns a lone decimal comma into a stop, then leaves the parsing to text::ParseDecimal.
 */
#include "data/number_text.h"

#include <string>

#include "text/numbers.h"

namespace data {

std::optional<double> ParseNumberText(std::string_view s) {
  const size_t comma = s.find(',');
  if (comma == std::string_view::npos) return text::ParseDecimal(s);
  // "1.234,5" and "1,2,3" give nullopt: no thousands separators.
  if (s.find('.') != std::string_view::npos || s.find(',', comma + 1) != std::string_view::npos)
    return std::nullopt;
  std::string withStop(s);
  withStop[comma] = '.';
  return text::ParseDecimal(withStop);
}

}  // namespace data
