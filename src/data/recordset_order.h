#pragma once
// The order a recordset holds: (sort key, row number) entries in key order, equal keys by row
// number. Kept in blocks of a few hundred entries, with the blocks' lengths in a Fenwick tree, so
// that reading a position, inserting and erasing at any place and finding a key all cost about
// log(n) plus a block's length, whatever the table's size and wherever the change falls; only a
// block split or emptied (once per few hundred changes) renumbers every block. Internal to the
// data layer.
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

  // Block places updated by the changes so far (tree nodes, or every block when renumbered): the
  // bookkeeping that must stay near log(n) per change.
  long PlacesUpdated() const { return placesUpdated_; }

 private:
  static constexpr size_t kBlock = 256;  // a block is split at twice this length
  struct Place {
    size_t block;
    size_t start;  // the position of the block's first entry
  };
  Place PlaceOf(size_t position) const;
  size_t StartOf(size_t block) const;
  void AddToLength(size_t block, std::ptrdiff_t delta);
  void Renumber();
  template <typename Before>
  size_t FirstNotBefore(Before before) const;

  std::vector<std::vector<OrderEntry>> blocks_;
  std::vector<size_t> tree_;  // Fenwick tree of the blocks' lengths, 1-based
  size_t size_ = 0;
  long placesUpdated_ = 0;
  // Walks read neighbouring positions: the block last found, valid until the next change.
  mutable Place last_{0, 0};
  mutable bool lastValid_ = false;
};

}  // namespace data
