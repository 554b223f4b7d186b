#include "app/turkish_number.h"

#include <algorithm>

#include "text/numbers.h"

namespace app {

double ParseTurkishNumber(std::string& text) {
  // The first comma is the decimal point and full stops only group thousands; the comma is held
  // as a semicolon while the full stops go, so a typed semicolon also serves as the point.
  if (std::size_t comma = text.find(','); comma != std::string::npos) text[comma] = ';';
  text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
  if (std::size_t semicolon = text.find(';'); semicolon != std::string::npos) text[semicolon] = '.';
  return text::ReadLeadingNumber(text);
}

}  // namespace app
