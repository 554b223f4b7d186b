#pragma once
// What the constants save will store, worked out from the editor's boxes before anything is
// written: every value checked against its field, so that a value a field refuses refuses the
// whole save with one message naming the box as the editor labels it.
#include <stdexcept>
#include <string>
#include <vector>

#include "constants/editor_boxes.h"
#include "data/table_def.h"
#include "data/value.h"

namespace constants {

// A box whose text its field refuses; what() is the Turkish message.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FieldWrite {
  std::string field;
  data::Value value;
};

struct SavePlan {
  std::vector<FieldWrite> sabit;                        // the exam's sabit row, s_no first
  std::vector<std::vector<FieldWrite>> sorular;         // 30 rows, S_No and A first
  std::vector<FieldWrite> sabit2, sabit3;               // s_no first
};

// Throws Refusal. A pra field that `sabit2Def` lacks is left out (an older table).
SavePlan PlanSave(const EditorBoxes& boxes, const std::string& currentExamNo, const data::TableDef& sabitDef,
                  const data::TableDef& sorularDef, const data::TableDef& sabit2Def,
                  const data::TableDef& sabit3Def);

// The messages of a refused box.
std::string TooLongMessage(const std::string& label, int size);
std::string NotANumberMessage(const std::string& label);
std::string NotADateMessage(const std::string& label);
std::string OutOfRangeMessage(const std::string& label);

}  // namespace constants
