#pragma once
#include <stdexcept>
#include <string>

namespace data {

// The one error type of the data layer. Messages are Turkish and name the table, field or file.
class DbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace data
