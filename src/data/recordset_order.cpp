#include "data/recordset_order.h"

#include <algorithm>

namespace data {

bool OrderEntryLess(const std::string& keyA, std::int64_t rowA, const std::string& keyB, std::int64_t rowB) {
  const int c = keyA.compare(keyB);
  return c < 0 || (c == 0 && rowA < rowB);
}

size_t RowOrder::BlockOf(size_t position) const {
  if (lastBlock_ < blocks_.size()) {
    if (position >= starts_[lastBlock_] && position < starts_[lastBlock_] + blocks_[lastBlock_].size())
      return lastBlock_;
    const size_t next = lastBlock_ + 1;
    if (next < blocks_.size() && position >= starts_[next] && position < starts_[next] + blocks_[next].size())
      return lastBlock_ = next;
  }
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), position);
  return lastBlock_ = static_cast<size_t>(it - starts_.begin()) - 1;
}

const OrderEntry& RowOrder::operator[](size_t position) const {
  const size_t block = BlockOf(position);
  return blocks_[block][position - starts_[block]];
}

void RowOrder::Renumber(size_t fromBlock) {
  starts_.resize(blocks_.size());
  size_t start = fromBlock == 0 ? 0 : starts_[fromBlock - 1] + blocks_[fromBlock - 1].size();
  for (size_t b = fromBlock; b < blocks_.size(); ++b) {
    starts_[b] = start;
    start += blocks_[b].size();
  }
  size_ = start;
}

void RowOrder::Assign(std::vector<OrderEntry> entries) {
  blocks_.clear();
  for (size_t first = 0; first < entries.size(); first += kBlock) {
    const size_t last = std::min(entries.size(), first + kBlock);
    blocks_.emplace_back(std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(first)),
                         std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(last)));
  }
  lastBlock_ = 0;
  Renumber(0);
}

void RowOrder::Insert(size_t position, OrderEntry entry) {
  if (blocks_.empty()) {
    blocks_.emplace_back();
    starts_.assign(1, 0);
  }
  const size_t block = position >= size_ ? blocks_.size() - 1 : BlockOf(position);
  auto& entries = blocks_[block];
  entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(position - starts_[block]), std::move(entry));
  if (entries.size() >= 2 * kBlock) {
    std::vector<OrderEntry> back(std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(kBlock)),
                                 std::make_move_iterator(entries.end()));
    entries.resize(kBlock);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block + 1), std::move(back));
  }
  Renumber(block);
}

void RowOrder::Erase(size_t position) {
  const size_t block = BlockOf(position);
  auto& entries = blocks_[block];
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position - starts_[block]));
  if (entries.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
  lastBlock_ = 0;
  Renumber(block);
}

// The first position whose entry `before` does not hold for: blocks by their last entry, then
// inside the block.
template <typename Before>
size_t RowOrder::FirstNotBefore(Before before) const {
  const auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                          [&](const std::vector<OrderEntry>& b) { return before(b.back()); });
  if (block == blocks_.end()) return size_;
  const auto inside = std::partition_point(block->begin(), block->end(), before);
  const auto b = static_cast<size_t>(block - blocks_.begin());
  return starts_[b] + static_cast<size_t>(inside - block->begin());
}

size_t RowOrder::LowerBound(const std::string& key, std::int64_t rowid) const {
  return FirstNotBefore([&](const OrderEntry& e) { return OrderEntryLess(e.key, e.rowid, key, rowid); });
}

size_t RowOrder::FirstWithKeyAtLeast(const std::string& key) const {
  return FirstNotBefore([&](const OrderEntry& e) { return e.key.compare(key) < 0; });
}

size_t RowOrder::FindRowid(std::int64_t rowid) const {
  for (size_t b = 0; b < blocks_.size(); ++b)
    for (size_t i = 0; i < blocks_[b].size(); ++i)
      if (blocks_[b][i].rowid == rowid) return starts_[b] + i;
  return size_;
}

}  // namespace data
