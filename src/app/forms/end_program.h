#pragma once
// "The program ends at once": no further events of any window, nothing closed or written. Every
// way to end the program goes through one such function; tests put their own in its place.
#include <functional>

namespace forms {

using EndProgram = std::function<void()>;

// Leaves the process immediately.
EndProgram ImmediateExit();

}  // namespace forms
