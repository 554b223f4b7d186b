#pragma once
#include <stdexcept>
#include <string>

namespace data {

// The one error type of the data layer. Messages are Turkish and name the table, field or file.
class DbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // A failure because another program holds the file (its lock outlasted the busy wait): waiting
  // again at every following step would only hang the caller.
  static DbError Busy(const std::string& message) {
    DbError e(message);
    e.busy_ = true;
    return e;
  }
  bool IsBusy() const { return busy_; }

 private:
  bool busy_ = false;
};

}  // namespace data
