#include "data/sort_key.h"

#include <bit>
#include <cstdint>

#include "text/turkish.h"

namespace data {

void AppendSortKey(std::string& key, const Value& value) {
  if (value.IsNull()) {
    key += '\x00';
    return;
  }
  if (value.IsText()) {
    // ICU sort keys hold no zero byte, so the terminator keeps "a" before "ab".
    key += '\x02';
    key += text::TurkishSortKey(std::get<std::string>(value.Variant()));
    key += '\x00';
    return;
  }
  double d = value.AsDouble();
  if (d == 0) d = 0;  // -0 and 0 are one key
  std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
  bits = (bits & 0x8000000000000000ull) ? ~bits : (bits | 0x8000000000000000ull);
  key += '\x01';
  for (int shift = 56; shift >= 0; shift -= 8) key += static_cast<char>((bits >> shift) & 0xFF);
}

}  // namespace data
