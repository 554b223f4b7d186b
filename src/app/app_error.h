#pragma once
#include <stdexcept>
#include <string>

namespace app {

// The error of the application logic; its message is Turkish and ready to be shown as it is.
class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace app
