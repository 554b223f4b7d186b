/*
 * Fills the editor's boxes from the stored rows of one exam. LoadEditor looks the exam up in
 * data1Rs; a found row goes through LoadFoundRow and LoadBookletOrder, a missing one is added with
 * its number. The flags, practical points and ratios follow from the side tables through
 * sideTableRs. The order matters, since WriteText runs the change handlers: later steps overwrite
 * what earlier handlers derived. Reads are wrapped in small Statement blocks so that one failing
 * field does not stop the rest.
 */
#include "constants/editor_load.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "constants/statement.h"
#include "data/date_serial.h"
#include "text/number_forms.h"

namespace constants {
namespace {

using data::Value;

// Writes the stored value into a box unless it is Null (a field without a value leaves the box).
void WriteUnlessNull(EditorBoxes& boxes, BoxArray array, int index, const Value& value) {
  if (!value.IsNull()) boxes.WriteText(array, index, StoredValueText(value));
}

// Unlike WriteUnlessNull this yields an empty text, so the box loses what it held before.
std::string EmptyOr(const Value& value) { return value.IsEmpty() ? std::string() : StoredValueText(value); }

// Steps 5 to 9 on the found sabit row.
void LoadFoundRow(EditorBoxes& boxes, EditorState& state, const LoadInputs& inputs) {
  data::Recordset& row = state.data1Rs;
  state.rowMissing = 0;
  Statement([&] { boxes.WriteText(BoxArray::TxtFields1, kExamNumberBox, StoredValueText(row.Field("s_no"))); });
  Statement([&] { boxes.WriteText(BoxArray::TxtFields1, kDateBox, EmptyOr(row.Field("tarih"))); });
  Statement([&] {
    Value institution = row.Field("der_adi");
    boxes.WriteText(BoxArray::TxtFields1, kInstitutionBox,
                    institution.IsEmpty() ? inputs.institutionName : StoredValueText(institution));
  });
  Statement([&] { boxes.WriteText(BoxArray::TxtFields1, kDescriptionBox, EmptyOr(row.Field("Aciklama"))); });
  Statement([&] {
    Value penalty = row.Field("dy");
    // The write runs txtFields1_Change, which enables or disables Check1; its stored state follows
    // further down, from field b.
    boxes.WriteText(BoxArray::TxtFields1, kPenaltyBox, penalty.IsEmpty() ? "0" : StoredValueText(penalty));
  });
  for (int k = 1; k <= kCourseSlots; ++k)
    Statement([&] { boxes.WriteText(BoxArray::Text1, k - 1, EmptyOr(row.Field(CourseNameField(k)))); });
  for (int k = 1; k <= kCourseSlots; ++k)
    Statement([&] {
      Value coefficient = row.Field(CoefficientField(k));
      boxes.WriteText(BoxArray::Text4, CoefficientBox(k), coefficient.IsEmpty() ? "" : StoredValueText(coefficient));
    });

  // Holds back the total and ranges for the first count written; txtFields_Change then switches
  // the flag on again. The count writes also put halves into the threshold boxes.
  state.recalcEnabled = false;
  for (int k = 1; k <= kCourseSlots; ++k)
    Statement([&] { WriteUnlessNull(boxes, BoxArray::TxtFields, CountBox(k), row.Field(CountField(k))); });
  std::vector<ComboEntry> courses;
  // Needs the names and counts loaded above. The slot is kept because list places differ from it:
  // with counts in slots 1 and 3, the second entry has slot 3.
  for (int k = 1; k <= kCourseSlots; ++k)
    if (EditorBoxes::NumericValue(boxes.Text(BoxArray::TxtFields, CountBox(k))) > 0)
      courses.push_back({boxes.Text(BoxArray::Text1, k - 1), k});
  boxes.SetComboEntries(1, std::move(courses));

  Statement([&] {
    Value all = row.Field("b");
    // Ticked unless b holds 0, so Null ticks it too. A changed state is copied to all Check3
    // boxes, and the stored flags replace those copies later.
    boxes.WriteCheck1(!all.IsNull() && all.AsDouble() == 0 ? kClear : kTicked);
  });
  Statement([&] {
    // Cleared first, so a failed read of Ayri leaves it clear.
    boxes.WriteCheck2(kClear);
    Value separate = row.Field("Ayri");
    if (!separate.IsEmpty() && separate.AsText() != "0") boxes.WriteCheck2(kTicked);
  });
  // Counts sit in boxes 0 to 14 and 30 to 44, their thresholds 15 places further: i = 0 fills 15
  // and 45, i = 14 fills 29 and 59.
  for (int i = 0; i <= 14; ++i) {
    // On for the last pass at the latest, so the total and ranges are computed with all counts
    // loaded.
    if (i == 14) state.recalcEnabled = true;
    for (int index : {i, i + 30}) {
      Statement([&] {
        // Without the tick the "0" replaces the half that the count's handler wrote; with it, a
        // count of 7 gives 3, or 3.5 with fractions.
        std::string threshold = "0";
        if (boxes.Check1() == kTicked) {
          double half = EditorBoxes::NumericValue(boxes.Text(BoxArray::TxtFields, index)) / 2;
          if (!boxes.FractionalThresholds()) half = std::floor(half);
          threshold = text::FormatTurkishNumber(half);
        }
        boxes.WriteText(BoxArray::TxtFields, index + 15, threshold);
      });
    }
  }
}

// Step 10: the booklet positions B to E, through a fresh constantsDb.
void LoadBookletOrder(EditorBoxes& boxes, EditorState& state) {
  Statement([&] {
    // Closed before its database is replaced, since sideTableRs is opened from constantsDb.
    state.sideTableRs.Close();
    state.constantsDb = data::Database::Open(state.databasePath);
  });
  data::Recordset order;
  if (!Statement([&] { order = state.constantsDb.OpenTable("Sorular"); })) return;
  bool hasRows = false;
  Statement([&] {
    // Stays false when the count cannot be read, and the booklet boxes then keep their contents.
    hasRows = order.RecordCount() >= 1;
    if (!hasRows) return;
    order.SetIndex("A");
    order.MoveFirst();
  });
  if (!hasRows) return;
  for (int k = 1; k <= kCourseSlots; ++k)
    Statement([&] {
      order.Seek({Value(boxes.Text(BoxArray::TxtFields1, kExamNumberBox)), Value(k)});
      // Leaves this row's boxes alone and goes on with the next k. Booklet A is not read, as j
      // starts at 1.
      if (order.NoMatch()) return;
      for (int j = 1; j < kBookletCount; ++j)
        Statement([&] { WriteUnlessNull(boxes, BoxArray::Text3, BookletBox(k, j), order.Field(BookletField(j))); });
    });
}

// Steps 12.1 to 12.3 and 13.1 to 13.3: the side table into sideTableRs, its row added under the
// trimmed number when the table holds rows of other exams; true when the exam's row is current.
bool OpenSideTableRow(EditorState& state, const char* table, const std::string& examNo) {
  data::Recordset& rs = state.sideTableRs;
  if (!Statement([&] {
        rs.Close();
        rs = state.constantsDb.OpenTable(table);
        rs.SetIndex("Bir");
      }))
    return false;
  Statement([&] {
    // An empty table gets no row here; the seek below then finds none and the caller skips its
    // boxes.
    if (rs.RecordCount() < 1) return;
    rs.MoveFirst();
    rs.Seek({Value(SideTableKey(examNo))});
    if (!rs.NoMatch()) return;
    rs.AddNew();
    try {
      rs.SetField("s_no", Value(SideTableKey(examNo)));
      rs.Update();
    } catch (...) {
      // Drops the half-made row so that the recordset is not left adding, then passes the failure
      // on to Statement.
      rs.CancelUpdate();
      throw;
    }
  });
  bool found = false;
  // Sought afresh, whether the row was there or has just been added; a failure on the way leaves
  // found false.
  Statement([&] {
    rs.MoveFirst();
    rs.Seek({Value(examNo)});
    found = !rs.NoMatch();
  });
  return found;
}

void LoadFlagsAndPractical(EditorBoxes& boxes, EditorState& state, const std::string& examNo,
                           std::array<Value, kCourseSlots>& thresholdFlags) {
  if (!OpenSideTableRow(state, "sabit2", examNo)) return;
  data::Recordset& rs = state.sideTableRs;
  for (int k = 1; k <= kCourseSlots; ++k)
    Statement([&] {
      Value flag = rs.Field(FlagField(k));
      if (flag.IsNull()) return;
      const auto stateValue = flag.AsInteger();
      // Any other number leaves the box as Check1 set it.
      if (stateValue == kClear || stateValue == kTicked || stateValue == kGreyed)
        boxes.WriteCheck3(k - 1, static_cast<int>(stateValue));
    });
  // Takes the values as stored, including Null and numbers the boxes refused. Without a row the
  // function has already returned and the caller's flags stay unchanged.
  for (int k = 1; k <= kCourseSlots; ++k) Statement([&] { thresholdFlags[k - 1] = rs.Field(FlagField(k)); });
  for (int k = 1; k <= kCourseSlots; ++k)
    Statement([&] { WriteUnlessNull(boxes, BoxArray::Text4, PracticalBox(k), rs.Field(PracticalField(k))); });
}

void LoadRatios(EditorBoxes& boxes, EditorState& state, const std::string& examNo) {
  // Comes after the counts on purpose: a ratio write runs Text5_Change, which replaces the
  // threshold set earlier. A count of 20 with ratio 40 gives 8. A Null ratio leaves both boxes
  // alone.
  if (!OpenSideTableRow(state, "sabit3", examNo)) return;
  for (int k = 1; k <= kCourseSlots; ++k)
    Statement([&] { WriteUnlessNull(boxes, BoxArray::Text5, k - 1, state.sideTableRs.Field(RatioField(k))); });
}

}  // namespace

data::DateValue SystemToday() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the additions.
  return {data::DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)};
}

