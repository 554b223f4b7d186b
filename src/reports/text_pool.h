#pragma once
// The texts of a workbook's cells and formulas, each stored once with a closing NUL in blocks that
// never move: a cell names its text by a number, a formula holds a pointer to its own, and the
// file writer takes either as it stands.
//
// Costs: Intern hashes the text once and compares it only with texts of the same hash (a text of
// one ASCII character is found in a table of its own); Add copies without looking. About 24 bytes
// per distinct text besides its characters; nothing stored ever moves.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace reports {

class TextPool {
 public:
  // The number of the text: the same for equal texts.
  std::uint32_t Intern(std::string_view text);
  // A copy of the text of its own, for a text seldom repeated (a formula); NUL-terminated.
  std::string_view Add(std::string_view text) { return Copy(text); }
  // The text Intern numbered; NUL-terminated.
  std::string_view Text(std::uint32_t id) const { return texts_[id]; }

 private:
  struct Slot {
    std::uint32_t idPlusOne = 0;  // 0: empty
    std::uint32_t hash = 0;       // the high half of the text's hash
  };
  std::string_view Copy(std::string_view text);
  void Rehash(size_t slotCount);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  size_t left_ = 0;
  std::vector<std::string_view> texts_;
  std::vector<Slot> slots_;  // open addressing, a power of two, at most half full
  std::array<std::uint32_t, 128> ascii_{};  // id + 1 of each one-character ASCII text
};

}  // namespace reports
