#include "data/row_appender.h"

#include <algorithm>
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

int RowAppender::FieldCount() const { return static_cast<int>(Open().kinds.size()); }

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
    for (size_t i = 0; i < s.kinds.size(); ++i) {
      const int parameter = static_cast<int>(i + 1);
      switch (s.kinds[i]) {
        case State::Kind::Null: insert.BindNull(parameter); break;
        case State::Kind::Number: insert.BindDouble(parameter, s.numbers[i]); break;
        case State::Kind::Other: insert.Bind(parameter, s.others[i], false); break;
      }
    }
    insert.Step();
  } catch (...) {
    insert.Reset();
    throw;
  }
  // Every parameter is bound again for the next row.
  insert.Rewind();
  const std::int64_t rowid = sqlite3_last_insert_rowid(s.connection->Db());
  s.connection->NoteWrite(s.table->id);
  std::fill(s.kinds.begin(), s.kinds.end(), State::Kind::Null);
  return rowid;
}

}  // namespace data