std::string StoredValueText(const Value& value) {
  if (value.IsDouble()) return text::FormatTurkishNumber(value.AsDouble(), text::kSingleDigits);
  if (const data::DateValue* date = value.AsDate()) return data::FormatDateSerial(date->serial);
  return value.AsText();
}

void LoadEditor(EditorBoxes& boxes, EditorState& state, const LoadInputs& inputs,
                std::array<Value, kCourseSlots>& thresholdFlags) {
  const std::string& examNo = inputs.currentExamNo;
  state.rowMissing = 0;
  bool tableEmpty = false;
  // If the count cannot be read, tableEmpty stays false and the search below is tried.
  Statement([&] { tableEmpty = state.data1Rs.RecordCount() < 1; });
  if (tableEmpty) {
    state.rowMissing = 1;
  } else {
    state.findCriterion = "S_NO = '" + examNo + "'";
    bool matched = false;
    Statement([&] {
      state.data1Rs.MoveFirst();
      state.data1Rs.FindFirst({{"s_no", data::Criterion::Op::Equals, Value(examNo)}});
      matched = !state.data1Rs.NoMatch();
    });
    if (!matched) {
      state.rowMissing = 1;
      // Institution and date are the defaults for an exam without a row; an empty table skips
      // them.
      Statement([&] { boxes.WriteText(BoxArray::TxtFields1, kInstitutionBox, inputs.institutionName); });
      Statement([&] { boxes.WriteText(BoxArray::TxtFields1, kDateBox, data::FormatDateSerial(inputs.today().serial)); });
    } else {
      LoadFoundRow(boxes, state, inputs);
      LoadBookletOrder(boxes, state);
    }
  }
  // Reached from an empty table and from a failed search. The row gets its number alone, and a
  // later save finds it and edits it.
  if (state.rowMissing == 1) {
    Statement([&] {
      data::Recordset& rs = state.data1Rs;
      rs.AddNew();
      try {
        rs.SetField("s_no", Value(examNo));
        rs.Update();
      } catch (...) {
        rs.CancelUpdate();
        throw;
      }
    });
    // Separate from the adding above, so the box shows the number even when the row could not be
    // stored.
    Statement([&] { boxes.WriteText(BoxArray::TxtFields1, kExamNumberBox, examNo); });
  }
  LoadFlagsAndPractical(boxes, state, examNo, thresholdFlags);
  LoadRatios(boxes, state, examNo);
}

}  // namespace constants
