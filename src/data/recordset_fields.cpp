// A recordset's fields: the current row's values as read from the file. A recordset reads only
// the fields it has been asked for: the first time a field is asked for, the rest of its row is
// read with it; from then on that field is read with the others for every row, for the current
// row alone after a jump, or for the next rows of a walk in one statement.
#include <algorithm>

#include "data/db_error.h"
#include "data/names.h"
#include "data/recordset_impl.h"

namespace data {

int RecordsetImpl::FieldCount() {
  RequireOpen();
  return static_cast<int>(table_->def.fields.size());
}

std::string RecordsetImpl::FieldName(int position) {
  RequireOpen();
  CheckPosition(position);
  return table_->def.fields[static_cast<size_t>(position)].name;
}

int RecordsetImpl::FieldPosition(std::string_view name) {
  RequireOpen();
  return table_->RequireField(name);
}

void RecordsetImpl::CheckPosition(int position) const {
  if (position < 0 || static_cast<size_t>(position) >= table_->def.fields.size())
    throw DbError("'" + tableName_ + "' tablosunda " + std::to_string(position) + " numaralı alan yok");
}

Value RecordsetImpl::Field(int position) {
  RequireOpen();
  CheckPosition(position);
  const auto index = static_cast<size_t>(position);
  if (mode_ == EditMode::Add || (mode_ == EditMode::Edit && dirty_[index])) return buffer_[index];
  return CurrentField(index);
}

// The table's definition was read (anew): the fields asked for stay asked for, by position.
void RecordsetImpl::ResolveFieldReads() {
  const size_t fields = table_->def.fields.size();
  reads_.wanted.resize(fields, false);
  reads_.row.resize(fields);
  reads_.have.resize(fields, 0);
  reads_.statementsCurrent = false;
  reads_.cached = false;
  reads_.aheadCount = 0;
  const std::string rowid = QuoteIdentifier(kRowIdColumn);
  std::string columns;
  for (size_t i = 0; i < fields; ++i) columns += (i ? ", " : "") + table_->quotedFields[i];
  reads_.selectAll =
      &table_->Cached(connection_->Db(), "SELECT " + columns + " FROM " + table_->quotedName + " WHERE " + rowid + " = ?");
}

void RecordsetImpl::Want(size_t position) {
  reads_.wanted[position] = true;
  auto& columns = reads_.wantedColumns;
  const int column = static_cast<int>(position);
  columns.insert(std::lower_bound(columns.begin(), columns.end(), column), column);
  ++reads_.wantedVersion;
  reads_.statementsCurrent = false;
}

void RecordsetImpl::RequireWanted() {
  if (reads_.statementsCurrent) return;
  const TableInfo& t = *table_;
  const std::string rowid = QuoteIdentifier(kRowIdColumn);
  std::string columns;
  for (int c : reads_.wantedColumns) columns += ", " + t.quotedFields[static_cast<size_t>(c)];
  std::string marks;
  for (int i = 0; i < kReadAhead; ++i) marks += i ? ", ?" : "?";
  sqlite3* db = connection_->Db();
  reads_.selectWanted = &table_->Cached(db, "SELECT " + rowid + columns + " FROM " + t.quotedName + " WHERE " + rowid + " = ?");
  reads_.selectAhead = &table_->Cached(
      db, "SELECT " + rowid + columns + " FROM " + t.quotedName + " WHERE " + rowid + " IN (" + marks + ")");
  reads_.statementsCurrent = true;
}

const Value& RecordsetImpl::CurrentField(size_t position) {
  if (table_->retired || stale_) Sync();
  if (at_ != At::Row) throw DbError(kNoCurrentRow);
  if (!reads_.wanted[position]) Want(position);
  const bool unchanged = reads_.cached && reads_.rowid == rowid_ && reads_.changeCount == connection_->ChangeCount();
  if (!unchanged) {
    const ChangeStamp now = connection_->Stamp(table_->id);
    if (!reads_.cached || reads_.rowid != rowid_ || reads_.stamp != now) LoadCurrentRow(now);
    reads_.changeCount = connection_->ChangeCount();
  }
  if (reads_.have[position] != reads_.generation) ReadRestOfRow();
  return reads_.row[position];
}

RecordsetImpl::AheadRow* RecordsetImpl::FindAhead(std::int64_t rowid) {
  for (size_t i = 0; i < reads_.aheadCount; ++i)
    if (reads_.ahead[i].rowid == rowid) return &reads_.ahead[i];
  return nullptr;
}

// The wanted fields of the current row: a walk takes them from the rows read ahead; the current
// row read again (another recordset wrote it) is read alone.
void RecordsetImpl::LoadCurrentRow(const ChangeStamp& now) {
  RequireWanted();
  if (++reads_.generation == 0) {
    std::fill(reads_.have.begin(), reads_.have.end(), 0);
    reads_.generation = 1;
  }
  const auto& fields = table_->def.fields;
  const std::vector<int>& wanted = reads_.wantedColumns;
  if (walkDirection_ != 0 && reads_.rowid != rowid_) {
    AheadRow* found = FindAhead(rowid_);
    if (!found || reads_.aheadStamp != now || reads_.aheadVersion != reads_.wantedVersion) {
      ReadAhead(now);
      found = FindAhead(rowid_);
    }
    if (!found) throw DbError(kRowDeleted);
    for (size_t j = 0; j < wanted.size(); ++j) {
      const auto c = static_cast<size_t>(wanted[j]);
      reads_.row[c] = std::move(found->values[j]);
      reads_.have[c] = reads_.generation;
    }
    found->rowid = 0;
  } else {
    StatementRun run(*reads_.selectWanted);
    run->BindInt64(1, rowid_);
    if (!run->Step()) throw DbError(kRowDeleted);
    for (size_t j = 0; j < wanted.size(); ++j) {
      const auto c = static_cast<size_t>(wanted[j]);
      reads_.row[c] = run->ColumnValue(static_cast<int>(j + 1), fields[c].type);
      reads_.have[c] = reads_.generation;
    }
    counters_.fieldsRead += static_cast<long>(wanted.size());
  }
  reads_.cached = true;
  reads_.rowid = rowid_;
  reads_.stamp = now;
}

// This recordset stored the assigned fields of `rowid`: what it holds of that row takes them.
void RecordsetImpl::TakeWrittenFields(std::int64_t rowid) {
  if (AheadRow* ahead = FindAhead(rowid))
    for (size_t j = 0; j < reads_.aheadColumns.size(); ++j) {
      const auto c = static_cast<size_t>(reads_.aheadColumns[j]);
      if (dirty_[c]) ahead->values[j] = buffer_[c];
    }
  if (!reads_.cached || reads_.rowid != rowid) return;
  for (size_t i = 0; i < dirty_.size(); ++i) {
    if (!dirty_[i]) continue;
    reads_.row[i] = std::move(buffer_[i]);
    reads_.have[i] = reads_.generation;
  }
}

// The row was written elsewhere or deleted: what this recordset held of it is read anew.
void RecordsetImpl::ForgetRow(std::int64_t rowid) {
  if (AheadRow* ahead = FindAhead(rowid)) ahead->rowid = 0;
  if (reads_.rowid == rowid) reads_.cached = false;
}

// A field asked for the first time: the row's other fields not read yet come with it.
void RecordsetImpl::ReadRestOfRow() {
  StatementRun run(*reads_.selectAll);
  run->BindInt64(1, rowid_);
  if (!run->Step()) throw DbError(kRowDeleted);
  const auto& fields = table_->def.fields;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (reads_.have[i] == reads_.generation) continue;
    reads_.row[i] = run->ColumnValue(static_cast<int>(i), fields[i].type);
    reads_.have[i] = reads_.generation;
    ++counters_.fieldsRead;
  }
}

