/*
 * Forwards the public cursor calls to the RecordsetImpl it owns, which holds the position, the
 * order and the edit buffer. The cursor calls other than IsOpen and Close pass through Open(), so
 * a closed, default-constructed or moved-from recordset throws DbError. Access by field name
 * resolves to a position first and then takes the positional path.
 */
#include "data/recordset.h"

#include "data/db_error.h"
#include "data/recordset_impl.h"

namespace data {
namespace {

// Returns a mutable reference even to const callers, since reading a field may sync the recordset
// and fill its row cache.
RecordsetImpl& Open(const std::unique_ptr<RecordsetImpl>& impl) {
  if (!impl || !impl->IsOpen()) throw DbError("Kayıt kümesi kapalı");
  return *impl;
}

}  // namespace

// Defaulted here rather than in the header, where RecordsetImpl is incomplete and unique_ptr could
// not delete it.
Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}

bool Recordset::IsOpen() const { return impl_ && impl_->IsOpen(); }
// Does nothing without an impl, so a default-constructed or moved-from recordset can be closed.
void Recordset::Close() {
  if (impl_) impl_->Close();
}
std::string Recordset::TableName() const { return Open(impl_).TableName(); }

void Recordset::SetIndex(std::string_view indexName) { Open(impl_).SetIndex(indexName); }
std::string Recordset::Index() const { return Open(impl_).Index(); }
void Recordset::Seek(const std::vector<Value>& keys) { Open(impl_).Seek(keys); }
bool Recordset::NoMatch() const { return Open(impl_).NoMatch(); }

void Recordset::MoveFirst() { Open(impl_).MoveFirst(); }
void Recordset::MoveLast() { Open(impl_).MoveLast(); }
void Recordset::MoveNext() { Open(impl_).MoveNext(); }
void Recordset::MovePrevious() { Open(impl_).MovePrevious(); }
// Throws on a closed recordset instead of returning true, so a loop on !Eof() does not end quietly
// there.
bool Recordset::Eof() const { return Open(impl_).Eof(); }
bool Recordset::Bof() const { return Open(impl_).Bof(); }

long Recordset::RecordCount() const { return Open(impl_).RecordCount(); }
long Recordset::AbsolutePosition() const { return Open(impl_).AbsolutePosition(); }
void Recordset::SetAbsolutePosition(long position) { Open(impl_).SetAbsolutePosition(position); }

void Recordset::FindFirst(const std::vector<Criterion>& criteria) { Open(impl_).FindFirst(criteria); }
void Recordset::FindNext(const std::vector<Criterion>& criteria) { Open(impl_).FindNext(criteria); }

int Recordset::FieldCount() const { return Open(impl_).FieldCount(); }
std::string Recordset::FieldName(int position) const { return Open(impl_).FieldName(position); }
Value Recordset::Field(std::string_view name) const {
  RecordsetImpl& impl = Open(impl_);
  return impl.Field(impl.FieldPosition(name));
}
int Recordset::FieldPosition(std::string_view name) const { return Open(impl_).FieldPosition(name); }
Value Recordset::Field(int position) const { return Open(impl_).Field(position); }

void Recordset::AddNew() { Open(impl_).AddNew(); }
void Recordset::Edit() { Open(impl_).Edit(); }
void Recordset::SetField(std::string_view name, const Value& value) {
  // An unknown name throws in FieldPosition, before the edit buffer is touched.
  RecordsetImpl& impl = Open(impl_);
  impl.SetField(impl.FieldPosition(name), value);
}
void Recordset::SetField(int position, const Value& value) { Open(impl_).SetField(position, value); }
// After Edit with no field assigned, this runs no UPDATE, yet LastModified() still becomes the
// edited row.
void Recordset::Update() { Open(impl_).Update(); }
void Recordset::CancelUpdate() { Open(impl_).CancelUpdate(); }
void Recordset::Delete() { Open(impl_).Delete(); }

Bookmark Recordset::LastModified() const { return Open(impl_).LastModified(); }
Bookmark Recordset::GetBookmark() const { return Open(impl_).GetBookmark(); }
void Recordset::SetBookmark(Bookmark bookmark) { Open(impl_).SetBookmark(bookmark); }
RecordsetCounters Recordset::CountersForTests() const { return Open(impl_).Counters(); }

}  // namespace data
