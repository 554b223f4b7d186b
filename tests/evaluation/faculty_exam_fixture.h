#pragma once
// A program folder with one faculty exam "0001": constants, keys and a reader file written by the
// test, and the run's scripted dialogs.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "data/exam_tables.h"
#include "evaluation/faculty_run.h"
#include "support/program_folder.h"
#include "support/scripted_run_dialogs.h"
#include "text/cp1254.h"

namespace data {
inline void PrintTo(const Value& v, std::ostream* os) { *os << (v.IsNull() ? "Null" : "'" + v.AsText() + "'"); }
}  // namespace data

namespace evaluation {

class FacultyExamTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  FacultyExamTest() {
    state.context.currentExamNo = "0001";
    state.settings.studentNoLength = 10;
  }

  // The exam's sabit row: question counts and weights per slot from 1, penalty divisor.
  void AddConstants(const std::vector<int>& counts, const std::vector<float>& weights, const data::Value& dy,
                    const data::Value& ayri = data::Value()) {
    data::Recordset rs = state.sinavDb.OpenTable("sabit");
    rs.AddNew();
    rs.SetField("s_no", data::Value("0001"));
    rs.SetField("dy", dy);
    for (int k = 1; k <= 30; ++k) {
      const size_t i = static_cast<size_t>(k - 1);
      rs.SetField("Munit" + std::to_string(k) + "ss", data::Value(i < counts.size() ? counts[i] : 0));
      if (i < weights.size()) rs.SetField("Munit" + std::to_string(k) + "ks", data::Value(weights[i]));
    }
    if (!ayri.IsNull()) rs.SetField("Ayri", ayri);
    rs.Update();
  }

  void AddKeys(const std::map<char, std::string>& keys) {
    data::Recordset rs = state.sinavDb.OpenTable("Cevap");
    rs.AddNew();
    rs.SetField("s_no", data::Value("0001"));
    for (const auto& [letter, key] : keys)
      if (!key.empty()) rs.SetField(std::string("sozel_") + static_cast<char>(letter - 'A' + 'a'), data::Value(key));
    rs.Update();
  }

  // A reader line of the default layout: name 20, number 10, booklet 1, answers.
  static std::string Line(const std::string& name, const std::string& number, const std::string& booklet,
                          const std::string& answers) {
    return Padded(name, 20) + Padded(number, 10) + booklet + answers;
  }
  // Filled with blanks to `width` characters (counted as single-byte characters of the file).
  static std::string Padded(const std::string& s, size_t width) {
    size_t characters = 0;
    for (unsigned char c : s) characters += (c & 0xC0) != 0x80;
    return s + std::string(characters < width ? width - characters : 0, ' ');
  }

  std::string WriteReaderFile(const std::vector<std::string>& lines, const std::string& name = "okuma.dat") {
    const std::filesystem::path path = folder / name;
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << text::EncodeCp1254(line) << "\r\n";
    return path.string();
  }

  RunOutcome Evaluate() {
    return EvaluateFacultyExam(state, dialogs, [this](double done, double total) {
      if (done == 0) phaseTotals.push_back(total);
      ++progressCalls;
    });
  }

  // The rows of a table in the order added, each field by name.
  std::vector<std::map<std::string, data::Value>> Rows(const std::string& table) {
    std::vector<std::map<std::string, data::Value>> rows;
    if (!state.sinavDb.HasTable(table)) return rows;
    data::Recordset rs = state.sinavDb.OpenTable(table);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      std::map<std::string, data::Value> row;
      for (int i = 0; i < rs.FieldCount(); ++i) row[rs.FieldName(i)] = rs.Field(i);
      rows.push_back(std::move(row));
    }
    return rows;
  }

  apptest::ScriptedRunDialogs dialogs;
  std::vector<double> phaseTotals;
  int progressCalls = 0;
};

}  // namespace evaluation
