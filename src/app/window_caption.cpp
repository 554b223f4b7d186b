#include "app/window_caption.h"

namespace app {

std::string WindowCaption(const AppState& state, Mode mode) {
  const std::string& number =
      mode == Mode::Faculty ? state.context.currentExamNo : state.context.currentVocationalExamNo;
  if (number.empty()) return " Sınav no girilmedi";
  return " Sınav no: " + number;
}

}  // namespace app
