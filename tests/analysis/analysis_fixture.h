#pragma once
// A program folder with a faculty exam "0001" and a vocational exam "12": their constants, keys,
// booklet orders and results rows written by the test through the data layer; the runs' scripted
// dialogs and recorded progress; the analysis tables read back in the order their rows were added.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/exam_tables.h"
#include "support/program_folder.h"
#include "support/scripted_run_dialogs.h"

namespace data {
inline void PrintTo(const Value& v, std::ostream* os) { *os << (v.IsNull() ? "Null" : "'" + v.AsText() + "'"); }
}  // namespace data

namespace analysistest {

// A results row: booklet letter, mark string (Null for a roster student without a sheet) and the
// student number.
struct Sheet {
  data::Value booklet;
  data::Value marks;
  data::Value number = data::Value();
};

using Row = std::map<std::string, data::Value>;

class AnalysisTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  static constexpr const char* kExam = "0001";
  static constexpr const char* kVocationalExam = "12";

  AnalysisTest() {
    state.context.currentExamNo = kExam;
    state.context.currentVocationalExamNo = kVocationalExam;
  }

  // The exam's sabit row and courseTable: course slot k + 1 has names[k] and counts[k].
  void SetCourses(const std::vector<std::string>& names, const std::vector<int>& counts) {
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.AddNew();
    sabit.SetField("s_no", data::Value(kExam));
    for (size_t k = 0; k < counts.size(); ++k) {
      sabit.SetField("Munit" + std::to_string(k + 1), data::Value(names[k]));
      sabit.SetField("Munit" + std::to_string(k + 1) + "ss", data::Value(counts[k]));
      state.context.courseTable[k] = {names[k], counts[k]};
    }
    sabit.Update();
  }

  // Sorular: the courses of booklet `letter` ("B" to "E") in block order, one row per course.
  void SetBlockOrder(char letter, const std::vector<int>& courses) {
    data::Recordset sorular = state.sinavDb.OpenTable("Sorular");
    for (size_t i = 0; i < courses.size(); ++i) {
      sorular.AddNew();
      sorular.SetField("S_No", data::Value(kExam));
      sorular.SetField("A", data::Value(courses[i]));
      sorular.SetField(std::string(1, letter), data::Value(static_cast<int>(i + 1)));
      sorular.Update();
    }
  }

  void SetKeys(const std::map<char, std::string>& keys) {
    for (const auto& [letter, key] : keys) state.context.answerKeys[static_cast<size_t>(letter - 'A')] = key;
  }

  // The faculty results table with the sheets in rank order (der_KPS 1, 2, ...), added in the
  // reverse order so that the rank order is the index's and not the table's (`addedInOrder`: as
  // given, for the runs that read the table's own order).
  void SetResults(const std::vector<Sheet>& sheets, bool addedInOrder = false) {
    const std::string table = data::ResultTableName(kExam);
    data::CreateExamResultTable(state.sinavDb, table);
    data::Recordset rs = state.sinavDb.OpenTable(table);
    for (size_t n = 0; n < sheets.size(); ++n) {
      const size_t i = addedInOrder ? n : sheets.size() - 1 - n;
      rs.AddNew();
      rs.SetField("E_KT", sheets[i].booklet);
      rs.SetField("E_CEVSOS", sheets[i].marks);
      rs.SetField("E_Grno", sheets[i].number);
      rs.SetField("der_KPS", data::Value(static_cast<int>(i + 1)));
      rs.Update();
    }
  }

  // The vocational exam: course name, question count text, keys and results in table order.
  void SetVocationalExam(const std::string& course, const std::string& count, const std::map<char, std::string>& keys,
                         const std::vector<Sheet>& sheets) {
    state.context.vocationalCourseName = course;
    state.context.vocationalQuestionCount = count;
    for (const auto& [letter, key] : keys) state.context.vocationalAnswerKeys[static_cast<size_t>(letter - 'A')] = key;
    const std::string table = data::ResultTableName(kVocationalExam);
    data::CreateVocationalResultTable(state.dbsDb, table);
    data::Recordset rs = state.dbsDb.OpenTable(table);
    for (const Sheet& sheet : sheets) {
      rs.AddNew();
      rs.SetField("E_KT", sheet.booklet);
      rs.SetField("E_CEVSOS", sheet.marks);
      rs.SetField("E_Grno", sheet.number);
      rs.Update();
    }
  }

  app::ProgressCallback Progress() {
    return [this](double done, double total) {
      if (done == 0) phases.push_back(total);
      else ++steps;
    };
  }

  static std::vector<Row> Rows(data::Database& db, const std::string& table) {
    std::vector<Row> rows;
    data::Recordset rs = db.OpenTable(table);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      Row row;
      for (int i = 0; i < rs.FieldCount(); ++i) row[rs.FieldName(i)] = rs.Field(i);
      rows.push_back(std::move(row));
    }
    return rows;
  }
  std::vector<Row> Frekans() { return Rows(state.sinavDb, "Frekans"); }

  // The row of the key; fails the test when there is none.
  static Row Find(const std::vector<Row>& rows, const std::string& booklet, const std::string& section, int question) {
    for (const Row& row : rows)
      if (row.at("Kitap") == data::Value(booklet) && row.at("SozelSayisal") == data::Value(section) &&
          row.at("SoruNo").AsInteger() == question)
        return row;
    ADD_FAILURE() << "no row " << booklet << " " << section << " " << question;
    return {};
  }

  // A row written before the run, to see whether the run kept or replaced the table.
  static void AddEarlierRow(data::Database& db, const std::string& table) {
    data::Recordset rs = db.OpenTable(table);
    rs.AddNew();
    rs.SetField("Kitap", data::Value("Z"));
    rs.SetField("SozelSayisal", data::Value("Eski"));
    rs.SetField("SoruNo", data::Value(1));
    rs.Update();
  }

  apptest::ScriptedRunDialogs dialogs;
  std::vector<double> phases;
  int steps = 0;
};

}  // namespace analysistest
