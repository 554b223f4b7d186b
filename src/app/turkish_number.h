#pragma once
#include <string>

namespace app {

// A number typed with a comma as decimal point and full stops between thousands: the first comma
// becomes the decimal point, every full stop is dropped (the caller's text receives the changed
// text), then the leading number is read ("1,5" 1.5; "1.23,5" 123.5; "1.5" 15; "" 0).
double ParseTurkishNumber(std::string& text);

}  // namespace app
