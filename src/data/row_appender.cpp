#include "data/row_appender.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <stdexcept>
#include <vector>

#include "data/connection.h"
#include "data/db_error.h"
#include "data/field_value.h"
#include "data/names.h"

namespace data {

struct RowAppender::State {
  std::shared_ptr<Connection> connection;
  std::shared_ptr<TableInfo> table;
  std::string tableName;
  std::unique_ptr<Statement> insert;  // its own: no other user resets it between rows
  // The row so far: each field Null, a number, or another value (text, whole number, date).
  enum class Kind : std::uint8_t { Null, Number, Other };
  std::vector<Kind> kinds;
  std::vector<double> numbers;
  std::vector<Value> others;
  std::vector<std::uint8_t> singles;  // by field: 1 for a Single field, whose numbers take the short way
  // What each parameter of `insert` holds from the row before (a reset keeps the bindings): a
  // Null or a number bound again only when it changes. Unknown after a failure or a new statement.
  enum class Bound : std::uint8_t { Unknown, Null, Number };
  std::vector<Bound> bound;
  std::vector<double> boundNumbers;

  // The table's definition changed since: find it again (its fields only ever grow).
  void Refresh() {
    if (!table->retired && insert) return;
    table = connection->Table(tableName);
    std::string columns, marks;
    for (size_t i = 0; i < table->quotedFields.size(); ++i) {
      columns += (i ? ", " : "") + table->quotedFields[i];
      marks += i ? ", ?" : "?";
    }
    insert = std::make_unique<Statement>(connection->Db(),
                                         "INSERT INTO " + table->quotedName + " (" + columns + ") VALUES (" + marks + ")");
    const size_t fields = table->def.fields.size();
    kinds.resize(fields, Kind::Null);
    numbers.resize(fields);
    others.resize(fields);
    singles.resize(fields);
    for (size_t i = 0; i < fields; ++i) singles[i] = table->def.fields[i].type == FieldType::Single;
    bound.assign(fields, Bound::Unknown);
    boundNumbers.resize(fields);
  }

  // Binds field `i` of the row for the next step.
  void BindField(size_t i) {
    const int parameter = static_cast<int>(i + 1);
    switch (kinds[i]) {
      case Kind::Null:
        if (bound[i] == Bound::Null) return;
        bound[i] = Bound::Unknown;  // until the bind has succeeded
        insert->BindNull(parameter);
        bound[i] = Bound::Null;
        return;
      case Kind::Number:
        // The same bits bind the same value (a -0 is not a 0).
        if (bound[i] == Bound::Number && std::bit_cast<std::uint64_t>(boundNumbers[i]) ==
                                             std::bit_cast<std::uint64_t>(numbers[i]))
          return;
        bound[i] = Bound::Unknown;
        insert->BindDouble(parameter, numbers[i]);
        bound[i] = Bound::Number;
        boundNumbers[i] = numbers[i];
        return;
      case Kind::Other:
        bound[i] = Bound::Unknown;  // a text is bound in place: always bound anew
        insert->Bind(parameter, others[i], false);
        return;
    }
  }

  void Keep(size_t index, Value&& stored) {
    if (stored.IsNull()) {
      kinds[index] = Kind::Null;
    } else if (stored.IsDouble()) {
      kinds[index] = Kind::Number;
      numbers[index] = stored.AsDouble();
    } else {
      kinds[index] = Kind::Other;
      others[index] = std::move(stored);
    }
  }

  size_t Checked(int position) const {
    if (position < 0 || static_cast<size_t>(position) >= kinds.size())
      throw DbError("'" + tableName + "' tablosunda " + std::to_string(position) + " numaralı alan yok");
    return static_cast<size_t>(position);
  }
};

RowAppender::RowAppender() = default;
RowAppender::~RowAppender() = default;
RowAppender::RowAppender(RowAppender&&) noexcept = default;
RowAppender& RowAppender::operator=(RowAppender&&) noexcept = default;

RowAppender::RowAppender(std::shared_ptr<Connection> connection, std::shared_ptr<TableInfo> table)
    : state_(std::make_unique<State>()) {
  state_->connection = std::move(connection);
  state_->tableName = table->def.name;
  state_->table = std::move(table);
  state_->Refresh();
}

RowAppender::State& RowAppender::Open() const {
  if (!state_ || !state_->connection->IsOpen()) throw DbError("Veritabanı kapalı");
  state_->Refresh();
  return *state_;
}

int RowAppender::FieldPosition(std::string_view name) const { return Open().table->RequireField(name); }

void RowAppender::SetField(int position, const Value& value) {
  State& s = Open();
  const size_t index = s.Checked(position);
  s.Keep(index, StoredValue(s.table->def.fields[index], value));  // throws: the field keeps its value
}

void RowAppender::SetField(int position, Value&& value) {
  State& s = Open();
  const size_t index = s.Checked(position);
  s.Keep(index, StoredValue(s.table->def.fields[index], std::move(value)));  // as above
}

void RowAppender::SetField(std::string_view name, const Value& value) { SetField(FieldPosition(name), value); }

void RowAppender::SetNumber(int position, double number) {
  State& s = Open();
  const size_t index = s.Checked(position);
  const FieldDef& field = s.table->def.fields[index];
  if (field.type != FieldType::Single) {
    SetField(position, Value(number));
    return;
  }
  s.numbers[index] = StoredSingle(field, number);  // throws: the field keeps its value
  s.kinds[index] = State::Kind::Number;
}

void RowAppender::SetNumbers(std::span<const int> positions, std::span<const double> numbers) {
  if (positions.size() != numbers.size()) throw std::logic_error("one number per position");
  State& s = Open();
  std::exception_ptr refused;
  for (size_t i = 0; i < positions.size(); ++i) {
    const auto index = static_cast<size_t>(positions[i]);
    if (index < s.singles.size() && s.singles[index] && FitsSingle(numbers[i])) {
      s.numbers[index] = AsSingle(numbers[i]);
      s.kinds[index] = State::Kind::Number;
      continue;
    }
    try {
      SetNumber(positions[i], numbers[i]);
    } catch (const DbError&) {
      if (!refused) refused = std::current_exception();
    }
  }
  if (refused) std::rethrow_exception(refused);
}

std::int64_t RowAppender::Store() {
  State& s = Open();
  s.connection->BeforeWrite();
  Statement& insert = *s.insert;
  try {
    for (size_t i = 0; i < s.kinds.size(); ++i) s.BindField(i);
    insert.Step();
  } catch (...) {
    insert.Reset();  // drops the bindings
    std::fill(s.bound.begin(), s.bound.end(), State::Bound::Unknown);
    throw;
  }
  // The bindings stay for the next row (see BindField).
  insert.Rewind();
  const std::int64_t rowid = sqlite3_last_insert_rowid(s.connection->Db());
  s.connection->NoteWrite(s.table->id);
  std::fill(s.kinds.begin(), s.kinds.end(), State::Kind::Null);
  return rowid;
}

}  // namespace data
