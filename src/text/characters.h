#pragma once
// UTF-8 text cut into its characters (code points), for cells of one character each.
#include <string_view>
#include <vector>

namespace text {

// The characters of UTF-8 text in order, each as its bytes; a malformed byte counts as one character.
std::vector<std::string_view> SplitCharacters(std::string_view utf8);

}  // namespace text
