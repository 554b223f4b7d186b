/*
 * Stores the editor's boxes for the current exam and brings the exam context up to date.
 * SaveConstants fills empty boxes, turns all boxes into one plan, writes the plan part by part
 * through Part and Store, and calls RefreshExamContext after the commit. The plan is complete
 * before the first write, so the parts handle ready values and no box is checked halfway through.
 */
#include "constants/constants_save.h"

#include "app/exam_context.h"
#include "constants/save_values.h"
#include "constants/statement.h"
#include "data/db_error.h"
#include "data/exam_tables.h"
#include "text/system_reason.h"

namespace constants {
namespace {

using data::Value;

// Step 1: empty count and threshold boxes get "0" (their handler runs), empty names one blank.
void FillEmptyBoxes(EditorBoxes& boxes) {
  // An empty count box resets its threshold too: the "0" runs txtFields_Change, which writes half
  // the count, zero, over what the threshold box held.
  for (int i = 0; i < kTxtFieldsCount; ++i)
    if (boxes.Text(BoxArray::TxtFields, i).empty()) boxes.WriteText(BoxArray::TxtFields, i, "0");
  for (int i = 0; i < kCourseSlots; ++i)
    if (boxes.Text(BoxArray::Text1, i).empty()) boxes.WriteText(BoxArray::Text1, i, " ");
}

// Edit or AddNew must have begun on rs, as Store sees to.
void Write(data::Recordset& rs, const std::vector<FieldWrite>& writes) {
  for (const FieldWrite& w : writes) rs.SetField(w.field, w.value);
  rs.Update();
}

// Edits the row the seek found, or adds one; the plan's fields written and stored.
void Store(data::Recordset& rs, const std::vector<Value>& keys, const std::vector<FieldWrite>& writes) {
  bool found = false;
  // An empty table has no first row to move to, so it goes straight to AddNew.
  if (rs.RecordCount() > 0) {
    rs.MoveFirst();
    rs.Seek(keys);
    found = !rs.NoMatch();
  }
  if (found)
    rs.Edit();
  else
    rs.AddNew();
  Write(rs, writes);
}

// Runs one part of the save; a failure names it.
template <typename F>
void Part(const char* what, F&& part) {
  try {
    part();
  } catch (const data::DbError& e) {
    throw data::DbError(std::string(what) + " kaydedilemedi: " + e.what());
  }
}

}  // namespace

std::optional<std::string> SaveConstants(EditorBoxes& boxes, EditorState& editor, app::AppState& state) {
  const std::string& examNo = state.context.currentExamNo;
  editor.recalcEnabled = false;
  FillEmptyBoxes(boxes);
  editor.recalcEnabled = true;

  data::Database& db = editor.constantsDb;
  try {
    if (!db.IsOpen()) db = data::Database::Open(editor.databasePath);
    // Built before the transaction begins, so a refused box leaves nothing to undo.
    const SavePlan plan = PlanSave(boxes, examNo, db.GetTableDef("sabit"), db.GetTableDef("Sorular"),
                                   db.GetTableDef("sabit2"), db.GetTableDef("sabit3"));
    // Lives inside the try block: a failing part leaves the block before Commit, and the parts
    // already written are undone with it.
    data::Transaction transaction(db);
    Part("Sınavın sabit bilgileri", [&] {
      data::Recordset rs = db.OpenTable("sabit");
      rs.SetIndex("S_NO");
      Store(rs, {Value(examNo)}, plan.sabit);
    });
    Part("Pratik puan tablosu", [&] {
      const std::string practical = data::PracticalTableName(examNo);
      if (!db.HasTable(practical)) data::CreatePracticalTable(db, practical);
    });
    Part("Kitapçık yerleşimi", [&] {
      data::Recordset rs = db.OpenTable("Sorular");
      rs.SetIndex("A");
      // The exam half of the key is the box text that LoadBookletOrder also seeks with; the two
      // must stay alike. Row 1 takes plan.sorular[0].
      for (int k = 1; k <= kCourseSlots; ++k)
        Store(rs, {Value(boxes.Text(BoxArray::TxtFields1, kExamNumberBox)), Value(k)}, plan.sorular[k - 1]);
    });
    Part("Baraj ve pratik bilgileri", [&] {
      data::Recordset rs = db.OpenTable("sabit2");
      rs.SetIndex("Bir");
      Store(rs, {Value(SideTableKey(examNo))}, plan.sabit2);
    });
    Part("Baraj oranları", [&] {
      data::Recordset rs = db.OpenTable("sabit3");
      rs.SetIndex("Bir");
      Store(rs, {Value(SideTableKey(examNo))}, plan.sabit3);
    });
    transaction.Commit();
  } catch (const Refusal& refusal) {
    // A refusal is returned as it stands, without the line that nothing was saved.
    return std::string(refusal.what());
  } catch (const std::exception& e) {
    return text::ExceptionReason(e) + app::kLineBreak + kNothingSavedLine;
  }
  RefreshExamContext(db, state);
  return std::nullopt;
}

void RefreshExamContext(data::Database& db, app::AppState& state) {
  app::ExamContext& context = state.context;
  Statement([&] {
    data::Recordset exams = db.OpenTable("sabit");
    if (app::SeekExamRow(exams, context.currentExamNo)) app::ReadExamConstantsRow(exams, state.settings, context);
  });
  // Zeroed before the read, so a failed opening cannot leave the flags of an earlier exam.
  context.thresholdFlags.fill(Value(0.0));
  Statement([&] {
    data::Recordset flags = db.OpenTable("sabit2");
    if (!app::SeekExamRow(flags, SideTableKey(context.currentExamNo), "Bir")) return;
    // A flag that cannot be read keeps its 0 and the others are still read.
    for (int k = 1; k <= kCourseSlots; ++k)
      Statement([&] { context.thresholdFlags[k - 1] = flags.Field(FlagField(k)); });
  });
}

}  // namespace constants
