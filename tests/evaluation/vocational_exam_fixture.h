#pragma once
// A program folder with one vocational exam "12": its constants, keys and a reader file written by
// the test, and the run's scripted dialogs.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "evaluation/vocational_run.h"
#include "support/program_folder.h"
#include "support/scripted_run_dialogs.h"
#include "text/cp1254.h"

namespace evaluation {

class VocationalExamTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  VocationalExamTest() { state.context.currentVocationalExamNo = "12"; }

  void AddConstants(const data::Value& dy, const data::Value& coefficient, const data::Value& course = "MAT") {
    data::Recordset rs = state.dbsDb.OpenTable("sabit");
    rs.AddNew();
    rs.SetField("s_no", data::Value("12"));
    rs.SetField("dy", dy);
    rs.SetField("SOZ_SAP", coefficient);
    rs.SetField("Ders1", course);
    rs.Update();
  }

  // Keys by booklet letter; an empty text leaves the field empty.
  void AddKeys(const std::map<char, std::string>& keys, const std::string& examNo = "12") {
    data::Recordset rs = state.dbsDb.OpenTable("Cevap");
    rs.AddNew();
    rs.SetField("s_no", data::Value(examNo));
    for (const auto& [letter, key] : keys)
      if (!key.empty()) rs.SetField(std::string("sozel_") + static_cast<char>(letter - 'A' + 'a'), data::Value(key));
    rs.Update();
  }

  // A line of the vocational layout: name 20, number 11, booklet 1, answers.
  static std::string Line(const std::string& name, const std::string& number, const std::string& booklet,
                          const std::string& answers) {
    return Padded(name, 20) + Padded(number, 11) + booklet + answers;
  }
  static std::string Padded(const std::string& s, size_t width) {
    size_t characters = 0;
    for (unsigned char c : s) characters += (c & 0xC0) != 0x80;
    return s + std::string(characters < width ? width - characters : 0, ' ');
  }

  // Writes `name`.dat in the program folder, each line ended by CR LF.
  void WriteReaderFile(const std::vector<std::string>& lines, const std::string& name = "DBS") {
    std::ofstream out(folder / (name + ".dat"), std::ios::binary);
    for (const std::string& line : lines) out << text::EncodeCp1254(line) << "\r\n";
  }

  RunOutcome Evaluate(const std::optional<std::string>& typed = std::string("DBS")) {
    dialogs.inputs.push_back(typed);
    return EvaluateVocationalExam(state, dialogs, [this](double done, double total) {
      if (done == 0) phaseTotals.push_back(total);
      else lastDone = done;
      ++progressCalls;
    });
  }

  std::vector<std::map<std::string, data::Value>> Rows(const std::string& table) {
    std::vector<std::map<std::string, data::Value>> rows;
    if (!state.dbsDb.HasTable(table)) return rows;
    data::Recordset rs = state.dbsDb.OpenTable(table);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      std::map<std::string, data::Value> row;
      for (int i = 0; i < rs.FieldCount(); ++i) row[rs.FieldName(i)] = rs.Field(i);
      rows.push_back(std::move(row));
    }
    return rows;
  }

  apptest::ScriptedRunDialogs dialogs;
  std::vector<double> phaseTotals;
  double lastDone = 0;
  int progressCalls = 0;
};

}  // namespace evaluation
