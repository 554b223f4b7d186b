// How a recordset works, and what its calls cost (n rows in its order, m rows meeting criteria).
//
// States. Closed (its handle closed, or Close). Open with the order unread: opening and choosing
// an index read nothing; the next call reads the order. Open with an order of row numbers only:
// the sort keys are read, once, by the first call that needs them (Seek, FindFirst/FindNext,
// SetBookmark, a write that changes the order). Open with the keys. The position is before the
// first row (Bof), on a row, at the place of a deleted row (Gap) or past the last row (Eof). An
// AddNew or Edit is pending until Update, CancelUpdate or a move.
//
// What makes it read its order anew (n): another handle's commit, a rollback on this handle, a
// changed table definition, a whole-table write (DeleteAllRows), a change of index, and any
// write of another recordset when this one is a query (its filter applies anew). Nothing else.
//
// Costs (the order is kept in blocks: a place found, taken or left in log n plus one block):
//   SetIndex of the current index     no read; the first row becomes current
//   Seek, a move, AbsolutePosition    log n; a walk reads the rows ahead 32 at a time
//   Field                             the fields asked for so far, read once per move or write
//                                     (a walk reads them 32 rows at a time); a field asked for
//                                     the first time reads the rest of its row, and is read with
//                                     the others from then on
//   AddNew + Update                   one insert, one sort key, log n (the held order keeps it)
//   Edit + Update                     one update; a field of the order written: one sort key, log n
//   Delete                            one delete, log n
//   FindFirst/FindNext                one query for the matching rows (by an index when the
//                                     criterion's field has one, else a scan inside the engine),
//                                     then one sort key and log n per match: for searches that
//                                     match few rows; a walk over many matches belongs to Seek
//   another recordset's write         each recordset of the table on the handle patches its own
//                                     order: nothing when no field of its order was written, else
//                                     one sort key (two for an edit) and log n
//   other handles' commits            outside a transaction each call asks the engine once; a walk
//                                     (MoveFirst/MoveLast, then MoveNext/MovePrevious to the end)
//                                     reads one snapshot and asks once; Seek, FindFirst,
//                                     SetIndex, MoveFirst and MoveLast end a held snapshot of
//                                     the handle and read the latest state; inside a
//                                     transaction, once per transaction

#include "data/recordset_impl.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "data/db_error.h"
#include "data/field_value.h"
#include "data/names.h"
#include "data/sort_key.h"

