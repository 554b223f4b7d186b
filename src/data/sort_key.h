#pragma once
// Order keys that compare as plain byte strings the way the indexes order: Null first, then
// numbers, then text in Turkish order (case-insensitive, trailing blanks ignored). Each value's
// key is self-delimiting, so a key of several fields starts with the key of its first fields.
#include <string>

#include "data/value.h"

namespace data {

void AppendSortKey(std::string& key, const Value& value);

}  // namespace data
