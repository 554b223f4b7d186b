// The item-total correlation and the KR-20 workbooks of an evaluated exam of 10,000 students x 250
// questions in five booklets and 30 courses, each timed through its registry entry into a file
// and, in the same run, against its floor: raw sqlite3 reading the same rows and raw libxlsxwriter
// writing the same cells, formats, cached values (computed here in plain C++) and chart sheets,
// row by row as the layer writes; the best of three runs of each side, taken in turn; each case
// prints layer_s, raw_s, their ratio and the peak memory of each side (layer_MB, raw_MB). The
// correlation sheets hold some five million cells, half of them formulas.
#include <xlsxwriter.h>

#include <array>
#include <cmath>

#include "analysis/analysis_reports.h"
#include "booklet_exam.h"
#include "reports/column_letters.h"

namespace {

using benchsupport::BestAgainstFloor;
using benchsupport::Layer;
using benchsupport::NewRawWorkbook;
using benchsupport::RawExam;
using benchsupport::RawStudent;
using benchsupport::ReadRawExam;
using benchsupport::SlotField;
using benchsupport::WriteRawBookletHeader;
using benchsupport::WriteRawBookletTitles;

constexpr int kStudents = 10000;
constexpr int kQuestions = benchsupport::BookletExam::kQuestions;
constexpr int kSlots = benchsupport::BookletExam::kSlots;
constexpr int kBooklets = benchsupport::BookletExam::kBooklets;

struct ItemFolder : benchsupport::BookletExamFolder {
  // The reports are registered here so that the registry knows the entries by the time Layer asks
  // for them by name.
  ItemFolder() : BookletExamFolder("items", kStudents) { analysis::RegisterAnalysisReports(); }
};

ItemFolder& TheFolder() {
  // Both benchmarks share this one exam, built at the first call and so before either comparison
  // starts.
  static ItemFolder folder;
  return folder;
}

// ---- The floor's common part

void WriteValue(lxw_worksheet* sheet, int row, int column, const std::string& formula, lxw_format* format,
                double value, bool error) {
  // libxlsxwriter does not calculate formulas; it stores the result it is given beside them. A
  // failing formula therefore needs the error text as its stored result, written by the string
  // variant.
  if (error) worksheet_write_formula_str(sheet, row, column, formula.c_str(), format, "#DIV/0!");
  else worksheet_write_formula_num(sheet, row, column, formula.c_str(), format, value);
}

// The flags start as errors and are cleared once a value exists, so an early return leaves the
// right ones set.
struct Spread {
  double mean = 0, deviation = 0;
  bool meanError = true, deviationError = true;
};

// The mean and the sample deviation (two passes) of the values.
Spread SpreadOf(const std::vector<double>& values) {
  // No values leave both results as errors, and a single value has a mean but no deviation, as
  // with AVERAGE and STDEV in the sheet. For 2, 4 and 9 the mean is 5, the squares add up to 26,
  // and the deviation is the root of 26 / 2, about 3.61.
  Spread s;
  if (values.empty()) return s;
  double sum = 0;
  for (double v : values) sum += v;
  s.mean = sum / static_cast<double>(values.size());
  s.meanError = false;
  if (values.size() < 2) return s;
  double squares = 0;
  for (double v : values) squares += (v - s.mean) * (v - s.mean);
  s.deviation = std::sqrt(squares / static_cast<double>(values.size() - 1));
  s.deviationError = false;
  return s;
}

// ---- Item-total correlation

void RawCorrelation(ItemFolder& folder) {
  // The order fixes the indexes used below: numbers[0] and numbers[1] are these two fields, and
  // slot k is numbers[k + 1].
  std::vector<std::string> numberFields = {"E_GYD", "E_GKD"};
  for (int k = 1; k <= kSlots; ++k) numberFields.push_back(SlotField(k, 'D'));
  const RawExam exam = ReadRawExam(folder, numberFields);
  // T is the 1-based column of the totals. Question i takes columns 2i + 2 (right or not) and 2i +
  // 3 (right times total), so 250 questions fill 4 to 503 and T is 504, column SJ. The slots
  // follow from T + 1. L is indexed by these 1-based numbers, while the write calls take 0-based
  // ones, hence the many "- 1".
  constexpr int n = kQuestions, T = 2 * n + 4;
  const std::vector<std::string> L = reports::ColumnLetterTable(T + kSlots);

  lxw_workbook* workbook = NewRawWorkbook(folder.path / "raw.xlsx");
  lxw_format* twoDecimals = workbook_add_format(workbook);
  format_set_num_format(twoDecimals, "0.00");
  // Sheets in their final order: a chart sheet per booklet with students, the latest first.
  std::array<std::vector<const RawStudent*>, kBooklets> byBooklet;
  for (int b = 0; b < kBooklets; ++b) byBooklet[b] = exam.OfBooklet(b);
  std::array<lxw_chartsheet*, kBooklets> chartSheets{};
  int made = 0;
  for (int b = 0; b < kBooklets; ++b)
    if (!byBooklet[b].empty()) ++made;
  // Sheets appear in the order they are added, so the chart sheets are created before the
  // worksheets and get their charts later. The numbers count down past empty booklets: if only C
  // has no students, E, D, B and A become Grafik4 to Grafik1.
  for (int b = kBooklets - 1; b >= 0; --b)
    if (!byBooklet[b].empty()) chartSheets[b] = workbook_add_chartsheet(workbook, ("Grafik" + std::to_string(made--)).c_str());
  for (int b = 0; b < kBooklets; ++b) {
    const std::string letter(1, static_cast<char>('A' + b));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, letter.c_str());
    WriteRawBookletHeader(sheet);
    worksheet_set_column(sheet, 3, 2 * n + 2, 4.86, nullptr);
    for (int i = 1; i <= n; ++i) worksheet_write_string(sheet, 6, 2 * i + 1, std::to_string(i).c_str(), nullptr);
    WriteRawBookletTitles(sheet);
    for (int i = 1; i <= n && i <= static_cast<int>(exam.keys[b].size()); ++i)
      worksheet_write_string(sheet, 7, 2 * i + 1, exam.keys[b].substr(i - 1, 1).c_str(), nullptr);
    const auto& students = byBooklet[b];
    const int N = static_cast<int>(students.size());
    // Index 0 stays unused in these vectors, so that question i is element i.
    std::vector<int> rightCount(n + 1, 0);
    std::vector<double> productSum(n + 1, 0), totals;
    std::vector<std::vector<double>> slotValues(5);
    // r is the 1-based row as formulas name it and x = r - 1 the row for the write calls. The
    // first student stands in row 9, under the titles.
    int r = 9;
    for (const RawStudent* s : students) {
      const std::string row = std::to_string(r);
      const int x = r - 1;
      const double total = s->numbers[0] + s->numbers[1];
      worksheet_write_number(sheet, x, 0, r - 8, nullptr);
      worksheet_write_string(sheet, x, 1, s->number.c_str(), nullptr);
      worksheet_write_string(sheet, x, 2, s->name.c_str(), nullptr);
      for (int i = 1; i <= n; ++i) {
        const int c = 2 * i + 2;
        // Marks shorter than the exam count as blank at the end. Capitals A to E are right;
        // lowercase letters and other marks score 0.
        const char mark = i <= static_cast<int>(s->marks.size()) ? s->marks[i - 1] : ' ';
        const int right = mark >= 'A' && mark <= 'E';
        worksheet_write_number(sheet, x, c - 1, right, nullptr);
        // For question 1 of the first student this is D9*SJ9. The sum of these products is the sum
        // of the totals of those who answered right, which the mean below needs.
        worksheet_write_formula_num(sheet, x, c, (L[c] + row + "*" + L[T] + row).c_str(), nullptr, right * total);
        rightCount[i] += right;
        productSum[i] += right * total;
      }
      worksheet_write_number(sheet, x, T - 1, total, nullptr);
      for (int k = 1; k <= kSlots; ++k) worksheet_write_number(sheet, x, T + k - 1, s->numbers[k + 1], nullptr);
      totals.push_back(total);
      // All slots are written to the sheet, but only the first four get a mean and a deviation
      // below.
      for (int k = 1; k <= 4; ++k) slotValues[k].push_back(s->numbers[k + 1]);
      ++r;
    }
    // An empty booklet keeps its headings and key but gets no summary or chart. Going on would
    // also use its chart sheet, which is null.
    if (N == 0) continue;
    // R is the 1-based row just after the last student. With 2,000 students the data fill rows 9
    // to 2008, the means stand in 2009, the deviations and shares in 2010 and the correlations in
    // 2011.
    const int R = r;
    const std::string last = std::to_string(R - 1), mean = std::to_string(R), deviation = std::to_string(R + 1);
    std::array<Spread, 5> spreads;
    for (int k = 0; k <= 4; ++k) spreads[k] = SpreadOf(k == 0 ? totals : slotValues[k]);
    std::vector<double> meanRight(n + 1, 0), p(n + 1, 0), correlations(n + 1, 0);
    std::vector<bool> failed(n + 1, false);
    for (int i = 1; i <= n; ++i) {
      meanRight[i] = rightCount[i] != 0 ? productSum[i] / rightCount[i] : 0;
      p[i] = static_cast<double>(rightCount[i]) / N;
      // The three cases in which the sheet's formula divides by zero or refers to an error: fewer
      // than two students, equal totals for all, or a question that everybody got right. A
      // question nobody got right is no failure; its root is 0 and so is the correlation.
      failed[i] = spreads[0].deviationError || spreads[0].deviation == 0 || p[i] == 1;
      // The distance of the right answerers' mean total from the overall mean, in deviations,
      // times the root of p / (1 - p). With means 150 and 140, deviation 40 and p = 0.8 this is
      // 0.25 x 2 = 0.5.
      if (!failed[i]) correlations[i] = ((meanRight[i] - spreads[0].mean) / spreads[0].deviation) * std::sqrt(p[i] / (1 - p[i]));
    }
    // Row by row: the sums and mean totals, the shares, the correlations.
    for (int i = 1; i <= n; ++i) {
      const int c = 2 * i + 2;
      worksheet_write_formula_num(sheet, R - 1, c - 1, ("SUM(" + L[c] + "9:" + L[c] + last + ")").c_str(), nullptr,
                                  rightCount[i]);
      // Without a right answer the formula would divide by zero, so a plain 0 is written, and the
      // correlation formula can still refer to this cell.
      if (rightCount[i] != 0)
        worksheet_write_formula_num(sheet, R - 1, c, ("SUM(" + L[c + 1] + "9:" + L[c + 1] + last + ")/" + L[c] + mean).c_str(),
                                    twoDecimals, meanRight[i]);
      else
        worksheet_write_number(sheet, R - 1, c, 0, twoDecimals);
    }
    for (int k = 0; k <= 4; ++k)
      WriteValue(sheet, R - 1, T + k - 1, "AVERAGE(" + L[T + k] + "9:" + L[T + k] + last + ")", nullptr, spreads[k].mean,
                 spreads[k].meanError);
    for (int i = 1; i <= n; ++i) {
      const int c = 2 * i + 2;
      // The column holds zeros and ones, so its average is the share p. It stands in the row of
      // the deviations, which is why pCell below is built with that row number.
      worksheet_write_formula_num(sheet, R, c - 1, ("AVERAGE(" + L[c] + "9:" + L[c] + last + ")").c_str(), nullptr, p[i]);
    }
    for (int k = 0; k <= 4; ++k)
      WriteValue(sheet, R, T + k - 1, "STDEV(" + L[T + k] + "9:" + L[T + k] + last + ")", nullptr, spreads[k].deviation,
                 spreads[k].deviationError);
    worksheet_write_string(sheet, R + 1, 1, "Korelasyon", nullptr);
    for (int i = 1; i <= n; ++i) {
      const int c = 2 * i + 2;
      const std::string pCell = L[c] + deviation;
      WriteValue(sheet, R + 1, c - 1,
                 "((" + L[c + 1] + mean + "-" + L[T] + mean + ")/" + L[T] + deviation + ")*SQRT((" + pCell + "/(1-" +
                     pCell + ")))",
                 twoDecimals, correlations[i], failed[i]);
    }
    // The correlations again as a vertical list of plain values, for the chart. The 0-based row R
    // + 3 + i is row R + 4 + i in the series reference; change both together.
    for (int i = 1; i <= n; ++i) {
      worksheet_write_number(sheet, R + 3 + i, 0, i, nullptr);
      if (failed[i]) worksheet_write_string(sheet, R + 3 + i, 1, "#DIV/0!", twoDecimals);
      else worksheet_write_number(sheet, R + 3 + i, 1, correlations[i], twoDecimals);
    }
    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_COLUMN);
    chart_title_set_name(chart, (letter + " Kitapçığı Madde Korelasyon Analizi").c_str());
    for (int i = 1; i <= n; ++i) {
      // One series of a single cell for each question. Excel allows 255 series in a chart, so 250
      // questions nearly fill it.
      lxw_chart_series* series = chart_add_series(chart, nullptr, ("=" + letter + "!$B$" + std::to_string(R + 4 + i)).c_str());
      if (i == 1) chart_series_set_labels(series);
    }
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    chartsheet_set_chart(chartSheets[b], chart);
  }
  // The first sheet, the latest booklet's chart, is the active one.
  for (int b = kBooklets - 1; b >= 0; --b)
    if (chartSheets[b]) {
      chartsheet_activate(chartSheets[b]);
      break;
    }
  // Closing writes the file and frees the workbook with its sheets, formats and charts; nothing
  // may use those pointers afterwards.
  workbook_close(workbook);
}

