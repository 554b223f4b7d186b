#include "app/forms/end_program.h"

#include <cstdlib>

namespace forms {

EndProgram ImmediateExit() {
  return [] { std::_Exit(0); };
}

}  // namespace forms
