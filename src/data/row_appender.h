#pragma once
// Rows added to one table through one prepared statement, for a step that stores many rows and
// reads none of them back meanwhile (a reader file loaded, a run's results stored). Each value is
// checked as a recordset's SetField checks it: a value the field refuses throws at the assignment
// and leaves that field as it was (empty in a new row). The recordsets of the table on the same
// handle read their rows anew at their next call after a row is stored.
//
// Cost: one insert per row, the assigned values kept until it (a number as a number, a moved text
// without a copy), a Null or a number bound only when it differs from the row before's; no order
// of rows is held.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "data/value.h"

namespace data {

class Connection;
struct TableInfo;

class RowAppender {
 public:
  RowAppender();  // not open
  ~RowAppender();
  RowAppender(RowAppender&&) noexcept;
  RowAppender& operator=(RowAppender&&) noexcept;

  int FieldPosition(std::string_view name) const;  // throws when the table has no such field
  void SetField(int position, const Value& value);
  void SetField(int position, Value&& value);  // a text kept without a copy
  void SetField(std::string_view name, const Value& value);
  // The same as SetField(position, Value(number)), without building a value for a Single field.
  void SetNumber(int position, double number);
  // SetNumber of numbers[i] into positions[i] for every i, the row's fields checked once: a number
  // its field refuses leaves that field as it was and the others are still set; the first refusal
  // is thrown after them.
  void SetNumbers(std::span<const int> positions, std::span<const double> numbers);
  // Inserts the row assigned so far (unassigned fields Null) and starts an empty one; the new
  // row's bookmark.
  std::int64_t Store();

 private:
  friend class Database;
  struct State;
  RowAppender(std::shared_ptr<Connection> connection, std::shared_ptr<TableInfo> table);
  State& Open() const;
  std::unique_ptr<State> state_;
};

}  // namespace data
