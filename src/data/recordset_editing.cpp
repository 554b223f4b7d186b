// A recordset's writes (AddNew/Edit/Update, Delete) and how each one patches the order of the
// writing recordset and of the other recordsets of the same table on the handle, in place: a
// write moves, adds or removes one entry, and a recordset whose order the write cannot have
// changed (no field of its order written) keeps its order untouched.
#include <algorithm>

#include "data/db_error.h"
#include "data/field_value.h"
#include "data/names.h"
#include "data/recordset_impl.h"

namespace data {

// An empty buffer for AddNew or Edit; only the fields assigned last time are cleared.
void RecordsetImpl::ClearBuffer() {
  const size_t fields = table_->def.fields.size();
  if (buffer_.size() != fields || dirty_.size() != fields) {
    buffer_.assign(fields, Value());
    dirty_.assign(fields, false);
    return;
  }
  for (size_t i = 0; i < fields; ++i) {
    if (!dirty_[i]) continue;
    buffer_[i] = Value();
    dirty_[i] = false;
  }
}

void RecordsetImpl::AddNew() {
  Sync();
  EndEdit();
  ClearBuffer();
  mode_ = EditMode::Add;
}

void RecordsetImpl::Edit() {
  Sync();
  EndEdit();
  if (at_ != At::Row) throw DbError(kNoCurrentRow);
  // Only the assigned fields are kept; the others are read from the row when asked for.
  ClearBuffer();
  editRowid_ = rowid_;
  mode_ = EditMode::Edit;
}

void RecordsetImpl::SetField(int position, const Value& value) {
  RequireOpen();
  CheckPosition(position);
  if (mode_ == EditMode::None) throw DbError("Alana yazmak için önce AddNew ya da Edit çağrılmalı");
  const auto index = static_cast<size_t>(position);
  buffer_[index] = StoredValue(table_->def.fields[index], value);  // throws: the field keeps its value
  dirty_[index] = true;
}

Statement& RecordsetImpl::UpdateStatement() {
  Statement*& slot = updateRows_[dirty_];
  if (!slot) {
    std::string sql = "UPDATE " + table_->quotedName + " SET ";
    bool first = true;
    for (size_t i = 0; i < dirty_.size(); ++i) {
      if (!dirty_[i]) continue;
      if (!first) sql += ", ";
      first = false;
      sql += table_->quotedFields[i] + " = ?";
    }
    sql += " WHERE " + QuoteIdentifier(kRowIdColumn) + " = ?";
    slot = &table_->Cached(connection_->Db(), sql);
  }
  return *slot;
}

void RecordsetImpl::Update() {
  RequireOpen();
  if (mode_ == EditMode::None) throw DbError("Düzenlenen bir kayıt yok");
  connection_->BeforeWrite();
  Sync();
  sqlite3* db = connection_->Db();
  if (mode_ == EditMode::Add) {
    // The keys are read before the insert, so the new row joins the held order in place (and a
    // query recordset keeps it even when it does not meet the filter).
    EnsureKeys();
    {
      StatementRun run(*insertRow_);
      for (size_t i = 0; i < buffer_.size(); ++i) run->Bind(static_cast<int>(i + 1), buffer_[i], false);
      run->Step();
    }
    const std::int64_t rowid = sqlite3_last_insert_rowid(db);
    EndEdit();
    lastModified_ = rowid;
    PatchInsert(rowid);
    TellSiblingsAfter(RowWrite::Added, rowid);
    return;
  }
  if (std::find(dirty_.begin(), dirty_.end(), true) == dirty_.end()) {
    EndEdit();
    lastModified_ = editRowid_;
    return;
  }
  const bool keyChanged = OrderTouched(dirty_);
  TellSiblingsBefore(RowWrite::Edited, editRowid_, dirty_);
  {
    StatementRun run(UpdateStatement());
    int parameter = 1;
    for (size_t i = 0; i < buffer_.size(); ++i)
      if (dirty_[i]) run->Bind(parameter++, buffer_[i], false);
    run->BindInt64(parameter, editRowid_);
    run->Step();
  }
  if (sqlite3_changes(db) == 0) {
    EndEdit();
    throw DbError(kRowDeleted);
  }
  TakeWrittenFields(editRowid_);
  lastModified_ = editRowid_;
  EndEdit();
  TellSiblingsAfter(RowWrite::Edited, editRowid_);
  PatchEdit(keyChanged);
}

void RecordsetImpl::CancelUpdate() {
  RequireOpen();
  EndEdit();
}

void RecordsetImpl::Delete() {
  RequireOpen();
  connection_->BeforeWrite();
  Sync();
  EndEdit();
  if (at_ != At::Row) throw DbError(kNoCurrentRow);
  const std::int64_t rowid = rowid_;
  TellSiblingsBefore(RowWrite::Deleted, rowid, {});
  {
    StatementRun run(*deleteRow_);
    run->BindInt64(1, rowid);
    run->Step();
  }
  const bool deleted = sqlite3_changes(connection_->Db()) > 0;
  ForgetRow(rowid);
  order_.Erase(pos_);
  at_ = At::Gap;
  if (!deleted) throw DbError(kRowDeleted);
  TellSiblingsAfter(RowWrite::Deleted, rowid);
}

// --- the writing recordset's own order

void RecordsetImpl::PatchInsert(std::int64_t rowid) {
  // Row numbers are never reused, so without an index the new row is the last in the order added.
  InsertEntry(Entry{orderParts_.empty() ? std::string() : KeyOf(rowid), rowid});
}

void RecordsetImpl::PatchEdit(bool keyChanged) {
  if (!keyChanged) return;
  if (!keysValid_ || pos_ >= order_.size() || order_[pos_].rowid != rowid_) {
    Rebuild(true);  // finds the edited row at its new place
    return;
  }
  MoveEntry(pos_, rowid_);
}

void RecordsetImpl::InsertEntry(Entry entry) {
  const size_t at = order_.LowerBound(entry.key, entry.rowid);
  order_.Insert(at, std::move(entry));
  // A row added right at the place of a deleted one comes after that place.
  switch (at_) {
    case At::Row: pos_ += at <= pos_ ? 1 : 0; break;
    case At::Gap: pos_ += at < pos_ ? 1 : 0; break;
    case At::Eof: pos_ = order_.size(); break;
    case At::Bof: break;
  }
}

void RecordsetImpl::EraseEntry(size_t at) {
  order_.Erase(at);
  switch (at_) {
    case At::Row:
      if (at == pos_) {
        at_ = At::Gap;  // the current row is gone: its place stays
        reads_.cached = false;
      } else if (at < pos_) {
        --pos_;
      }
      break;
    case At::Gap: pos_ -= at < pos_ ? 1 : 0; break;
    case At::Eof: pos_ = order_.size(); break;
    case At::Bof: break;
  }
}

// The row's key changed: its entry leaves its place and joins at the new one. The current row
// stays current; a deleted row's place stays after the row nearest before it.
void RecordsetImpl::MoveEntry(size_t from, std::int64_t rowid) {
  const bool current = at_ == At::Row && pos_ == from;
  const bool nearestBeforeGap = at_ == At::Gap && from + 1 == pos_;
  order_.Erase(from);
  if ((at_ == At::Row || at_ == At::Gap) && from < pos_) --pos_;
  Entry entry{KeyOf(rowid), rowid};
  const size_t at = order_.LowerBound(entry.key, entry.rowid);
  order_.Insert(at, std::move(entry));
  if (current) {
    pos_ = at;
  } else if (nearestBeforeGap) {
    pos_ = at + 1;
  } else {
    switch (at_) {
      case At::Row: pos_ += at <= pos_ ? 1 : 0; break;
      case At::Gap: pos_ += at < pos_ ? 1 : 0; break;
      case At::Eof: pos_ = order_.size(); break;
      case At::Bof: break;
    }
  }
}

bool RecordsetImpl::OrderTouched(const std::vector<bool>& dirty) const {
  for (const auto& part : orderParts_)
    if (dirty[static_cast<size_t>(part.field)]) return true;
  return false;
}

// --- the other recordsets of the handle

void RecordsetImpl::TellSiblingsBefore(RowWrite kind, std::int64_t rowid, const std::vector<bool>& dirty) {
  for (RecordsetImpl* other : connection_->Recordsets())
    if (other != this) other->BeforeSiblingWrite(table_->id, kind, rowid, dirty);
}

void RecordsetImpl::TellSiblingsAfter(RowWrite kind, std::int64_t rowid) {
  for (RecordsetImpl* other : connection_->Recordsets())
    if (other != this) other->AfterSiblingWrite(table_->id, kind, rowid);
}

// True when this recordset holds an order of the table that is current apart from the write.
bool RecordsetImpl::FollowsWritesTo(std::int64_t tableId) const {
  return !closed_ && table_ && !table_->retired && table_->id == tableId && !stale_ &&
         stamp_ == connection_->Stamp(tableId);
}

void RecordsetImpl::BeforeSiblingWrite(std::int64_t tableId, RowWrite kind, std::int64_t rowid,
                                       const std::vector<bool>& dirty) {
  pendingRowid_ = 0;
  if (!FollowsWritesTo(tableId) || query_ || kind == RowWrite::Added) return;
  if (kind == RowWrite::Edited && !OrderTouched(dirty)) return;
  try {
    EnsureKeys();
    const std::string key = orderParts_.empty() ? std::string() : KeyOf(rowid);
    const size_t at = order_.LowerBound(key, rowid);
    if (at < order_.size() && order_[at].rowid == rowid) {
      pendingRowid_ = rowid;
      pendingPosition_ = at;
    } else {
      stale_ = true;
    }
  } catch (const DbError&) {
    stale_ = true;  // read anew when next needed
  }
}

void RecordsetImpl::AfterSiblingWrite(std::int64_t tableId, RowWrite kind, std::int64_t rowid) {
  if (closed_ || !table_ || table_->id != tableId) return;
  ForgetRow(rowid);
  const bool pending = pendingRowid_ == rowid;
  pendingRowid_ = 0;
  if (!FollowsWritesTo(tableId)) return;
  // A query's filter applies anew to the rows another recordset wrote.
  if (query_) {
    stale_ = true;
    return;
  }
  try {
    switch (kind) {
      case RowWrite::Added:
        if (!keysValid_) Rebuild(true);  // the new row is read with the others
        else InsertEntry(Entry{orderParts_.empty() ? std::string() : KeyOf(rowid), rowid});
        break;
      case RowWrite::Edited:
        if (pending) MoveEntry(pendingPosition_, rowid);
        break;
      case RowWrite::Deleted:
        if (pending) EraseEntry(pendingPosition_);
        break;
    }
  } catch (const DbError&) {
    stale_ = true;
  }
}

}  // namespace data
