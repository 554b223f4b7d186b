#pragma once
#include <array>
#include <string_view>

namespace app {

// Entry k lists the answer letters that count as right under the key letter with code 65 + k.
inline constexpr std::array<std::string_view, 15> kAcceptedAnswers = {
    "A", "B", "C", "D", "E", "ABF", "ACG", "ADH", "AEI", "BCJ", "BD", "BE", "CD", "CE", "DE"};

}  // namespace app
