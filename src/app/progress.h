#pragma once
#include <optional>

namespace app {

// The percentage the progress panel shows: floor(100 * (done / total)) in double precision, the
// division first (29 of 100 gives 28). nullopt when the digits must stay as they are: total 0
// (or not a number) and results of 100 or more.
std::optional<int> ProgressPercent(double done, double total);

}  // namespace app
