#pragma once
// The rows of PuanTablo of one exam for DBGrid1 of frmDBSPuan: "s_no", "A" to "E", a seventh
// column without caption or field, and "Puan". Only "Puan" can be edited (at most 4 characters);
// an edit is stored through the data layer at once. Rows are neither added nor deleted here.
#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "data/database.h"

namespace keysforms {

inline constexpr int kPointColumn = 7;
inline constexpr int kPointMaxLength = 4;

class QuestionPointModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  QuestionPointModel(data::Database& dbsDb, std::string examNo, QObject* parent = nullptr);

  // Re-reads the exam's rows ordered by the number the booklet's field (0 = "A" .. 4 = "E") holds.
  void ReadOrderedBy(int booklet);
  // The message of the last failed read or store ("" when none).
  const std::string& LastError() const { return lastError_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  struct Row {
    data::Bookmark bookmark;
    std::vector<QString> cells;  // s_no, A..E, (none), Puan
  };
  data::Database& db_;
  std::string examNo_;
  data::Recordset rows_;
  std::vector<Row> cache_;
  std::string lastError_;
};

}  // namespace keysforms
