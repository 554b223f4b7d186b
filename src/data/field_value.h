#pragma once
// What a field stores for an assigned value, and what it is compared with in a search.
#include <cfloat>
#include <cmath>
#include <optional>

#include "data/table_def.h"
#include "data/value.h"

namespace data {

// The value as `field` stores it: Text n holds at most n characters and "" only when the field
// allows it; Integer is 16-bit and Long 32-bit (a fraction rounded half to even); Single is
// rounded to float precision; a date is a serial. A text converts to a number or a date when it
// reads as one; a number is written into a Text field as its decimal text. Throws DbError naming
// the field when the field refuses the value.
Value StoredValue(const FieldDef& field, const Value& value);
// The same, a text kept without a copy.
Value StoredValue(const FieldDef& field, Value&& value);
// A number as the Single `field` stores it (the same check and rounding as StoredValue).
double StoredSingle(const FieldDef& field, double number);
// What StoredSingle checks and gives, inline for a step that stores many numbers.
inline bool FitsSingle(double number) { return std::isfinite(number) && std::fabs(number) <= FLT_MAX; }
inline double AsSingle(double number) { return static_cast<double>(static_cast<float>(number)); }

// The value a search compares with the field's contents: text for a Text field (no length
// check), a number for the others. nullopt when no stored value can equal it (a text that is no
// number sought in a number field).
std::optional<Value> SearchValue(const FieldDef& field, const Value& value);

}  // namespace data
