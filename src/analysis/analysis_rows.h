#pragma once
// The rows of an item-analysis table (Frekans, Frekans1) as a run counts them in memory before it
// stores each row once: keyed exactly (a letter "c" is not the letter "C"), kept in the order they
// were first met, which is the order they are added to the table.
//
// Cost: a row found or added by its key is one hash lookup; the runs look a row up once per
// student plan and count through its position, not through the key.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/row_appender.h"

namespace analysis {

// The counters of a row in field order: a, b, c, d, e, Bos, gecersiz.
inline constexpr int kCountFields = 7;
inline constexpr int kBlankCount = 5;
inline constexpr int kInvalidCount = 6;
inline constexpr int kNoCount = -1;

// The counter an answer character raises: "A" to "E" (and "a" to "e", a wrong answer) the
// options, a blank Bos, "*" gecersiz; any other character none.
inline int CountOf(char32_t answer) {
  static constexpr std::array<std::int8_t, 128> kCounters = [] {
    std::array<std::int8_t, 128> counters{};
    counters.fill(kNoCount);
    for (int option = 0; option < 5; ++option) counters['A' + option] = counters['a' + option] = static_cast<std::int8_t>(option);
    counters[' '] = kBlankCount;
    counters['*'] = kInvalidCount;
    return counters;
  }();
  return answer < kCounters.size() ? kCounters[answer] : kNoCount;
}

struct AnalysisRow {
  std::string booklet;               // Kitap
  std::optional<std::string> group;  // grup (Frekans1); Null when the student number has none
  std::string section;               // SozelSayisal: a course name or "Sözel" / "Sayısal"
  int question = 0;                  // SoruNo
  std::optional<std::string> key;    // dogru; Null while no student wrote it
  std::array<long, kCountFields> counts{};
  // The faculty run's group counts (written as 0 on every new row); none in the other runs.
  bool hasGroupCounts = false;
  double upperRight = 0;  // AyiriciUstUst; ZorUst is upper + lower
  double lowerRight = 0;  // AyiriciUstAlt
  // yuzdeA .. yuzdeE, yuzdeBos, yuzdeG; Null where the divisor is 0
  std::array<std::optional<double>, kCountFields> percentages{};
  std::optional<double> difficulty;      // Zorluk
  std::optional<double> discrimination;  // Ayirici
};

class AnalysisRows {
 public:
  // The position of the row of the key; a new row (counts 0) is added at the end.
  size_t Find(const std::string& booklet, const std::optional<std::string>& group, const std::string& section,
              int question);
  std::vector<AnalysisRow>& Rows() { return rows_; }
  const std::vector<AnalysisRow>& Rows() const { return rows_; }

 private:
  std::vector<AnalysisRow> rows_;
  std::unordered_map<std::string, size_t> positions_;
};

// Percentages of a row over `students` (N): the options over N - Bos (1 when that is 0), Bos and
// gecersiz over N; Null where a divisor is 0. The vocational and group runs divide the options
// by N too (`optionsOverAnswered` false).
void SetPercentages(AnalysisRow& row, long students, bool optionsOverAnswered);

// Adds every row to the table (Frekans or Frekans1) in order, each once, with the fields the run
// filled: the keys, dogru when written, the counters, the percentages, and on Frekans the group
// counts, Zorluk and Ayirici when the run computes them.
void StoreRows(data::RowAppender& table, const std::vector<AnalysisRow>& rows);

}  // namespace analysis
