/*
 * Counts mark strings into rows that are made once per booklet letter and group. Count gets the
 * row positions from CountedRows, decodes the marks and raises one counter per character. The rows
 * build up in rows_, which the caller takes through Rows() after the last student.
 */
#include "analysis/block_counting.h"

#include "analysis/analysis_run.h"
#include "evaluation/characters.h"

namespace analysis {

BlockCounting::BlockCounting(const std::array<std::string, 5>& keys, std::vector<std::string> sections, int positions)
    : sections_(std::move(sections)), positions_(positions) {
  for (size_t b = 0; b < keys.size(); ++b) keys_[b] = evaluation::DecodeUtf8(keys[b]);
}

const std::vector<size_t>& BlockCounting::CountedRows(const std::string& booklet,
                                                      const std::optional<std::string>& group) {
  std::string name = booklet;
  name += '\x1f';
  if (group) name += '+' + *group;
  const auto [at, added] = counted_.try_emplace(std::move(name));
  std::vector<size_t>& counted = at->second;
  // The list can be handed out by reference, as an unordered_map does not move its elements when
  // it grows.
  if (!added) return counted;
  const int keyBooklet = BookletOfLetter(booklet);
  counted.reserve(static_cast<size_t>(positions_));
  for (int q = 1; q <= positions_; ++q) {
    for (size_t s = 0; s < sections_.size(); ++s) {
      // Find may append and so move the rows, which is why the row is reached by its position
      // afterwards.
      const size_t row = rows_.Find(booklet, group, sections_[s], q);
      const char32_t key = s == 0 && keyBooklet ? evaluation::CharacterAt(keys_[static_cast<size_t>(keyBooklet - 1)], q) : U' ';
      rows_.Rows()[row].key = evaluation::EncodeUtf8(std::u32string(1, key));
      if (s == 0) counted.push_back(row);
    }
  }
  return counted;
}

void BlockCounting::Count(const std::string& booklet, const std::optional<std::string>& group,
                          const std::string& marks) {
  const std::vector<size_t>& counted = CountedRows(booklet, group);
  evaluation::DecodeUtf8(marks, marks_);
  // Marks beyond the last position are ignored, and positions beyond the last mark raise no
  // counter, not even Bos: 18 marks over 20 positions leave two untouched.
  const size_t answered = std::min(counted.size(), marks_.size());
  std::vector<AnalysisRow>& rows = rows_.Rows();
  for (size_t i = 0; i < answered; ++i) {
    const int field = CountOf(marks_[i]);
    if (field != kNoCount) ++rows[counted[i]].counts[static_cast<size_t>(field)];
  }
}

}  // namespace analysis
