#pragma once
// An ordered cursor over a table's rows: in the order of its current index (Turkish,
// case-insensitive text order, Nulls first, equal keys in the order the rows were added), or in
// the order the rows were added when no index is set. It holds no SQLite statement open between
// calls, so recordsets held for the whole run never block another handle's write, and it sees
// rows that other handles have written since.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/value.h"

namespace data {

class Connection;
struct Criterion;
struct Query;
class RecordsetImpl;

using Bookmark = std::int64_t;

// What a recordset has read so far, for tests that keep a pattern's cost from growing with the
// table: entries of its order read from the file (a reread reads every row), sort keys computed,
// the times it asked the engine whether another handle had committed, the places of its held
// order updated by changes, and the field values read from the file.
struct RecordsetCounters {
  long orderRowsRead = 0;
  long sortKeysComputed = 0;
  long commitChecks = 0;
  long orderPlacesUpdated = 0;
  long fieldsRead = 0;
};

class Recordset {
 public:
  Recordset();  // closed
  ~Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;

  bool IsOpen() const;
  void Close();
  std::string TableName() const;

  // Current index by name (fails when the table has no such index); positions on the first row.
  void SetIndex(std::string_view indexName);
  std::string Index() const;  // "" when none

  // Seek "=" on 1 to 4 key values of the current index: the first row in index order whose keys
  // equal them (text compared the Turkish way, trailing blanks ignored; a number as the field
  // stores it, so 0.1 finds a Single 0.1). NoMatch() tells; without a match Eof() is true.
  void Seek(const std::vector<Value>& keys);
  bool NoMatch() const;

  // MoveFirst/MoveLast on an empty recordset leave Eof() and Bof() true. MoveNext at Eof() and
  // MovePrevious at Bof() throw DbError ("Geçerli kayıt yok"). A move cancels an unsaved AddNew/Edit.
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  bool Eof() const;  // past the last row (also when empty)
  bool Bof() const;  // before the first row (also when empty)

  long RecordCount() const;  // exact
  long AbsolutePosition() const;        // 0-based; -1 when there is no current row
  void SetAbsolutePosition(long position);

  // FindFirst/FindNext: the first row (from the start / after the current row) in the current
  // order that meets every criterion; NoMatch() tells, the position stays when none does.
  void FindFirst(const std::vector<Criterion>& criteria);
  void FindNext(const std::vector<Criterion>& criteria);

  // Fields of the current row, by name (case-insensitive) or by 0-based position; during AddNew or
  // Edit the values assigned so far. Only the fields asked for are read: at the first field read
  // after a move, the fields this recordset has been asked for so far, kept until the next move or
  // write (a walk reads them for the rows ahead in one go); a field never asked for before reads
  // the rest of its row with it.
  int FieldCount() const;
  std::string FieldName(int position) const;
  Value Field(std::string_view name) const;
  // The position of a field by name, for walks that read it row after row; DbError naming the
  // table and the field when it has none.
  int FieldPosition(std::string_view name) const;
  Value Field(int position) const;

  // Editing: AddNew or Edit, assignments, then Update. A value the field refuses (too long, a
  // zero-length text the field does not allow, out of range) throws at the assignment, and only
  // that field is left as it was.
  // After AddNew + Update the current row is the one current before AddNew; SetBookmark(
  // LastModified()) goes to the new row. After Edit + Update the edited row stays current, at its
  // new place when an index key changed. A query recordset keeps the rows added through it until
  // another recordset or handle writes the table; then its filter applies anew.
  void AddNew();
  void Edit();
  void SetField(std::string_view name, const Value& value);
  void SetField(int position, const Value& value);
  void Update();
  void CancelUpdate();
  void Delete();  // the current row; afterwards there is no current row until a move

  Bookmark LastModified() const;  // the row last added or updated through this recordset
  Bookmark GetBookmark() const;
  void SetBookmark(Bookmark bookmark);

  RecordsetCounters CountersForTests() const;

 private:
  friend class Database;
  explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
  std::unique_ptr<RecordsetImpl> impl_;
};

}  // namespace data
