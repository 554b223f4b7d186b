#pragma once
// A program folder at the full layout with the rows the key tests need: an exam's constants
// (question counts), its booklet orders in Sorular and its point rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/database.h"
#include "support/program_folder.h"

namespace keystest {

struct BookletOrderRow {
  std::string exam;
  data::Value course;  // A
  int b = 0, c = 0, d = 0, e = 0;
};

class KeysTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  static constexpr const char* kExam = "0007";

  KeysTest() { state.context.currentExamNo = kExam; }

  // The exam's sabit row with the counts of courses 1, 2, ... (the rest empty).
  void AddConstants(const std::string& exam, const std::vector<int>& counts) {
    apptest::AddFacultyExam(state, exam);
    data::Recordset rs = state.sinavDb.OpenTable("sabit");
    rs.SetIndex("S_NO");
    rs.Seek({data::Value(exam)});
    ASSERT_FALSE(rs.NoMatch());
    rs.Edit();
    for (std::size_t k = 0; k < counts.size(); ++k) rs.SetField("Munit" + std::to_string(k + 1) + "ss", data::Value(counts[k]));
    rs.Update();
  }

  void AddOrders(const std::vector<BookletOrderRow>& rows) {
    data::Recordset rs = state.sinavDb.OpenTable("Sorular");
    for (const BookletOrderRow& row : rows) {
      rs.AddNew();
      rs.SetField("S_No", data::Value(row.exam));
      rs.SetField("A", row.course);
      rs.SetField("B", data::Value(row.b));
      rs.SetField("C", data::Value(row.c));
      rs.SetField("D", data::Value(row.d));
      rs.SetField("E", data::Value(row.e));
      rs.Update();
    }
  }

  // A row of PuanTablo: exam, A and Puan (B..E empty).
  void AddPointRow(const std::string& exam, const std::string& a, const data::Value& puan = {}) {
    data::Recordset rs = state.dbsDb.OpenTable("PuanTablo");
    rs.AddNew();
    rs.SetField("s_no", data::Value(exam));
    rs.SetField("A", data::Value(a));
    if (!puan.IsNull()) rs.SetField("Puan", puan);
    rs.Update();
  }

  // The exam's point rows in the order of A taken as a number: (A, B, C, D, E, Puan).
  std::vector<std::vector<std::string>> PointRows(const std::string& exam) {
    data::Recordset rs = state.dbsDb.OpenQuery(
        {"PuanTablo", {{"s_no", data::Criterion::Op::Equals, data::Value(exam)}}, {{"A", true}}});
    std::vector<std::vector<std::string>> rows;
    if (rs.RecordCount() == 0) return rows;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      std::vector<std::string> row;
      for (const char* f : {"A", "B", "C", "D", "E", "Puan"}) row.push_back(rs.Field(f).AsText());
      rows.push_back(row);
    }
    return rows;
  }

  // The stored keys of the exam's Cevap row in the database, "" for Null.
  std::vector<std::string> StoredKeys(data::Database& db, const std::string& exam) {
    data::Recordset rs = db.OpenQuery({"Cevap", {{"s_no", data::Criterion::Op::Equals, data::Value(exam)}}, {}});
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    std::vector<std::string> keys;
    for (const char* f : {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e"}) keys.push_back(rs.Field(f).AsText());
    return keys;
  }
  std::vector<std::string> FirstTemporaryKeys(data::Database& db) {
    data::Recordset rs = db.OpenTable("gecicicevap");
    rs.MoveFirst();
    std::vector<std::string> keys;
    for (const char* f : {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e"}) keys.push_back(rs.Field(f).AsText());
    return keys;
  }
};

// "ABCDE..." cycling, `length` characters.
inline std::string Letters(std::size_t length) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += static_cast<char>('A' + i % 5);
  return s;
}

}  // namespace keystest
