#include "app/key_filter.h"

#include <string>

#include "text/cp1254.h"
#include "text/turkish.h"

namespace app {

int UpperCp1254Code(int code) {
  if (code < 0 || code > 255) return code;
  std::string character = text::DecodeCp1254(std::string(1, static_cast<char>(code)));
  std::string upper = text::TurkishUpper(character);
  std::string encoded;
  // A character whose upper-case form is outside the code page (or more than one character,
  // as ß) keeps its code.
  if (!text::TryEncodeCp1254(upper, encoded) || encoded.size() != 1) return code;
  return static_cast<unsigned char>(encoded[0]);
}

}  // namespace app
