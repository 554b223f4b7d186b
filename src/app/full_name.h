#pragma once
#include <string>

namespace app {

// Trims fullName (the caller's text is changed) and splits it at the last of its first three
// blanks: part 1 the text before, part 2 the text after; any other part "". A one-word name gives
// the whole trimmed name as part 1 and "" as part 2, so it never vanishes from a list.
std::string SplitFullName(std::string& fullName, int part);

}  // namespace app
