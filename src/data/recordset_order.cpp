/*
 * Keeps a recordset's rows as (sort key, row number) entries in sorted blocks, with a binary
 * indexed tree over the block lengths, so that one insert or erase shifts the entries of one block
 * instead of the whole order. Positions go through the tree to a block and an offset; searches by
 * key go the other way, from block to position. Every change must update the tree and drop the
 * remembered block before the next lookup.
 */
#include "data/recordset_order.h"

#include <algorithm>

namespace data {

// The row number breaks ties between equal keys, so each entry has exactly one place and
// LowerBound can find a given row among duplicates.
bool OrderEntryLess(const std::string& keyA, std::int64_t rowA, const std::string& keyB, std::int64_t rowB) {
  const int c = keyA.compare(keyB);
  return c < 0 || (c == 0 && rowA < rowB);
}

void RowOrder::Renumber() {
  const size_t n = blocks_.size();
  // Node i (from 1) sums the i & -i blocks ending at block i - 1; passing each finished sum to its
  // parent builds the tree in one pass. Lengths 3, 5, 2 give nodes 3, 8, 2.
  tree_.assign(n + 1, 0);
  size_ = 0;
  for (size_t b = 0; b < n; ++b) {
    size_ += blocks_[b].size();
    tree_[b + 1] += blocks_[b].size();
    const size_t parent = (b + 1) + ((b + 1) & (~(b + 1) + 1));
    if (parent <= n) tree_[parent] += tree_[b + 1];
  }
  placesUpdated_ += static_cast<long>(n);
  lastValid_ = false;
}

void RowOrder::AddToLength(size_t block, std::ptrdiff_t delta) {
  for (size_t i = block + 1; i < tree_.size(); i += i & (~i + 1)) {
    tree_[i] = static_cast<size_t>(static_cast<std::ptrdiff_t>(tree_[i]) + delta);
    ++placesUpdated_;
  }
  size_ = static_cast<size_t>(static_cast<std::ptrdiff_t>(size_) + delta);
  lastValid_ = false;
}

size_t RowOrder::StartOf(size_t block) const {
  size_t start = 0;
  for (size_t i = block; i > 0; i -= i & (~i + 1)) start += tree_[i];
  return start;
}

// The block holding `position` (< size()): the last block whose start is at most `position`,
// found by descending the tree.
RowOrder::Place RowOrder::PlaceOf(size_t position) const {
  // A step forward stays in the remembered block or enters the next one, so a walk seldom descends
  // the tree.
  if (lastValid_) {
    if (position >= last_.start && position < last_.start + blocks_[last_.block].size()) return last_;
    const size_t nextStart = last_.start + blocks_[last_.block].size();
    if (last_.block + 1 < blocks_.size() && position >= nextStart &&
        position < nextStart + blocks_[last_.block + 1].size()) {
      last_ = {last_.block + 1, nextStart};
      return last_;
    }
  }
  size_t node = 0, start = 0;
  size_t step = 1;
  while (step * 2 < tree_.size()) step *= 2;
  // With lengths 3, 5, 2, position 8 takes step 2 (8 <= 8) and refuses step 1 (10 > 8): block 2,
  // start 8.
  for (; step > 0; step /= 2) {
    const size_t next = node + step;
    if (next < tree_.size() && start + tree_[next] <= position) {
      node = next;
      start += tree_[next];
    }
  }
  // `node` blocks lie wholly before the position; empty blocks never stay in the order.
  last_ = {node, start};
  lastValid_ = true;
  return last_;
}

const OrderEntry& RowOrder::operator[](size_t position) const {
  const Place place = PlaceOf(position);
  return blocks_[place.block][position - place.start];
}

void RowOrder::Assign(std::vector<OrderEntry> entries) {
  blocks_.clear();
  for (size_t first = 0; first < entries.size(); first += kBlock) {
    const size_t last = std::min(entries.size(), first + kBlock);
    blocks_.emplace_back(std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(first)),
                         std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(last)));
  }
  Renumber();
}

void RowOrder::Insert(size_t position, OrderEntry entry) {
  if (blocks_.empty()) {
    blocks_.emplace_back();
    Renumber();
  }
  // PlaceOf needs a position below size_, so an append goes straight to the last block.
  const Place place = position >= size_ ? Place{blocks_.size() - 1, size_ - blocks_.back().size()} : PlaceOf(position);
  auto& entries = blocks_[place.block];
  entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(position - place.start), std::move(entry));
  if (entries.size() < 2 * kBlock) {
    AddToLength(place.block, 1);
    return;
  }
  // A block reaching 2 * kBlock entries splits into two of kBlock; later blocks shift, hence the
  // full Renumber.
  std::vector<OrderEntry> back(std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(kBlock)),
                               std::make_move_iterator(entries.end()));
  entries.resize(kBlock);
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(place.block + 1), std::move(back));
  Renumber();
}

void RowOrder::Erase(size_t position) {
  const Place place = PlaceOf(position);
  auto& entries = blocks_[place.block];
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position - place.start));
  if (!entries.empty()) {
    AddToLength(place.block, -1);
    return;
  }
  // An empty block must go, because FirstNotBefore reads back() of the blocks it probes.
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(place.block));
  Renumber();
}

// The first position whose entry `before` does not hold for: blocks by their last entry, then
// inside the block.
template <typename Before>
size_t RowOrder::FirstNotBefore(Before before) const {
  // Valid only if `before` holds for a leading run of the order and for nothing after it.
  const auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                          [&](const std::vector<OrderEntry>& b) { return before(b.back()); });
  if (block == blocks_.end()) return size_;
  const auto inside = std::partition_point(block->begin(), block->end(), before);
  return StartOf(static_cast<size_t>(block - blocks_.begin())) + static_cast<size_t>(inside - block->begin());
}

size_t RowOrder::LowerBound(const std::string& key, std::int64_t rowid) const {
  return FirstNotBefore([&](const OrderEntry& e) { return OrderEntryLess(e.key, e.rowid, key, rowid); });
}

size_t RowOrder::FirstWithKeyAtLeast(const std::string& key) const {
  // A key prefix sorts before every longer key that starts with it, so Seek lands on the first
  // match.
  return FirstNotBefore([&](const OrderEntry& e) { return e.key.compare(key) < 0; });
}

// Scans every block, since row numbers are not sorted under a key; it works before keys are read
// and returns size_ when the row is absent.
size_t RowOrder::FindRowid(std::int64_t rowid) const {
  size_t start = 0;
  for (const auto& block : blocks_) {
    for (size_t i = 0; i < block.size(); ++i)
      if (block[i].rowid == rowid) return start + i;
    start += block.size();
  }
  return size_;
}

}  // namespace data
