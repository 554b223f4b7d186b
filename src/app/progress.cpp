#include "app/progress.h"

#include <cmath>

namespace app {

std::optional<int> ProgressPercent(double done, double total) {
  if (total == 0 || std::isnan(total) || std::isnan(done)) return std::nullopt;
  double quotient = done / total;  // division first, as the panel always computed it
  double p = std::floor(100 * quotient);
  if (!(p >= 0 && p < 100)) return std::nullopt;  // the panel never shows 100 or a negative
  return static_cast<int>(p);
}

}  // namespace app
