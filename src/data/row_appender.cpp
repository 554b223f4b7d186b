#include "data/row_appender.h"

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
  std::vector<Value> values;
  std::vector<bool> assigned;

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
    values.resize(table->def.fields.size());
    assigned.resize(values.size(), false);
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

int RowAppender::FieldCount() const { return static_cast<int>(Open().values.size()); }

int RowAppender::FieldPosition(std::string_view name) const { return Open().table->RequireField(name); }

void RowAppender::SetField(int position, const Value& value) {
  State& s = Open();
  if (position < 0 || static_cast<size_t>(position) >= s.values.size())
    throw DbError("'" + s.tableName + "' tablosunda " + std::to_string(position) + " numaralı alan yok");
  const auto index = static_cast<size_t>(position);
  s.values[index] = StoredValue(s.table->def.fields[index], value);  // throws: the field keeps its value
  s.assigned[index] = true;
}

void RowAppender::SetField(std::string_view name, const Value& value) { SetField(FieldPosition(name), value); }

std::int64_t RowAppender::Store() {
  State& s = Open();
  s.connection->BeforeWrite();
  {
    StatementRun run(*s.insert);
    for (size_t i = 0; i < s.values.size(); ++i) run->Bind(static_cast<int>(i + 1), s.values[i], false);
    run->Step();
  }
  const std::int64_t rowid = sqlite3_last_insert_rowid(s.connection->Db());
  s.connection->NoteWrite(s.table->id);
  for (size_t i = 0; i < s.values.size(); ++i) {
    if (!s.assigned[i]) continue;
    s.values[i] = Value();
    s.assigned[i] = false;
  }
  return rowid;
}

}  // namespace data
