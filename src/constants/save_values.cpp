/*
 * Turns the editor's boxes into lists of field values for four tables, without writing to any of
 * them. One planner per table looks up each field's definition, checks and converts the value, and
 * appends it to that table's list in the plan. The first value that does not fit throws a Refusal,
 * so the caller gets either a complete plan or none. Blank boxes are handled field by field: some
 * become Null, others zero, a space or an empty text.
 */
#include "constants/save_values.h"

#include "app/turkish_number.h"
#include "data/date_serial.h"
#include "data/db_error.h"
#include "data/field_value.h"
#include "data/number_text.h"
#include "constants/editor_state.h"
#include "text/numbers.h"
#include "text/turkish.h"

namespace constants {

std::string TooLongMessage(const std::string& label, int size) {
  return label + " en çok " + std::to_string(size) + " karakter olabilir.";
}
std::string NotANumberMessage(const std::string& label) { return label + ": sayı değil."; }
std::string NotADateMessage(const std::string& label) { return label + ": tarih değil."; }
std::string OutOfRangeMessage(const std::string& label) { return label + ": değer alanın sınırları dışında."; }

namespace {

using data::Value;

std::string RowBoxLabel(int k, const char* column) { return RowLabel(k) + " " + column; }

// Appends the value as its field stores it, or refuses with the box's label.
class Planner {
 public:
  // Keeps references only, so the definition and the output list must outlive the planner.
  Planner(const data::TableDef& def, std::vector<FieldWrite>& out) : def_(def), out_(out) {}

  // false when the table lacks the field (nothing is added).
  bool Add(const std::string& field, const Value& value, const std::string& label) {
    const data::FieldDef* f = def_.FindField(field);
    if (!f) return false;
    // Tested before the conversion so that the message can name the limit; a text of exactly the
    // field's size passes.
    if (value.IsText() && f->type == data::FieldType::Text &&
        static_cast<int>(text::CharacterCount(value.AsText())) > f->size)
      throw Refusal(TooLongMessage(label, f->size));
    try {
      // The name is taken from the definition, so the plan carries the table's own spelling.
      out_.push_back({f->name, data::StoredValue(*f, value)});
    } catch (const data::DbError&) {
      // The database error gives way to one that names the box the operator sees.
      throw Refusal(OutOfRangeMessage(label));
    }
    return true;
  }
  // A text: as typed, Null when empty.
  void AddText(const std::string& field, const std::string& text, const std::string& label) {
    // Only a truly empty text becomes Null; blanks are kept as typed.
    Add(field, text.empty() ? Value() : Value(text), label);
  }
  // A number typed with a decimal comma or full stop; Null when empty.
  void AddNumberText(const std::string& field, const std::string& text, const std::string& label) {
    if (text::Trim(text).empty()) {
      Add(field, Value(), label);
      return;
    }
    // "2,5" gives 2.5, and a text that cannot be read refuses the save instead of counting as
    // zero.
    std::optional<double> number = data::ParseNumberText(text);
    if (!number) throw Refusal(NotANumberMessage(label));
    Add(field, Value(*number), label);
  }
  void AddDate(const std::string& field, const std::string& text, const std::string& label) {
    if (text::Trim(text).empty()) {
      Add(field, Value(), label);
      return;
    }
    std::optional<double> serial = data::ParseDateText(text);
    if (!serial) throw Refusal(NotADateMessage(label));
    // The wrapper marks the serial as a date, so it is not passed on as a plain number.
    Add(field, Value(data::DateValue{*serial}), label);
  }