// A walk reads the wanted fields of its next rows in one statement instead of one per row.
void RecordsetImpl::ReadAhead(const ChangeStamp& now) {
  RequireWanted();
  StatementRun run(*reads_.selectAhead);
  long p = static_cast<long>(pos_);
  for (int i = 0; i < kReadAhead; ++i, p += walkDirection_) {
    if (p >= 0 && static_cast<size_t>(p) < order_.size()) run->BindInt64(i + 1, order_[static_cast<size_t>(p)].rowid);
  }
  const auto& fields = table_->def.fields;
  const std::vector<int>& wanted = reads_.wantedColumns;
  reads_.aheadCount = 0;
  while (run->Step()) {
    if (reads_.aheadCount == reads_.ahead.size()) reads_.ahead.emplace_back();
    AheadRow& row = reads_.ahead[reads_.aheadCount++];
    row.rowid = run->ColumnInt64(0);
    row.values.resize(wanted.size());
    for (size_t j = 0; j < wanted.size(); ++j)
      row.values[j] = run->ColumnValue(static_cast<int>(j + 1), fields[static_cast<size_t>(wanted[j])].type);
    counters_.fieldsRead += static_cast<long>(wanted.size());
  }
  reads_.aheadColumns = wanted;
  reads_.aheadVersion = reads_.wantedVersion;
  reads_.aheadStamp = now;
}

}  // namespace data
