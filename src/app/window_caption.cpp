/*
 * Builds the caption; a number made of blanks still counts as given.
 */
#include "app/window_caption.h"

namespace app {

std::string WindowCaption(const AppState& state, Mode mode) {
  const std::string& number = CurrentExamNumber(state.context, mode);
  if (number.empty()) return " Sınav no girilmedi";
  return " Sınav no: " + number;
}

}  // namespace app
