#pragma once
#include <string>

#include "app/app_state.h"

namespace app {

// " Sınav no girilmedi" when the mode has no current exam, else " Sınav no: " and the number as
// stored (the faculty number padded to 4 characters).
std::string WindowCaption(const AppState& state, Mode mode);

}  // namespace app
