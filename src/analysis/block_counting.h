#pragma once
// Counting into rows of one block of question positions 1 to n per booklet letter (and student
// group): the vocational run and both runs by group. Each position has a row per section; the
// first section is counted from the mark string and takes its key character from the key of the
// booklet, the others hold blanks and no counts.
//
// Cost: the rows of a letter and group made once, at its first student; then one counter raised
// per answered position.
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/analysis_rows.h"

namespace analysis {

class BlockCounting {
 public:
  // `keys` of booklets "A" to "E"; `sections` in row order, the first counted.
  BlockCounting(const std::array<std::string, 5>& keys, std::vector<std::string> sections, int positions);

  // The student's answers counted into the rows of his letter and group (made when new, in the
  // order of the positions); an empty mark string counts nothing.
  void Count(const std::string& booklet, const std::optional<std::string>& group, const std::string& marks);

  AnalysisRows& Rows() { return rows_; }

 private:
  const std::vector<size_t>& CountedRows(const std::string& booklet, const std::optional<std::string>& group);

  std::array<std::u32string, 5> keys_;
  std::vector<std::string> sections_;
  int positions_;
  std::unordered_map<std::string, std::vector<size_t>> counted_;  // by letter and group
  AnalysisRows rows_;
  std::u32string marks_;
};

}  // namespace analysis
