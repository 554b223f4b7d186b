#pragma once
// The working of a recordset: an in-memory order of (sort key, row number) read from the file
// through the index, read anew when another handle has written the table (or this handle rolled
// back), and patched in place for the writes of the recordset itself and of the other recordsets
// of its handle; the current row fetched by its number. The states and costs are described at
// the top of recordset_impl.cpp. Internal to the data layer.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/connection.h"
#include "data/database.h"
#include "data/recordset_order.h"

namespace data {

extern const char* const kNoCurrentRow;
extern const char* const kRowDeleted;

class RecordsetImpl {
 public:
  // A table-type recordset (no query) or a query recordset.
  RecordsetImpl(std::shared_ptr<Connection> connection, std::shared_ptr<TableInfo> table,
                std::optional<Query> query);
  ~RecordsetImpl();
  RecordsetImpl(const RecordsetImpl&) = delete;
  RecordsetImpl& operator=(const RecordsetImpl&) = delete;

  void DetachFromConnection();  // the handle closes: so does this recordset
  bool IsOpen() const { return !closed_; }
  void Close();
  std::string TableName();

  void SetIndex(std::string_view indexName);
  std::string Index();
  void Seek(const std::vector<Value>& keys);
  bool NoMatch() const { return noMatch_; }

  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  bool Eof();
  bool Bof();
  long RecordCount();
  long AbsolutePosition();
  void SetAbsolutePosition(long position);

  void FindFirst(const std::vector<Criterion>& criteria);
  void FindNext(const std::vector<Criterion>& criteria);

  int FieldCount();
  std::string FieldName(int position);
  int FieldPosition(std::string_view name);
  Value Field(int position);

  void AddNew();
  void Edit();
  void SetField(int position, const Value& value);
  void Update();
  void CancelUpdate();
  void Delete();

  Bookmark LastModified() const { return lastModified_; }
  Bookmark GetBookmark();
  void SetBookmark(Bookmark bookmark);

  RecordsetCounters Counters() const {
    RecordsetCounters counters = counters_;
    counters.orderPlacesUpdated = order_.PlacesUpdated();
    return counters;
  }

  // Another recordset of this handle writes one row of a table: before the write each recordset
  // of that table finds the row in its order (when the write can move it there), after it patches
  // its order and forgets what it had read of the row.
  enum class RowWrite { Added, Edited, Deleted };
  void BeforeSiblingWrite(std::int64_t tableId, RowWrite kind, std::int64_t rowid, const std::vector<bool>& dirty);
  void AfterSiblingWrite(std::int64_t tableId, RowWrite kind, std::int64_t rowid);

 private:
  using Entry = OrderEntry;
  enum class At { Bof, Row, Gap, Eof };  // Gap: where a deleted row stood
  enum class EditMode { None, Add, Edit };
  struct OrderPart {
    int field = 0;
    bool numeric = false;
  };

  void RequireOpen() const;
  void CheckPosition(int position) const;
  void Resolve();   // positions, SQL texts and statements from the names
  void Reattach();  // the table's definition changed: find it and its index again
  void Sync();
  void Rebuild(bool withKeys);
  void EnsureKeys();
  std::string KeyOf(std::int64_t rowid);
  std::string WhereSql(const std::vector<Criterion>& criteria, std::vector<Value>& binds);
  void GoTo(size_t position);
  void GoEof();
  void EndOfWalk();  // past the last row: the walk's snapshot ends
  void StartFromLatest();  // a call that starts anew: the walk's snapshot ends
  size_t PositionAfterCurrent() const;  // where a forward step lands; size() past the last row
  void EndEdit() { mode_ = EditMode::None; }
  void ClearBuffer();
  void ResolveFieldReads();
  void RequireWanted();
  const Value& CurrentField(size_t position);
  void LoadCurrentRow(const ChangeStamp& now);
  void ReadRestOfRow();
  void ReadAhead(const ChangeStamp& now);
  void Want(size_t position);
  struct AheadRow;
  AheadRow* FindAhead(std::int64_t rowid);
  void TakeWrittenFields(std::int64_t rowid);
  void PatchInsert(std::int64_t rowid);
  void PatchEdit(bool keyChanged);
  // The order changes at one place; the position follows the rules of a reread.
  void InsertEntry(Entry entry);
  void EraseEntry(size_t at);
  void MoveEntry(size_t from, std::int64_t rowid);
  bool FollowsWritesTo(std::int64_t tableId) const;
  bool OrderTouched(const std::vector<bool>& dirty) const;
  void ForgetRow(std::int64_t rowid);
  void TellSiblingsBefore(RowWrite kind, std::int64_t rowid, const std::vector<bool>& dirty);
  void TellSiblingsAfter(RowWrite kind, std::int64_t rowid);
  Statement& UpdateStatement();
  void FindFrom(size_t start, const std::vector<Criterion>& criteria);

