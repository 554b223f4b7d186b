#include "app/forms/end_program.h"

#include <cstdlib>

#include "data/database.h"

namespace forms {

EndProgram ImmediateExit() {
  return [] {
    // No window hears of it, but each database file is left holding all that was committed to
    // it, without its log beside it: a copy of the .mdb file alone is complete.
    data::Database::CloseAllForExit();
    std::_Exit(0);
  };
}

}  // namespace forms
