#pragma once
// The editor's load runs each statement on its own: one that fails (a missing field, an
// unreadable value, a table that cannot be opened) is skipped without a message. This is the one
// place where those failures are caught.
#include <functional>

namespace constants {

// Runs the statement; false when it failed and was skipped.
bool Statement(const std::function<void()>& statement);

}  // namespace constants
