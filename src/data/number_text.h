#pragma once
// Numbers written into and read from text values, independent of the process locale.
#include <optional>
#include <string>
#include <string_view>

namespace data {

// A decimal number with blanks around it allowed: optional sign, digits with one decimal
// separator (a full stop, or the Turkish comma), optional exponent. nullopt otherwise.
std::optional<double> ParseNumberText(std::string_view s);

// Shortest text that reads back as the same double, with a full stop and no exponent.
std::string FormatNumberText(double value);

}  // namespace data
