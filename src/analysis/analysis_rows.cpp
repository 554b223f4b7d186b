/*
 * Collects the rows of an analysis in memory, works out their percentages and writes them to a
 * table. A run asks Find for the position of each row it counts into and raises the counters there
 * itself. SetPercentages comes after the counting, because it reads the final counters, and
 * StoreRows comes last, adding one record per row in the order the rows were first asked for.
 */
#include "analysis/analysis_rows.h"

namespace analysis {
namespace {

// The fields of the item-analysis tables by the row's counters and percentages.
constexpr std::array<const char*, kCountFields> kCountFieldNames = {"a", "b", "c", "d", "e", "Bos", "gecersiz"};
constexpr std::array<const char*, kCountFieldNames.size()> kPercentageFieldNames = {
    "yuzdeA", "yuzdeB", "yuzdeC", "yuzdeD", "yuzdeE", "yuzdeBos", "yuzdeG"};

// A text field refuses the empty text: an empty name is stored as Null.
data::Value TextValue(const std::string& text) { return text.empty() ? data::Value() : data::Value(text); }

// Field positions of the table, each resolved once; DbError when the table lacks one it needs.
class RowFields {
 public:
  explicit RowFields(data::RowAppender& table) : table_(table) {}
  // The name is looked up in the table only on first use, so a field that no row fills is never
  // asked for.
  int operator()(const char* name) {
    auto found = positions_.find(name);
    if (found == positions_.end()) found = positions_.emplace(name, table_.FieldPosition(name)).first;
    return found->second;
  }

 private:
  data::RowAppender& table_;
  std::unordered_map<std::string, int> positions_;
};

}  // namespace

size_t AnalysisRows::Find(const std::string& booklet, const std::optional<std::string>& group,
                          const std::string& section, int question) {
  // The separator keeps neighbouring parts apart, and the "+" tells an empty group from no group:
  // for booklet "A" and question 3, no group leaves nothing between the first two separators, an
  // empty group leaves "+".
  std::string key = booklet;
  key += '\x1f';
  if (group) key += '+' + *group;
  key += '\x1f';
  key += section;
  key += '\x1f';
  key += std::to_string(question);
  // The size before the append is the position of the row about to be added. Callers keep
  // positions, since a later append can move the rows and invalidate references to them.
  const auto [at, added] = positions_.try_emplace(std::move(key), rows_.size());
  if (added) {
    AnalysisRow& row = rows_.emplace_back();
    row.booklet = booklet;
    row.group = group;
    row.section = section;
    row.question = question;
  }
  return at->second;
}

// With 40 students, 10 blanks and 15 answers "A", yuzdeA is 15 / 30 = 50 and yuzdeBos 10 / 40 =
// 25; without optionsOverAnswered yuzdeA is 15 / 40 = 37.5.
void SetPercentages(AnalysisRow& row, long students, bool optionsOverAnswered) {
  const long blanks = row.counts[kBlankCount];
  long answered = students;
  if (optionsOverAnswered) {
    answered = students - blanks;
    // When every student left the question blank, the options get 0 percent instead of Null.
    if (answered == 0) answered = 1;
  }
  for (int f = 0; f < kCountFields; ++f) {
    const long divisor = f < kBlankCount ? answered : students;
    row.percentages[static_cast<size_t>(f)] =
        divisor == 0 ? std::nullopt : std::optional<double>(static_cast<double>(row.counts[static_cast<size_t>(f)]) /
                                                             static_cast<double>(divisor) * 100.0);
  }
}

void StoreRows(data::RowAppender& table, const std::vector<AnalysisRow>& rows) {
  RowFields field(table);
  for (const AnalysisRow& row : rows) {
    table.SetField(field("Kitap"), TextValue(row.booklet));
    // An absent group, key, percentage or figure is skipped, so its field is left unset in the new
    // record.
    if (row.group) table.SetField(field("grup"), TextValue(*row.group));
    table.SetField(field("SozelSayisal"), TextValue(row.section));
    table.SetField(field("SoruNo"), data::Value(row.question));
    if (row.key) table.SetField(field("dogru"), TextValue(*row.key));
    for (size_t f = 0; f < kCountFieldNames.size(); ++f) {
      table.SetField(field(kCountFieldNames[f]), data::Value(row.counts[f]));
      if (row.percentages[f]) table.SetField(field(kPercentageFieldNames[f]), data::Value(*row.percentages[f]));
    }
    if (row.hasGroupCounts) {
      table.SetField(field("ZorUst"), data::Value(row.upperRight + row.lowerRight));
      table.SetField(field("AyiriciUstUst"), data::Value(row.upperRight));
      table.SetField(field("AyiriciUstAlt"), data::Value(row.lowerRight));
    }
    if (row.difficulty) table.SetField(field("Zorluk"), data::Value(*row.difficulty));
    if (row.discrimination) table.SetField(field("Ayirici"), data::Value(*row.discrimination));
    table.Store();
  }
}

}  // namespace analysis
