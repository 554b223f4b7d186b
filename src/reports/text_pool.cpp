/*
 * Stores texts in blocks and gives equal texts the same number. Intern probes the hash table and
 * calls Copy only for a text it does not find; texts_ leads from the number back to the
 * characters. Blocks are added but never resized, so the views handed out hold as long as the
 * pool.
 */
#include "reports/text_pool.h"

#include <cstring>
#include <functional>

namespace reports {

namespace {

constexpr size_t kBlockSize = 256 * 1024;

}  // namespace

std::string_view TextPool::Copy(std::string_view text) {
  const size_t needed = text.size() + 1;
  if (needed > left_) {
    // A long text takes a block of its own, so that the open block's rest is not lost.
    if (needed > kBlockSize / 4) {
      blocks_.push_back(std::make_unique<char[]>(needed));
      char* own = blocks_.back().get();
      std::memcpy(own, text.data(), text.size());
      own[text.size()] = '\0';
      return {own, text.size()};
    }
    // The rest of the previous block is given up here, at most 65,535 bytes, since longer texts
    // were handled above.
    blocks_.push_back(std::make_unique<char[]>(kBlockSize));
    free_ = blocks_.back().get();
    left_ = kBlockSize;
  }
  char* at = free_;
  std::memcpy(at, text.data(), text.size());
  at[text.size()] = '\0';
  free_ += needed;
  left_ -= needed;
  return {at, text.size()};
}

// slotCount must be a power of two, or the mask would miss slots. The hash is computed again
// because a slot keeps only its high half.
void TextPool::Rehash(size_t slotCount) {
  std::vector<Slot> slots(slotCount);
  const size_t mask = slotCount - 1;
  for (const Slot& slot : slots_) {
    if (slot.idPlusOne == 0) continue;
    const size_t hash = std::hash<std::string_view>{}(texts_[slot.idPlusOne - 1]);
    size_t at = hash & mask;
    while (slots[at].idPlusOne != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }
  slots_.swap(slots);
}

std::uint32_t TextPool::Intern(std::string_view text) {
  const bool oneAscii = text.size() == 1 && static_cast<unsigned char>(text[0]) < 128;
  if (oneAscii && ascii_[static_cast<unsigned char>(text[0])] != 0)
    return ascii_[static_cast<unsigned char>(text[0])] - 1;
  // Growing before the probe keeps empty slots, which end the loop, and keeps `at` valid for the
  // insertion. With 512 texts in 1024 slots, 2 * 513 exceeds 1024 and the table doubles.
  if (2 * (texts_.size() + 1) > slots_.size()) Rehash(slots_.empty() ? 1024 : 2 * slots_.size());
  const size_t hash = std::hash<std::string_view>{}(text);
  const auto high = static_cast<std::uint32_t>(hash >> 32);
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  for (; slots_[at].idPlusOne != 0; at = (at + 1) & mask)
    if (slots_[at].hash == high && texts_[slots_[at].idPlusOne - 1] == text) return slots_[at].idPlusOne - 1;
  const auto id = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(Copy(text));
  slots_[at] = {id + 1, high};
  if (oneAscii) ascii_[static_cast<unsigned char>(text[0])] = id + 1;
  return id;
}

}  // namespace reports
