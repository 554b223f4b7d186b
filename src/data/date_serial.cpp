/*
 * Converts between calendar dates, day serials and typed text. DaysFromCivil and CivilFromDays are
 * inverse integer conversions on days from 1.1.1970, and kSerialEpoch shifts that count to the
 * zero day of the serials. ParseDateText splits the text, reads its numbers and has ValidDay judge
 * them before DateSerial turns them into days, because DateSerial checks no range itself.
 */
#include "data/date_serial.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "text/turkish.h"

namespace data {
namespace {

// Days from 1.1.1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // The year is counted from March, so a leap day falls at its very end and the month formula
  // needs no leap case; January and February belong to the year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  // Division truncates towards zero, so a negative count is lowered first to make the era round
  // down and keep doe within 0 to 146096.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

const long long kSerialEpoch = DaysFromCivil(1899, 12, 30);

// Four characters cannot overflow an int. from_chars accepts a leading minus, so callers must
// still refuse negative numbers.
bool ReadInt(std::string_view s, int& out) {
  if (s.empty() || s.size() > 4) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Empty parts are kept: "1..2020" gives three parts, and ReadInt then refuses the middle one.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == separator) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The month is checked before it indexes kDays. A two-digit year, as in "1.1.24", is refused.
bool ValidDay(int year, int month, int day) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

double DateSerial(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                             kSerialEpoch);
}

std::string FormatDateSerial(double serial) {
  int year = 0, month = 0, day = 0;
  // Truncation matches the way ParseDateText stores times before the epoch: -1.25 gives day -1,
  // 29.12.1899, where rounding down would give the 28th.
  CivilFromDays(static_cast<long long>(std::trunc(serial)) + kSerialEpoch, year, month, day);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", day, month, year);
  return buffer;
}

std::optional<double> ParseDateText(std::string_view s) {
  s = text::Trim(s);
  std::string_view datePart = s, timePart;
  if (size_t blank = s.find(' '); blank != std::string_view::npos) {
    datePart = s.substr(0, blank);
    timePart = text::Trim(s.substr(blank + 1));
  }
  int year = 0, month = 0, day = 0;
  bool read = false;
  for (char separator : {'.', '/', '-'}) {
    auto parts = Split(datePart, separator);
    if (parts.size() != 3) continue;
    // Only "-" with a four-character first part puts the year first; "2024/01/05" is read as day
    // 2024 and fails in ValidDay.
    if (separator == '-' && parts[0].size() == 4)  // yyyy-MM-dd
      read = ReadInt(parts[0], year) && ReadInt(parts[1], month) && ReadInt(parts[2], day);
    else
      read = ReadInt(parts[0], day) && ReadInt(parts[1], month) && ReadInt(parts[2], year);
    break;
  }
  if (!read || !ValidDay(year, month, day)) return std::nullopt;
  double serial = DateSerial(year, month, day);
  if (!timePart.empty()) {
    auto parts = Split(timePart, ':');
    int hour = 0, minute = 0, second = 0;
    if (parts.size() < 2 || parts.size() > 3 || !ReadInt(parts[0], hour) || !ReadInt(parts[1], minute) ||
        (parts.size() == 3 && !ReadInt(parts[2], second)) || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0)
      return std::nullopt;
    // 06:00 gives 0.25, so 29.12.1899 06:00 becomes -1.25.
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before 30.12.1899 the fraction counts away from zero, as the original engine keeps it.
    serial += serial < 0 ? -fraction : fraction;
  }
  return serial;
}

}  // namespace data