namespace data {
const char* const kNoCurrentRow = "Geçerli kayıt yok";
const char* const kRowDeleted = "Kayıt silinmiş";

// --- life

RecordsetImpl::RecordsetImpl(std::shared_ptr<Connection> connection, std::shared_ptr<TableInfo> table,
                             std::optional<Query> query)
    : connection_(std::move(connection)), table_(std::move(table)), query_(std::move(query)) {
  tableName_ = table_->def.name;
  Resolve();
  connection_->Register(this);
  // The rows are read when first needed, so that opening and choosing an index reads the order once.
  startAtFirst_ = true;
}

RecordsetImpl::~RecordsetImpl() {
  if (!closed_) connection_->Unregister(this);
}

void RecordsetImpl::DetachFromConnection() {
  closed_ = true;
  table_.reset();
  selectKey_ = insertRow_ = deleteRow_ = nullptr;
  reads_ = FieldReads();
  updateRows_.clear();
}

void RecordsetImpl::Close() {
  if (closed_) return;
  connection_->EndWalkSnapshot();
  connection_->Unregister(this);
  DetachFromConnection();
}

void RecordsetImpl::RequireOpen() const {
  if (closed_) throw DbError("Kayıt kümesi kapalı");
}

std::string RecordsetImpl::TableName() {
  RequireOpen();
  return tableName_;
}

// --- resolving names

void RecordsetImpl::Resolve() {
  const TableInfo& t = *table_;
  orderParts_.clear();
  indexPosition_ = -1;
  if (query_) {
    for (const auto& key : query_->orderBy) orderParts_.push_back({t.RequireField(key.field), key.numeric});
    filterBinds_.clear();
    filterSql_ = query_->where.empty() ? std::string() : WhereSql(query_->where, filterBinds_);
  } else if (!indexName_.empty()) {
    indexPosition_ = t.RequireIndex(indexName_);
    indexName_ = t.def.indexes[static_cast<size_t>(indexPosition_)].name;
    for (const auto& field : t.def.indexes[static_cast<size_t>(indexPosition_)].fields)
      orderParts_.push_back({t.RequireField(field), false});
  }
  keyColumns_.clear();
  orderSql_.clear();
  for (const auto& part : orderParts_) {
    const std::string& column = t.quotedFields[static_cast<size_t>(part.field)];
    const std::string expression = part.numeric ? "abs(" + column + ")" : column;
    keyColumns_ += ", " + expression;
    orderSql_ += expression + ", ";
  }
  orderSql_ += QuoteIdentifier(kRowIdColumn);

  sqlite3* db = connection_->Db();
  const std::string rowid = QuoteIdentifier(kRowIdColumn);
  std::string columns, marks;
  for (size_t i = 0; i < t.quotedFields.size(); ++i) {
    if (i) {
      columns += ", ";
      marks += ", ";
    }
    columns += t.quotedFields[i];
    marks += "?";
  }
  selectKey_ = orderParts_.empty() ? nullptr
                                   : &table_->Cached(db, "SELECT " + keyColumns_.substr(2) + " FROM " +
                                                             t.quotedName + " WHERE " + rowid + " = ?");
  insertRow_ = &table_->Cached(db, "INSERT INTO " + t.quotedName + " (" + columns + ") VALUES (" + marks + ")");
  deleteRow_ = &table_->Cached(db, "DELETE FROM " + t.quotedName + " WHERE " + rowid + " = ?");
  updateRows_.clear();
  ResolveFieldReads();
}

void RecordsetImpl::Reattach() {
  table_ = connection_->Table(tableName_);
  Resolve();
  stale_ = true;
  keysValid_ = false;
  const size_t fields = table_->def.fields.size();
  if (mode_ != EditMode::None && buffer_.size() != fields) {
    buffer_.resize(fields);
    dirty_.resize(fields, false);
  }
}

std::string RecordsetImpl::WhereSql(const std::vector<Criterion>& criteria, std::vector<Value>& binds) {
  const TableInfo& t = *table_;
  std::string sql;
  for (const auto& criterion : criteria) {
    const int position = t.RequireField(criterion.field);
    const FieldDef& field = t.def.fields[static_cast<size_t>(position)];
    const std::string& column = t.quotedFields[static_cast<size_t>(position)];
    if (!sql.empty()) sql += " AND ";
    if (criterion.op == Criterion::Op::StartsWith) {
      if (field.type != FieldType::Text)
        throw DbError("'" + field.name + "' alanı metin alanı değil; başlangıcına göre aranamaz");
      sql += "tr_startswith(" + column + ", ?)";
      binds.emplace_back(criterion.value.AsText());
      continue;
    }
    const std::optional<Value> value = SearchValue(field, criterion.value);
    if (!value.has_value()) {
      sql += "0";  // no stored value can equal it
    } else if (value->IsNull()) {
      sql += column + " IS NULL";
    } else {
      sql += column + " = ?";
      binds.emplace_back(value.value());
    }
  }
  return sql;
}

// --- the order of the rows

void RecordsetImpl::Sync() {
  RequireOpen();
  if (connection_->CheckForeignChanges()) ++counters_.commitChecks;
  if (table_->retired) Reattach();
  if (stale_ || connection_->Stamp(table_->id) != stamp_) Rebuild(false);
}

void RecordsetImpl::Rebuild(bool withKeys) {
  withKeys = withKeys && !orderParts_.empty();
  const TableInfo& t = *table_;
  std::string sql = "SELECT " + QuoteIdentifier(kRowIdColumn) + (withKeys ? keyColumns_ : std::string()) +
                    " FROM " + t.quotedName;
  // The order added is the order of the row numbers, which every index also holds: reading the
  // first index is much cheaper than reading the whole table.
  const bool numbersFromIndex = orderParts_.empty() && filterSql_.empty() && !t.indexSqlNames.empty();
  if (numbersFromIndex) sql += " INDEXED BY " + QuoteIdentifier(t.indexSqlNames.front());
  if (!filterSql_.empty()) sql += " WHERE " + filterSql_;
  if (!numbersFromIndex) sql += " ORDER BY " + orderSql_;
  std::vector<Entry> entries;
  {
    StatementRun run(table_->Cached(connection_->Db(), sql));
    for (size_t i = 0; i < filterBinds_.size(); ++i) run->Bind(static_cast<int>(i + 1), filterBinds_[i]);
    while (run->Step()) {
      Entry entry;
      entry.rowid = run->ColumnInt64(0);
      if (withKeys)
        for (size_t k = 0; k < orderParts_.size(); ++k)
          AppendSortKey(entry.key, run->ColumnNatural(static_cast<int>(k + 1)));
      entries.push_back(std::move(entry));
    }
  }
  counters_.orderRowsRead += static_cast<long>(entries.size());
  if (withKeys) counters_.sortKeysComputed += static_cast<long>(entries.size());
  if (numbersFromIndex) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.rowid < b.rowid; });
  } else if (withKeys) {
    auto less = [](const Entry& a, const Entry& b) { return OrderEntryLess(a.key, a.rowid, b.key, b.rowid); };
    if (!std::is_sorted(entries.begin(), entries.end(), less)) std::sort(entries.begin(), entries.end(), less);
  }
  // The rows before the current row (or before the place of a deleted one) in the old order,
  // nearest first: when the current row is gone, the place is after the nearest that is left.
  std::vector<std::int64_t> preceding;
  if (at_ == At::Row || at_ == At::Gap)
    for (size_t i = std::min(pos_, order_.size()); i-- > 0;) preceding.push_back(order_[i].rowid);
  order_.Assign(std::move(entries));
  keysValid_ = withKeys || orderParts_.empty();
  stale_ = false;
  stamp_ = connection_->Stamp(table_->id);
  auto placeAfterPreceding = [&] {
    at_ = At::Gap;
    pos_ = 0;
    if (preceding.empty()) return;
    std::unordered_map<std::int64_t, size_t> positions;
    for (size_t i = 0; i < order_.size(); ++i) positions.emplace(order_[i].rowid, i);
    for (std::int64_t rowid : preceding) {
      if (auto it = positions.find(rowid); it != positions.end()) {
        pos_ = it->second + 1;
        return;
      }
    }
  };
  switch (at_) {
    case At::Row: {
      const size_t found = order_.FindRowid(rowid_);
      if (found < order_.size()) pos_ = found;
      else placeAfterPreceding();
      break;
    }
    case At::Gap: placeAfterPreceding(); break;
    case At::Eof: pos_ = order_.size(); break;
    case At::Bof: pos_ = 0; break;
  }
  if (startAtFirst_) {
    startAtFirst_ = false;
    if (order_.size() > 0) GoTo(0);
    else GoEof();
  }
}

