#pragma once
// Dates as the database keeps them: days since 30.12.1899, the fraction the time of day.
#include <optional>
#include <string>
#include <string_view>

namespace data {

double DateSerial(int year, int month, int day);
// "dd.MM.yyyy" of the serial's day.
std::string FormatDateSerial(double serial);
// A date typed as "d.M.yyyy" (also with "/" or "-"), or "yyyy-MM-dd", optionally followed by a
// time "H:mm" or "H:mm:ss"; nullopt when it is not a valid date.
std::optional<double> ParseDateText(std::string_view s);

}  // namespace data
