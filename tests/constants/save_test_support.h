#pragma once
// An editor over a program folder of its own: the state loaded as the form loads it, the boxes of
// one showing, and the rows read back through the main window's handle.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "constants/constants_save.h"
#include "constants/editor_load.h"
#include "support/program_folder.h"

namespace savetest {

using Fields = std::map<std::string, data::Value>;

class EditorTest : public ::testing::Test, public apptest::ProgramFolderTest {
 protected:
  void SetUp() override { state.context.currentExamNo = "0001"; }
  void AddRowWith(const std::string& table, const Fields& fields) {
    data::Recordset rs = state.sinavDb.OpenTable(table);
    rs.AddNew();
    for (const auto& [name, value] : fields) rs.SetField(name, value);
    rs.Update();
  }
  // The editor shown over the current exam (its load run once).
  constants::EditorBoxes& Show() {
    if (!editor.data1Db.IsOpen()) editor.Load(folder.path());
    boxes = std::make_unique<constants::EditorBoxes>(editor.recalcEnabled, false);
    constants::LoadEditor(*boxes, editor, {state.context.currentExamNo, "Kurum", constants::SystemToday},
                          state.context.thresholdFlags);
    return *boxes;
  }
  void Write(constants::BoxArray a, int i, const std::string& t) { boxes->WriteText(a, i, t); }
  std::optional<std::string> Save() { return constants::SaveConstants(*boxes, editor, state); }
  // The exam's row of a table (key field s_no or S_No), as stored.
  Fields Row(const std::string& table, const std::string& number = "0001", const std::string& keyField = "s_no") {
    data::Recordset rs = state.sinavDb.OpenQuery({table, {{keyField, data::Criterion::Op::Equals, data::Value(number)}}, {}});
    Fields row;
    if (rs.RecordCount() == 0) return row;
    rs.MoveFirst();
    for (int i = 0; i < rs.FieldCount(); ++i) row[rs.FieldName(i)] = rs.Field(i);
    return row;
  }
  // Every row of every constants table, for "nothing changed".
  std::vector<Fields> AllRows() {
    std::vector<Fields> all;
    for (const char* table : {"sabit", "sabit2", "sabit3", "Sorular"}) {
      data::Recordset rs = state.sinavDb.OpenTable(table);
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Fields row{{"table", table}};
        for (int i = 0; i < rs.FieldCount(); ++i) row[rs.FieldName(i)] = rs.Field(i);
        all.push_back(row);
      }
    }
    return all;
  }

  constants::EditorState editor;
  std::unique_ptr<constants::EditorBoxes> boxes;
};

}  // namespace savetest
