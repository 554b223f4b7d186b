#pragma once
// The order a recordset holds: (sort key, row number) entries in key order, equal keys by row
// number. Kept in blocks of a few hundred entries with each block's first position, so that
// reading a position, inserting and erasing at any place and finding a key all cost about
// log(n) plus a block's length, whatever the table's size. Internal to the data layer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace data {

struct OrderEntry {
  std::string key;
  std::int64_t rowid = 0;
};

bool OrderEntryLess(const std::string& keyA, std::int64_t rowA, const std::string& keyB, std::int64_t rowB);

class RowOrder {
 public:
  size_t size() const { return size_; }
  const OrderEntry& operator[](size_t position) const;

  void Assign(std::vector<OrderEntry> entries);  // already in order
  void Insert(size_t position, OrderEntry entry);
  void Erase(size_t position);

  // The first position whose entry is not before (key, rowid); size() when none.
  size_t LowerBound(const std::string& key, std::int64_t rowid) const;
  // The first position whose key is not before `key`; size() when none.
  size_t FirstWithKeyAtLeast(const std::string& key) const;
  size_t FindRowid(std::int64_t rowid) const;  // a scan; size() when absent

 private:
  static constexpr size_t kBlock = 256;  // a block is split at twice this length
  size_t BlockOf(size_t position) const;
  void Renumber(size_t fromBlock);
  template <typename Before>
  size_t FirstNotBefore(Before before) const;

  std::vector<std::vector<OrderEntry>> blocks_;
  std::vector<size_t> starts_;  // the position of each block's first entry
  size_t size_ = 0;
  mutable size_t lastBlock_ = 0;  // walks read neighbouring positions
};

}  // namespace data