 private:
  const data::TableDef& def_;
  std::vector<FieldWrite>& out_;
};

}  // namespace

SavePlan PlanSave(const EditorBoxes& boxes, const std::string& currentExamNo, const data::TableDef& sabitDef,
                  const data::TableDef& sorularDef, const data::TableDef& sabit2Def,
                  const data::TableDef& sabit3Def) {
  auto box = [&](BoxArray array, int index) -> const std::string& { return boxes.Text(array, index); };
  SavePlan plan;

  Planner sabit(sabitDef, plan.sabit);
  sabit.Add("s_no", Value(currentExamNo), "Sınav No");
  sabit.AddDate("tarih", box(BoxArray::TxtFields1, kDateBox), "Tarih");
  sabit.AddText("der_adi", box(BoxArray::TxtFields1, kInstitutionBox), "Kurum Adı");
  const std::string& description = box(BoxArray::TxtFields1, kDescriptionBox);
  // A blank description is stored as a single space, neither Null nor empty.
  sabit.Add("Aciklama", Value(text::Trim(description).empty() ? std::string(" ") : description), "Sınav Açıklaması");
  // An empty penalty box stores 0, which is what the editor shows for an empty dy.
  const std::string& penalty = box(BoxArray::TxtFields1, kPenaltyBox);
  if (text::Trim(penalty).empty())
    sabit.Add("dy", Value(0), "Kaç Yanlış 1 Doğruyu Götürsün?");
  else
    sabit.AddNumberText("dy", penalty, "Kaç Yanlış 1 Doğruyu Götürsün?");
  // Add instead of AddText: an unused slot's name is passed on as empty text, not as Null.
  for (int k = 1; k <= kCourseSlots; ++k)
    sabit.Add(CourseNameField(k), Value(box(BoxArray::Text1, k - 1)), RowBoxLabel(k, "Ders Adı"));
  // The two flags differ in kind: b gets a number, Ayri the text "1" or "0".
  sabit.Add("b", Value(boxes.Check1() == kTicked ? 1 : 0), "Baraj Olsun");
  sabit.Add("Ayri", Value(boxes.Check2() == kTicked ? "1" : "0"), "Puanlama Ayrı Ayrı Yapılsın");
  // Counts are read by their leading number, so this path has no "not a number" refusal; only a
  // value the field cannot hold stops the save.
  for (int k = 1; k <= kCourseSlots; ++k)
    sabit.Add(CountField(k), Value(text::ReadLeadingNumber(box(BoxArray::TxtFields, CountBox(k)))),
              RowBoxLabel(k, "Soru Sayısı"));
  for (int k = 1; k <= kCourseSlots; ++k) {
    // The parser works on a copy, so the box's own text cannot change.
    std::string copy = box(BoxArray::Text4, CoefficientBox(k));
    sabit.Add(CoefficientField(k), Value(app::ParseTurkishNumber(copy)), RowBoxLabel(k, "Katsayı"));
  }

  // Every slot gets a row, used or not, so the position in the list tells the slot.
  for (int k = 1; k <= kCourseSlots; ++k) {
    // The reference is valid only until the next emplace_back, which may move the rows; the
    // planner on it must not outlive this pass.
    std::vector<FieldWrite>& row = plan.sorular.emplace_back();
    Planner order(sorularDef, row);
    order.Add("S_No", Value(box(BoxArray::TxtFields1, kExamNumberBox)), "Sınav No");
    for (int j = 0; j < kBookletCount; ++j)
      order.Add(BookletField(j), Value(text::ReadLeadingNumber(box(BoxArray::Text3, BookletBox(k, j)))),
                RowLabel(k) + " Kitapçık " + BookletField(j));
  }

  // Both side tables use this key instead of the plain exam number.
  const std::string key = SideTableKey(currentExamNo);
  Planner flags(sabit2Def, plan.sabit2);
  flags.Add("s_no", Value(key), "Sınav No");
  for (int k = 1; k <= kCourseSlots; ++k)
    flags.Add(FlagField(k), Value(boxes.Check3(k - 1)), RowBoxLabel(k, "Baraj Olsun"));
  // The field is looked up before the box is read. Otherwise a bad text in a box whose field the
  // table lacks would still refuse the save.
  for (int k = 1; k <= kCourseSlots; ++k)
    if (sabit2Def.FindField(PracticalField(k)))
      flags.AddNumberText(PracticalField(k), box(BoxArray::Text4, PracticalBox(k)), RowBoxLabel(k, "Pratik"));

  Planner ratios(sabit3Def, plan.sabit3);
  ratios.Add("s_no", Value(key), "Sınav No");
  // An empty ratio box gives Null, so no ratio stays distinct from a ratio of 0.
  for (int k = 1; k <= kCourseSlots; ++k)
    ratios.AddNumberText(RatioField(k), box(BoxArray::Text5, k - 1), RowBoxLabel(k, "Baraj Oran %"));
  return plan;
}

}  // namespace constants
