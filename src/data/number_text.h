#pragma once
// Numbers typed into text values, independent of the process locale.
#include <optional>
#include <string_view>

namespace data {

// A decimal number as text::ParseDecimal reads it, the Turkish decimal comma also accepted
// ("3,5"); nullopt otherwise.
std::optional<double> ParseNumberText(std::string_view s);

}  // namespace data
