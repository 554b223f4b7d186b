#include "app/full_name.h"

#include "text/turkish.h"

namespace app {

std::string SplitFullName(std::string& fullName, int part) {
  fullName = std::string(text::Trim(fullName));
  std::size_t split = fullName.find(' ');
  if (split == std::string::npos) return part == 1 ? fullName : std::string();
  // The split blank is the last of the first three blanks.
  for (int further = 0; further < 2; ++further) {
    std::size_t next = fullName.find(' ', split + 1);
    if (next == std::string::npos) break;
    split = next;
  }
  if (part == 1) return fullName.substr(0, split);
  if (part == 2) return fullName.substr(split + 1);
  return std::string();
}

}  // namespace app
