/*
 * Looks up fields and indexes by first match; the returned pointers lead into the table's own
 * vectors, so growing those can invalidate them.
 */
#include "data/table_def.h"

#include "data/names.h"

namespace data {

const FieldDef* TableDef::FindField(std::string_view fieldName) const {
  for (const auto& field : fields)
    if (NamesEqual(field.name, fieldName)) return &field;
  return nullptr;
}

const IndexDef* TableDef::FindIndex(std::string_view indexName) const {
  for (const auto& index : indexes)
    if (NamesEqual(index.name, indexName)) return &index;
  return nullptr;
}

}  // namespace data