void RecordsetImpl::EnsureKeys() {
  if (!keysValid_) Rebuild(true);
}

std::string RecordsetImpl::KeyOf(std::int64_t rowid) {
  std::string key;
  if (orderParts_.empty()) return key;
  StatementRun run(*selectKey_);
  run->BindInt64(1, rowid);
  if (!run->Step()) throw DbError(kRowDeleted);
  for (size_t k = 0; k < orderParts_.size(); ++k) AppendSortKey(key, run->ColumnNatural(static_cast<int>(k)));
  ++counters_.sortKeysComputed;
  return key;
}

// --- position

void RecordsetImpl::GoTo(size_t position) {
  walkDirection_ = 0;
  at_ = At::Row;
  pos_ = position;
  rowid_ = order_[position].rowid;
}

size_t RecordsetImpl::PositionAfterCurrent() const {
  switch (at_) {
    case At::Bof: return 0;
    case At::Row: return pos_ + 1;
    case At::Gap: return pos_;
    case At::Eof: break;
  }
  return order_.size();
}

void RecordsetImpl::GoEof() {
  at_ = At::Eof;
  pos_ = order_.size();
}

void RecordsetImpl::SetIndex(std::string_view indexName) {
  StartFromLatest();
  Sync();
  if (query_) throw DbError("Sorgu kayıt kümesinde dizin seçilemez");
  EndEdit();
  if (!indexName_.empty() && NamesEqual(indexName, indexName_)) {
    // The index already current: its order and sort keys stand; only the position changes.
    if (order_.size() > 0) GoTo(0);
    else GoEof();
    return;
  }
  const std::string previous = indexName_;
  indexName_ = std::string(indexName);
  try {
    Resolve();
  } catch (...) {
    indexName_ = previous;
    Resolve();
    throw;
  }
  at_ = At::Bof;
  startAtFirst_ = true;
  Rebuild(false);
}

