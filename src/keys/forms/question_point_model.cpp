/*
 * Serves one exam's point rows to a grid from cached texts and writes single edits back.
 * ReadOrderedBy copies each record's texts together with its bookmark; display uses only the
 * cache, while setData follows the bookmark back to the record. The recordset therefore stays open
 * between calls. Database errors are caught and kept as text for the owner to fetch.
 */
#include "keys/forms/question_point_model.h"

#include "keys/answer_key_string.h"

namespace keysforms {
namespace {

// The position is the grid column. kPointColumn must stay the index of "Puan", and columnCount the
// length of this list.
constexpr const char* kColumnFields[8] = {"s_no", "A", "B", "C", "D", "E", nullptr, "Puan"};

}  // namespace

// The database is held by reference and must outlive the model.
QuestionPointModel::QuestionPointModel(data::Database& dbsDb, std::string examNo, QObject* parent)
    : QAbstractTableModel(parent), db_(dbsDb), examNo_(std::move(examNo)) {}

// booklet must be 0 to 4, as it is not checked here. The catch lies inside the reset so that
// endResetModel runs after a failure too; rows cached before the failure stay.
void QuestionPointModel::ReadOrderedBy(int booklet) {
  beginResetModel();
  cache_.clear();
  lastError_.clear();
  try {
    const char* field = keys::kBookletLetters[static_cast<std::size_t>(booklet)];
    rows_ = db_.OpenQuery({"PuanTablo", {{"s_no", data::Criterion::Op::Equals, data::Value(examNo_)}}, {{field, true}}});
    if (rows_.RecordCount() > 0)
      for (rows_.MoveFirst(); !rows_.Eof(); rows_.MoveNext()) {
        Row row{rows_.GetBookmark(), {}};
        // The column without a field gets an empty text, so that cell positions match grid
        // columns.
        for (const char* f : kColumnFields) row.cells.push_back(f ? QString::fromStdString(rows_.Field(f).AsText()) : QString());
        cache_.push_back(std::move(row));
      }
  } catch (const data::DbError& error) {
    lastError_ = error.what();
  }
  endResetModel();
}

int QuestionPointModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cache_.size());
}

int QuestionPointModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 8; }

// The edit role gives the same text, so a box opens with the current point in it.
QVariant QuestionPointModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return cache_[static_cast<std::size_t>(index.row())].cells[static_cast<std::size_t>(index.column())];
}

QVariant QuestionPointModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return {};
  const char* field = kColumnFields[section];
  return field ? QString::fromUtf8(field) : QString();
}

Qt::ItemFlags QuestionPointModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.column() == kPointColumn) flags |= Qt::ItemIsEditable;
  return flags;
}

bool QuestionPointModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != kPointColumn || role != Qt::EditRole) return false;
  Row& row = cache_[static_cast<std::size_t>(index.row())];
  // Keeps the limit for callers other than the typed box: "12345" becomes "1234".
  const QString typed = value.toString().left(kPointMaxLength);
  // An unchanged text counts as stored without touching the database.
  if (typed == row.cells[kPointColumn]) return true;
  try {
    rows_.SetBookmark(row.bookmark);
    rows_.Edit();
    // If the store fails, the edit begun by Edit() is cancelled before the error goes on;
    // otherwise the recordset would be left in the middle of an edit.
    try {
      rows_.SetField("Puan", data::Value(typed.toStdString()));
      rows_.Update();
    } catch (...) {
      rows_.CancelUpdate();
      throw;
    }
  } catch (const data::DbError& error) {
    lastError_ = error.what();
    return false;
  }
  lastError_.clear();
  // Changed only after the update succeeded, so a failed store leaves the old point on display.
  row.cells[kPointColumn] = typed;
  emit dataChanged(index, index);
  return true;
}

}  // namespace keysforms
