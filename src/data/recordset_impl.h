#pragma once
// The working of a recordset: an in-memory order of (sort key, row number) read from the file
// through the index, read anew when another handle or another recordset has written the table
// and patched in place for the recordset's own writes; the current row fetched by its number.
// Internal to the data layer.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/connection.h"
#include "data/database.h"

namespace data {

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

 private:
  struct Entry {
    std::string key;
    std::int64_t rowid = 0;
  };
  // The order with cheap removal at the front (a recordset emptied from its first row).
  class Order {
   public:
    size_t size() const { return entries_.size() - head_; }
    Entry& operator[](size_t i) { return entries_[head_ + i]; }
    const Entry& operator[](size_t i) const { return entries_[head_ + i]; }
    void Assign(std::vector<Entry> entries) {
      entries_ = std::move(entries);
      head_ = 0;
    }
    void Erase(size_t i);
    void Insert(size_t i, Entry entry);
    size_t LowerBound(const std::string& key, std::int64_t rowid) const;
    size_t FirstWithKeyAtLeast(const std::string& key) const;
    size_t FindRowid(std::int64_t rowid) const;  // size() when absent

   private:
    std::vector<Entry> entries_;
    size_t head_ = 0;
  };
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
  size_t PositionAfterCurrent() const;  // where a forward step lands; size() past the last row
  void EndEdit() { mode_ = EditMode::None; }
  const std::vector<Value>& CurrentRow();
  void PatchInsert(std::int64_t rowid);
  void PatchEdit(bool keyChanged);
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
  Statement* selectRow_ = nullptr;
  Statement* selectKey_ = nullptr;  // the order keys of one row; null without an order
  Statement* insertRow_ = nullptr;
  Statement* deleteRow_ = nullptr;
  std::map<std::vector<bool>, Statement*> updateRows_;

  // The order of the rows.
  Order order_;
  bool keysValid_ = false;
  bool stale_ = true;
  bool startAtFirst_ = false;  // position on the first row once the order is read
  ChangeStamp stamp_;

  // Position.
  At at_ = At::Bof;
  size_t pos_ = 0;
  std::int64_t rowid_ = 0;
  bool noMatch_ = false;

  // Rows read ahead of a walk (MoveNext/MovePrevious), valid while the stamp holds.
  static constexpr int kReadAhead = 32;
  void ReadAhead(const ChangeStamp& now);
  void KeepAheadAfterOwnWrite(const ChangeStamp& before, const ChangeStamp& written);
  int walkDirection_ = 0;  // +1 after MoveNext, -1 after MovePrevious, 0 after any other move
  std::unordered_map<std::int64_t, std::vector<Value>> ahead_;
  ChangeStamp aheadStamp_;
  Statement* selectAhead_ = nullptr;

  // Current row as last read.
  std::vector<Value> row_;
  std::int64_t rowCacheRowid_ = 0;
  ChangeStamp rowCacheStamp_;
  bool rowCached_ = false;

  // Editing.
  EditMode mode_ = EditMode::None;
  std::vector<Value> buffer_;
  std::vector<bool> dirty_;
  std::int64_t editRowid_ = 0;
  Bookmark lastModified_ = 0;
};

}  // namespace data