void ItemTotalCorrelation(benchmark::State& state) {
  ItemFolder& folder = TheFolder();
  BestAgainstFloor(state, [&] { Layer(folder, "Command29"); }, [&] { RawCorrelation(folder); });
}

BENCHMARK(ItemTotalCorrelation)
    ->Name("item-total correlation, 10,000 x 250")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- KR-20

void RawKr20(ItemFolder& folder) {
  const RawExam exam = ReadRawExam(folder, {});
  constexpr int K = kQuestions;
  // In 1-based columns the questions take 4 to K + 3, the total x K + 4, its deviation K + 5 and
  // the square K + 6, the last letter needed.
  const std::vector<std::string> L = reports::ColumnLetterTable(K + 6);
  lxw_workbook* workbook = NewRawWorkbook(folder.path / "raw.xlsx");
  lxw_format* twoDecimals = workbook_add_format(workbook);
  format_set_num_format(twoDecimals, "#0.00");
  for (int b = 0; b < kBooklets; ++b) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, std::string(1, static_cast<char>('A' + b)).c_str());
    WriteRawBookletHeader(sheet);
    worksheet_set_column(sheet, 3, K + 2, 3.86, nullptr);
    worksheet_write_string(sheet, 6, 2, "Doğru Cevaplar", nullptr);
    for (int j = 1; j <= K && j <= static_cast<int>(exam.keys[b].size()); ++j)
      worksheet_write_string(sheet, 6, j + 2, exam.keys[b].substr(j - 1, 1).c_str(), nullptr);
    WriteRawBookletTitles(sheet);
    for (int j = 1; j <= K; ++j) worksheet_write_string(sheet, 7, j + 2, std::to_string(j).c_str(), nullptr);
    worksheet_write_string(sheet, 7, K + 3, "x", nullptr);
    worksheet_write_string(sheet, 7, K + 4, "x-x'", nullptr);
    worksheet_write_string(sheet, 7, K + 5, "(x-x')²", nullptr);
    // The scores first, so that every row is written in order with its values.
    const std::vector<const RawStudent*> students = exam.OfBooklet(b);
    const int N = static_cast<int>(students.size());
    std::vector<std::vector<char>> scores;
    std::vector<double> totals, rights(K + 1, 0);
    for (const RawStudent* s : students) {
      std::vector<char> row(K + 1, 0);
      double total = 0;
      for (int j = 1; j <= K; ++j) {
        const char mark = j <= static_cast<int>(s->marks.size()) ? s->marks[j - 1] : ' ';
        // Capitals up to O count as right here, a wider range than the A to E of RawCorrelation.
        row[j] = mark >= 'A' && mark <= 'O';
        total += row[j];
        rights[j] += row[j];
      }
      scores.push_back(std::move(row));
      totals.push_back(total);
    }
    // The 1-based row of the means, just below the students: 2009 for 2,000 of them. The rows of q
    // and of p times q follow it.
    const int R = 9 + N;
    double meanTotal = 0, squares = 0;
    for (double t : totals) meanTotal += t;
    if (N > 0) meanTotal /= N;
    const std::string meanRow = std::to_string(R);
    for (int k = 0; k < N; ++k) {
      const int x = 8 + k;
      const std::string row = std::to_string(x + 1);
      worksheet_write_number(sheet, x, 0, k + 1, nullptr);
      worksheet_write_string(sheet, x, 1, students[k]->number.c_str(), nullptr);
      worksheet_write_string(sheet, x, 2, students[k]->name.c_str(), nullptr);
      for (int j = 1; j <= K; ++j) worksheet_write_number(sheet, x, j + 2, scores[k][j], nullptr);
      worksheet_write_formula_num(sheet, x, K + 3, ("SUM(D" + row + ":" + L[K + 3] + row + ")").c_str(), nullptr, totals[k]);
      const double deviation = totals[k] - meanTotal;
      // The formula points down to the mean row, which is written later; its stored value is why
      // meanTotal had to be computed before this loop.
      worksheet_write_formula_num(sheet, x, K + 4, (L[K + 4] + row + "-" + L[K + 4] + meanRow).c_str(), nullptr, deviation);
      worksheet_write_formula_num(sheet, x, K + 5, (L[K + 5] + row + "*" + L[K + 5] + row).c_str(), nullptr,
                                  deviation * deviation);
      squares += deviation * deviation;
    }
    double sumPq = 0;
    if (N > 0) {
      const std::string last = std::to_string(R - 1), qRow = std::to_string(R + 1);
      for (int c = 4; c <= K + 3; ++c) {
        const double p = rights[c - 3] / N;
        worksheet_write_formula_num(sheet, R - 1, c - 1, ("AVERAGE(" + L[c] + "9:" + L[c] + last + ")").c_str(), twoDecimals, p);
      }
      worksheet_write_formula_num(sheet, R - 1, K + 3, ("AVERAGE(" + L[K + 4] + "9:" + L[K + 4] + last + ")").c_str(),
                                  twoDecimals, meanTotal);
      worksheet_write_formula_num(sheet, R - 1, K + 5, ("SUM(" + L[K + 6] + "9:" + L[K + 6] + last + ")").c_str(), nullptr,
                                  squares);
      // One loop for each summary row rather than one over the columns, so that a row is complete
      // before the next begins.
      for (int c = 4; c <= K + 3; ++c) {
        const double p = rights[c - 3] / N;
        worksheet_write_formula_num(sheet, R, c - 1, ("1 - " + L[c] + meanRow).c_str(), twoDecimals, 1 - p);
      }
      for (int c = 4; c <= K + 3; ++c) {
        const double p = rights[c - 3] / N;
        worksheet_write_formula_num(sheet, R + 1, c - 1, (L[c] + meanRow + "*" + L[c] + qRow).c_str(), twoDecimals, p * (1 - p));
        sumPq += p * (1 - p);
      }
    }
    // The coefficient block, a label and its value in each row.
    const char* labels[] = {"K", "K-1", "Toplam Varyans", "Varyans", "KR20"};
    // The variance divides by N, not by N - 1 as SpreadOf does, and matches the sheet's sum of
    // squares divided by N.
    const double variance = N > 0 ? squares / N : 0;
    const auto d = [](int row) { return "D" + std::to_string(row); };
    // The labels start in 1-based row R + 3, so K, K-1, the sum of p times q and the variance are
    // D(R + 3) to D(R + 6), the cells the last formula reads. With K = 250, a sum of 40 and a
    // variance of 1,000 it gives 250 / 249 x 0.96, about 0.964. A variance of 0 is stored as an
    // error, and without students only K and K-1 get values.
    for (int k = 0; k < 5; ++k) {
      const int x = R + 2 + k;
      worksheet_write_string(sheet, x, 2, labels[k], nullptr);
      if (k == 0) worksheet_write_number(sheet, x, 3, K, nullptr);
      else if (k == 1) worksheet_write_number(sheet, x, 3, K - 1, nullptr);
      else if (N == 0) continue;
      else if (k == 2)
        worksheet_write_formula_num(sheet, x, 3, ("SUM(" + d(R + 2) + ":" + L[K + 3] + std::to_string(R + 2) + ")").c_str(),
                                    nullptr, sumPq);
      else if (k == 3)
        worksheet_write_formula_num(sheet, x, 3, (L[K + 6] + meanRow + "/" + std::to_string(N)).c_str(), nullptr, variance);
      else
        WriteValue(sheet, x, 3, "(" + d(R + 3) + "/" + d(R + 4) + ")*(1-(" + d(R + 5) + "/" + d(R + 6) + "))", nullptr,
                   (static_cast<double>(K) / (K - 1)) * (1 - sumPq / variance), variance == 0);
    }
  }
  workbook_close(workbook);
}

void Kr20Workbook(benchmark::State& state) {
  ItemFolder& folder = TheFolder();
  BestAgainstFloor(state, [&] { Layer(folder, "Command43"); }, [&] { RawKr20(folder); });
}

BENCHMARK(Kr20Workbook)->Name("KR-20, 10,000 x 250")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