  std::shared_ptr<Connection> connection_;
  std::shared_ptr<TableInfo> table_;
  std::string tableName_;
  std::optional<Query> query_;
  std::string indexName_;  // "" without an index (table-type only)
  bool closed_ = false;

  // Resolved from the names.
  int indexPosition_ = -1;
  std::vector<OrderPart> orderParts_;
  std::string keyColumns_;   // ", k1, k2" as selected
  std::string orderSql_;     // "k1, k2, _rowid"
  std::string filterSql_;    // query filter or ""
  std::vector<Value> filterBinds_;
  Statement* selectKey_ = nullptr;  // the order keys of one row; null without an order
  Statement* insertRow_ = nullptr;
  Statement* deleteRow_ = nullptr;
  std::map<std::vector<bool>, Statement*> updateRows_;

  // The order of the rows.
  RowOrder order_;
  bool keysValid_ = false;
  bool stale_ = true;
  bool startAtFirst_ = false;  // position on the first row once the order is read
  ChangeStamp stamp_;

  // Position.
  At at_ = At::Bof;
  size_t pos_ = 0;
  std::int64_t rowid_ = 0;
  bool noMatch_ = false;

  // The fields of the rows as read. Only the fields asked for (wanted) are read, for the current
  // row alone or, in a walk, for the rows ahead in one go; valid while the stamp holds.
  static constexpr int kReadAhead = 32;
  struct AheadRow {
    std::int64_t rowid = 0;     // 0 once taken
    std::vector<Value> values;  // parallel to FieldReads::aheadColumns
  };
  struct FieldReads {
    std::vector<bool> wanted;         // by field position
    std::vector<int> wantedColumns;   // the same, ascending
    std::uint64_t wantedVersion = 0;  // counts the changes of the wanted fields
    bool statementsCurrent = false;   // the statements below read the wanted fields
    Statement* selectWanted = nullptr;  // the wanted fields of one row
    Statement* selectAhead = nullptr;   // the wanted fields of kReadAhead rows
    Statement* selectAll = nullptr;     // every field of one row
    // The current row: row[i] holds field i when have[i] == generation.
    std::vector<Value> row;
    std::vector<std::uint32_t> have;
    std::uint32_t generation = 1;
    std::int64_t rowid = 0;
    ChangeStamp stamp;
    std::uint64_t changeCount = 0;  // the handle's change count when the stamp was last checked
    bool cached = false;
    // The rows ahead of a walk.
    std::vector<AheadRow> ahead;
    size_t aheadCount = 0;
    std::vector<int> aheadColumns;
    std::uint64_t aheadVersion = 0;
    ChangeStamp aheadStamp;
  };
  int walkDirection_ = 0;  // +1 after MoveNext, -1 after MovePrevious, 0 after any other move
  FieldReads reads_;

  // Editing.
  EditMode mode_ = EditMode::None;
  std::vector<Value> buffer_;
  std::vector<bool> dirty_;
  std::int64_t editRowid_ = 0;
  Bookmark lastModified_ = 0;

  // A sibling's write in progress: where its row stands in this order (pendingRowid_ 0: nowhere).
  std::int64_t pendingRowid_ = 0;
  size_t pendingPosition_ = 0;

  RecordsetCounters counters_;
};

}  // namespace data