std::string RecordsetImpl::Index() {
  RequireOpen();
  return indexName_;
}

void RecordsetImpl::Seek(const std::vector<Value>& keys) {
  StartFromLatest();
  Sync();
  EndEdit();
  if (indexPosition_ < 0) throw DbError("Seek için önce bir dizin seçilmeli");
  const auto& index = table_->def.indexes[static_cast<size_t>(indexPosition_)];
  const size_t limit = std::min<size_t>(index.fields.size(), 4);
  if (keys.empty() || keys.size() > limit)
    throw DbError("'" + index.name + "' dizininde Seek için 1 ile " + std::to_string(limit) +
                  " arasında değer verilmeli");
  std::string prefix;
  noMatch_ = true;
  for (size_t i = 0; i < keys.size(); ++i) {
    const FieldDef& field = table_->def.fields[static_cast<size_t>(orderParts_[i].field)];
    std::optional<Value> value = SearchValue(field, keys[i]);
    if (!value) {
      GoEof();
      return;
    }
    AppendSortKey(prefix, *value);
  }
  EnsureKeys();
  const size_t found = order_.FirstWithKeyAtLeast(prefix);
  if (found < order_.size() && order_[found].key.compare(0, prefix.size(), prefix) == 0) {
    GoTo(found);
    noMatch_ = false;
  } else {
    GoEof();
  }
}

// Only the moves inside a walk keep its snapshot: every call that starts from a place of its own
// first lets it go, so that it sees what other programs committed since.
void RecordsetImpl::StartFromLatest() {
  RequireOpen();
  connection_->EndWalkSnapshot();
}

// The moves of a walk read one snapshot outside a transaction; the walk's end lets it go.
void RecordsetImpl::MoveFirst() {
  StartFromLatest();
  connection_->BeginWalkSnapshot();
  Sync();
  EndEdit();
  if (order_.size() > 0) GoTo(0);
  else EndOfWalk();
}

void RecordsetImpl::MoveLast() {
  StartFromLatest();
  connection_->BeginWalkSnapshot();
  Sync();
  EndEdit();
  if (order_.size() > 0) GoTo(order_.size() - 1);
  else EndOfWalk();
}

void RecordsetImpl::EndOfWalk() {
  GoEof();
  connection_->EndWalkSnapshot();
}

void RecordsetImpl::MoveNext() {
  RequireOpen();
  connection_->BeginWalkSnapshot();
  Sync();
  EndEdit();
  if (at_ == At::Eof) {
    connection_->EndWalkSnapshot();
    throw DbError(kNoCurrentRow);
  }
  const size_t next = PositionAfterCurrent();
  if (next < order_.size()) {
    GoTo(next);
    walkDirection_ = 1;
  } else {
    EndOfWalk();
  }
}

