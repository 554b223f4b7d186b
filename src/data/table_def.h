#pragma once
// Table definitions: fields in order and indexes in the order they were appended.
#include <string>
#include <vector>

namespace data {

enum class FieldType {
  Text,     // at most `size` characters (counted as characters)
  Integer,  // 16-bit signed
  Long,     // 32-bit signed
  Single,   // 32-bit float: values are stored rounded to float precision
  Date,
};

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Text;
  int size = 0;                  // Text only
  bool allowZeroLength = false;  // Text only: whether "" may be stored
};

inline FieldDef TextField(std::string name, int size, bool allowZeroLength = false) {
  return {std::move(name), FieldType::Text, size, allowZeroLength};
}
inline FieldDef IntegerField(std::string name) { return {std::move(name), FieldType::Integer, 0, false}; }
inline FieldDef LongField(std::string name) { return {std::move(name), FieldType::Long, 0, false}; }
inline FieldDef SingleField(std::string name) { return {std::move(name), FieldType::Single, 0, false}; }
inline FieldDef DateField(std::string name) { return {std::move(name), FieldType::Date, 0, false}; }

// Ascending, duplicates and Nulls allowed; never primary or unique.
struct IndexDef {
  std::string name;
  std::vector<std::string> fields;  // key fields in key order
};

struct TableDef {
  std::string name;
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;

  // Case-insensitive lookups; nullptr when absent.
  const FieldDef* FindField(std::string_view fieldName) const;
  const IndexDef* FindIndex(std::string_view indexName) const;
};

}  // namespace data
