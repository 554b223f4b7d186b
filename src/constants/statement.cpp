/*
 * Turns three kinds of exception into a false result; an exception of another kind still reaches
 * the caller.
 */
#include "constants/statement.h"

#include "data/db_error.h"
#include "text/cp1254.h"

namespace constants {

bool Statement(const std::function<void()>& statement) {
  try {
    statement();
    return true;
  } catch (const data::DbError&) {
  } catch (const text::TextError&) {
  } catch (const std::out_of_range&) {
  }
  return false;
}

}  // namespace constants