void RecordsetImpl::MovePrevious() {
  RequireOpen();
  connection_->BeginWalkSnapshot();
  Sync();
  EndEdit();
  size_t previous = 0;
  switch (at_) {
    case At::Bof:
      connection_->EndWalkSnapshot();
      throw DbError(kNoCurrentRow);
    case At::Row:
    case At::Gap: previous = pos_; break;
    case At::Eof: previous = order_.size(); break;
  }
  if (previous > 0 && previous <= order_.size()) {
    GoTo(previous - 1);
    walkDirection_ = -1;
  } else {
    at_ = At::Bof;
    pos_ = 0;
    connection_->EndWalkSnapshot();
  }
}

bool RecordsetImpl::Eof() {
  RequireOpen();
  if (stale_) Sync();
  return at_ == At::Eof || (at_ == At::Bof && order_.size() == 0);
}

bool RecordsetImpl::Bof() {
  RequireOpen();
  if (stale_) Sync();
  return at_ == At::Bof || (at_ == At::Eof && order_.size() == 0);
}

long RecordsetImpl::RecordCount() {
  Sync();
  return static_cast<long>(order_.size());
}

long RecordsetImpl::AbsolutePosition() {
  Sync();
  return at_ == At::Row ? static_cast<long>(pos_) : -1;
}

void RecordsetImpl::SetAbsolutePosition(long position) {
  Sync();
  EndEdit();
  if (position < 0 || static_cast<size_t>(position) >= order_.size())
    throw DbError("Geçersiz kayıt konumu: " + std::to_string(position));
  GoTo(static_cast<size_t>(position));
}

// --- searching

// The rows that meet the criteria come from one query (through an index when the first
// criterion's field has one); each is placed in the order by its sort key, so no call scans the
// order itself.
void RecordsetImpl::FindFrom(size_t start, const std::vector<Criterion>& criteria) {
  std::vector<Value> binds;
  const std::string where = criteria.empty() ? std::string() : WhereSql(criteria, binds);
  std::string sql = "SELECT " + QuoteIdentifier(kRowIdColumn) + keyColumns_ + " FROM " + table_->quotedName;
  if (!where.empty()) sql += " WHERE " + where;
  EnsureKeys();
  size_t best = order_.size();
  {
    StatementRun run(table_->Cached(connection_->Db(), sql));
    for (size_t i = 0; i < binds.size(); ++i) run->Bind(static_cast<int>(i + 1), binds[i]);
    std::string key;
    while (run->Step()) {
      const std::int64_t rowid = run->ColumnInt64(0);
      key.clear();
      for (size_t k = 0; k < orderParts_.size(); ++k) AppendSortKey(key, run->ColumnNatural(static_cast<int>(k + 1)));
      if (!orderParts_.empty()) ++counters_.sortKeysComputed;
      const size_t at = order_.LowerBound(key, rowid);
      if (at < order_.size() && at >= start && at < best && order_[at].rowid == rowid) best = at;
    }
  }
  if (best < order_.size()) {
    GoTo(best);
    noMatch_ = false;
  } else {
    noMatch_ = true;  // the position stays
  }
}

void RecordsetImpl::FindFirst(const std::vector<Criterion>& criteria) {
  StartFromLatest();
  Sync();
  EndEdit();
  FindFrom(0, criteria);
}

void RecordsetImpl::FindNext(const std::vector<Criterion>& criteria) {
  Sync();
  EndEdit();
  FindFrom(PositionAfterCurrent(), criteria);
}

// --- bookmarks

Bookmark RecordsetImpl::GetBookmark() {
  RequireOpen();
  if (stale_) Sync();
  if (at_ != At::Row) throw DbError(kNoCurrentRow);
  return rowid_;
}

void RecordsetImpl::SetBookmark(Bookmark bookmark) {
  Sync();
  EndEdit();
  size_t found = order_.size();
  EnsureKeys();
  if (orderParts_.empty()) {
    found = order_.LowerBound(std::string(), bookmark);
  } else {
    std::string key;
    try {
      key = KeyOf(bookmark);
    } catch (const DbError&) {
      throw DbError("Geçersiz yer imi");
    }
    found = order_.LowerBound(key, bookmark);
  }
  if (found >= order_.size() || order_[found].rowid != bookmark) throw DbError("Geçersiz yer imi");
  GoTo(found);
}

}  // namespace data
