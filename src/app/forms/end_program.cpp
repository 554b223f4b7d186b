#include "app/forms/end_program.h"

#include <cstdlib>

#include "data/database.h"

namespace forms {

EndProgram ImmediateExit() {
  return [] {
    // Nothing is closed, but each database file is left holding all that was committed to it,
    // so a copy of the .mdb file alone is complete.
    data::Database::CheckpointAll();
    std::_Exit(0);
  };
}

}  // namespace forms
