#include "app/exam_list.h"

#include "app/exam_numbers.h"

namespace app {
namespace {

constexpr const char* kDescriptionSeparator = "  -  ";

std::string WithDescription(std::string item, const data::Value& description) {
  // A description of a single blank still brings the separator: only a length of 0 is empty.
  if (!description.IsEmpty()) item += kDescriptionSeparator + description.AsText();
  return item;
}

}  // namespace

std::vector<std::string> ExamListItems(AppState& state, Mode mode) {
  std::vector<std::string> items;
  state.examListNumbers.clear();
  const bool faculty = mode == Mode::Faculty;
  data::Recordset& exams = faculty ? state.recordsets.sabitRs : state.recordsets.dbsSabitRs;
  // A table that cannot be read lists what was read so far; the chooser shows no message.
  try {
    exams.SetIndex(faculty && state.examListOrder != 0 ? "Aciklama" : "TARIH");
    if (exams.RecordCount() == 0) return items;
    for (exams.MoveFirst(); !exams.Eof(); exams.MoveNext()) {
      std::string number = exams.Field("s_no").AsText();
      std::string item;
      if (faculty) {
        number = PaddedExamNumber(number);
        data::Value date = exams.Field("tarih");
        item = date.IsEmpty() ? std::string(10, ' ') : date.AsText();
      } else {
        item = number;
      }
      item = WithDescription(item, exams.Field("Aciklama"));
      state.examListNumbers.push_back(number);
      items.push_back(item);
    }
  } catch (const data::DbError&) {
    state.examListNumbers.resize(items.size());
  }
  return items;
}

}  // namespace app
