// The item-total correlation and the KR-20 workbooks of an evaluated exam of 10,000 students x 250
// questions in five booklets and 30 courses, each timed through its registry entry into a file
// and, in the same run, against its floor: raw sqlite3 reading the same rows and raw libxlsxwriter
// writing the same cells, formats, cached values (computed here in plain C++) and chart sheets;
// the best of three runs of each side, taken in turn; each case prints layer_s, raw_s and ratio.
// The correlation sheets hold some five million cells, half of them formulas.
#include <xlsxwriter.h>

#include <array>
#include <cmath>
#include <random>

#include "analysis/analysis_reports.h"
#include "report_bench_support.h"
#include "reports/column_letters.h"

namespace {

namespace fs = std::filesystem;
using benchsupport::BestAgainstFloor;
using benchsupport::Layer;
using benchsupport::RawRead;
using benchsupport::SlotField;
using data::Value;

constexpr int kStudents = 10000;
constexpr int kQuestions = 250;
constexpr int kSlots = 30;
constexpr int kBooklets = 5;
constexpr const char* kExam = "0001";
constexpr const char* kDescription = "Final";
constexpr const char* kToday = "01.01.2026";
constexpr const char* kExamDate = "15.06.2026";

// 25 courses of 8 questions and 5 of 10.
int SlotQuestions(int slot) { return slot <= 25 ? 8 : 10; }

// The program folder with the evaluated exam, built once: each booklet's key, and every student's
// mark string as the evaluation stores it (right answers in upper case, wrong ones in lower case,
// blanks), with the group and course counts that go with it.
struct ItemFolder : benchsupport::BenchFolder {
  ItemFolder() : BenchFolder("items") {
    analysis::RegisterAnalysisReports();
    data::Database& db = state.sinavDb;
    data::Transaction transaction(db);
    std::mt19937 random(29);
    {
      data::Recordset sabit = db.OpenTable("sabit");
      sabit.AddNew();
      sabit.SetField("s_no", Value(kExam));
      sabit.SetField("Aciklama", Value(kDescription));
      for (int k = 1; k <= kSlots; ++k) {
        sabit.SetField("Munit" + std::to_string(k), Value("Ders " + std::to_string(k)));
        sabit.SetField("Munit" + std::to_string(k) + "ss", Value(SlotQuestions(k)));
      }
      sabit.Update();
    }
    std::array<std::string, kBooklets> keys;
    {
      data::Recordset cevap = db.OpenTable("Cevap");
      cevap.AddNew();
      cevap.SetField("s_no", Value(kExam));
      for (int b = 0; b < kBooklets; ++b) {
        for (int q = 0; q < kQuestions; ++q) keys[b] += static_cast<char>('A' + random() % 5);
        cevap.SetField(std::string("sozel_") + static_cast<char>('a' + b), Value(keys[b]));
      }
      cevap.Update();
    }
    const std::string results = data::ResultTableName(kExam);
    data::CreateExamResultTable(db, results);
    data::AddNumberIndex(db, results);
    data::Recordset rs = db.OpenTable(results);
    for (int i = 0; i < kStudents; ++i) {
      const int booklet = i % kBooklets;
      const double ability = 0.2 + 0.7 * static_cast<double>(random() % 1000) / 1000;
      std::string marks;
      std::array<int, kSlots> correct{};
      int question = 0;
      for (int k = 1; k <= kSlots; ++k)
        for (int q = 0; q < SlotQuestions(k); ++q, ++question) {
          const double draw = static_cast<double>(random() % 1000) / 1000;
          const char key = keys[booklet][question];
          if (draw < ability) {
            marks += key;
            ++correct[k - 1];
          } else if (draw < ability + 0.1) {
            marks += ' ';
          } else {
            marks += static_cast<char>('a' + (key - 'A' + 1) % 5);
          }
        }
      rs.AddNew();
      rs.SetField("s_no", Value(kExam));
      rs.SetField("E_Grno", Value(std::to_string(20240000 + (i * 7919) % kStudents)));
      rs.SetField("E_Adi", Value("Öğrenci " + std::to_string(i)));
      rs.SetField("E_KT", Value(std::string(1, static_cast<char>('A' + booklet))));
      rs.SetField("E_CEVSOS", Value(marks));
      rs.SetField("der_KPS", Value(static_cast<double>(i + 1)));
      rs.SetField("E_GYD", Value(static_cast<double>(correct[0] + correct[1])));
      rs.SetField("E_GKD", Value(static_cast<double>(correct[2] + correct[3] + correct[4] + correct[5])));
      for (int k = 1; k <= kSlots; ++k) rs.SetField(SlotField(k, 'D'), Value(static_cast<double>(correct[k - 1])));
      rs.Update();
    }
    transaction.Commit();
    auto& c = state.context;
    c.currentExamNo = kExam;
    c.examDescription = kDescription;
    c.examDate = kExamDate;
    c.courseCount = kSlots;
    for (int k = 1; k <= kSlots; ++k) {
      c.courseNames[k - 1] = "Ders " + std::to_string(k);
      c.courseTable[k - 1] = {c.courseNames[k - 1], SlotQuestions(k)};
    }
  }
};

ItemFolder& TheFolder() {
  static ItemFolder folder;
  return folder;
}

// ---- The floor's common part

struct RawStudent {
  std::string booklet, number, name, marks;
  std::vector<double> numbers;  // the further fields
};

struct RawExam {
  std::array<std::string, kBooklets> keys;
  std::vector<RawStudent> students;
};

RawExam ReadRawExam(ItemFolder& folder, const std::vector<std::string>& numberFields) {
  std::vector<std::string> fields = {"E_KT", "E_Grno", "E_Adi", "E_CEVSOS"};
  fields.insert(fields.end(), numberFields.begin(), numberFields.end());
  RawRead read(folder, fields);
  RawExam exam;
  sqlite3_stmt* keys = read.Prepare(
      "SELECT \"sozel_a\", \"sozel_b\", \"sozel_c\", \"sozel_d\", \"sozel_e\" FROM \"Cevap\" WHERE \"s_no\" = ?1");
  sqlite3_bind_text(keys, 1, kExam, -1, SQLITE_STATIC);
  if (sqlite3_step(keys) == SQLITE_ROW)
    for (int b = 0; b < kBooklets; ++b) exam.keys[b] = reinterpret_cast<const char*>(sqlite3_column_text(keys, b));
  while (read.Next()) {
    RawStudent student{read.Text(0), read.Text(1), read.Text(2), read.Text(3), {}};
    for (size_t f = 0; f < numberFields.size(); ++f) student.numbers.push_back(read.Number(static_cast<int>(f + 4)));
    exam.students.push_back(std::move(student));
  }
  return exam;
}

void WriteHead(lxw_worksheet* sheet) {
  worksheet_set_column(sheet, 0, 0, 3.57, nullptr);
  worksheet_set_column(sheet, 1, 1, 10.29, nullptr);
  worksheet_set_column(sheet, 2, 2, 25.14, nullptr);
  const char* header[][2] = {{"Rapor Adı", kDescription}, {"İlan Tarihi", kToday}, {"Sınav Tarihi", kExamDate}};
  for (int r = 0; r < 3; ++r) {
    worksheet_write_string(sheet, r + 2, 3, header[r][0], nullptr);
    worksheet_write_string(sheet, r + 2, 8, header[r][1], nullptr);
  }
  worksheet_write_string(sheet, 7, 0, "S/N", nullptr);
  worksheet_write_string(sheet, 7, 1, "No", nullptr);
  worksheet_write_string(sheet, 7, 2, "Ad Soyad", nullptr);
}

void WriteValue(lxw_worksheet* sheet, int row, int column, const std::string& formula, lxw_format* format,
                double value, bool error) {
  if (error) worksheet_write_formula_str(sheet, row, column, formula.c_str(), format, "#DIV/0!");
  else worksheet_write_formula_num(sheet, row, column, formula.c_str(), format, value);
}

struct Spread {
  double mean = 0, deviation = 0;
  bool meanError = true, deviationError = true;
};

// The mean and the sample deviation (two passes) of the values.
Spread SpreadOf(const std::vector<double>& values) {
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
  std::vector<std::string> numberFields = {"E_GYD", "E_GKD"};
  for (int k = 1; k <= kSlots; ++k) numberFields.push_back(SlotField(k, 'D'));
  const RawExam exam = ReadRawExam(folder, numberFields);
  constexpr int n = kQuestions, T = 2 * n + 4;
  const std::vector<std::string> L = reports::ColumnLetterTable(T + kSlots);

  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_format* twoDecimals = workbook_add_format(workbook);
  format_set_num_format(twoDecimals, "0.00");
  // Sheets in their final order: a chart sheet per booklet with students, the latest first.
  std::array<std::vector<const RawStudent*>, kBooklets> byBooklet;
  for (const RawStudent& s : exam.students)
    if (s.booklet.size() == 1 && s.booklet[0] >= 'A' && s.booklet[0] <= 'E') byBooklet[s.booklet[0] - 'A'].push_back(&s);
  std::array<lxw_chartsheet*, kBooklets> chartSheets{};
  int made = 0;
  for (int b = 0; b < kBooklets; ++b)
    if (!byBooklet[b].empty()) ++made;
  for (int b = kBooklets - 1; b >= 0; --b)
    if (!byBooklet[b].empty()) chartSheets[b] = workbook_add_chartsheet(workbook, ("Grafik" + std::to_string(made--)).c_str());
  for (int b = 0; b < kBooklets; ++b) {
    const std::string letter(1, static_cast<char>('A' + b));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, letter.c_str());
    WriteHead(sheet);
    worksheet_set_column(sheet, 3, 2 * n + 2, 4.86, nullptr);
    for (int i = 1; i <= n; ++i) {
      worksheet_write_string(sheet, 6, 2 * i + 1, std::to_string(i).c_str(), nullptr);
      if (i <= static_cast<int>(exam.keys[b].size()))
        worksheet_write_string(sheet, 7, 2 * i + 1, exam.keys[b].substr(i - 1, 1).c_str(), nullptr);
    }
    const auto& students = byBooklet[b];
    const int N = static_cast<int>(students.size());
    std::vector<int> rightCount(n + 1, 0);
    std::vector<double> productSum(n + 1, 0), totals;
    std::vector<std::vector<double>> slotValues(5);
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
        const char mark = i <= static_cast<int>(s->marks.size()) ? s->marks[i - 1] : ' ';
        const int right = mark >= 'A' && mark <= 'E';
        worksheet_write_number(sheet, x, c - 1, right, nullptr);
        worksheet_write_formula_num(sheet, x, c, (L[c] + row + "*" + L[T] + row).c_str(), nullptr, right * total);
        rightCount[i] += right;
        productSum[i] += right * total;
      }
      worksheet_write_number(sheet, x, T - 1, total, nullptr);
      for (int k = 1; k <= kSlots; ++k) worksheet_write_number(sheet, x, T + k - 1, s->numbers[k + 1], nullptr);
      totals.push_back(total);
      for (int k = 1; k <= 4; ++k) slotValues[k].push_back(s->numbers[k + 1]);
      ++r;
    }
    if (N == 0) continue;
    const int R = r;
    const std::string last = std::to_string(R - 1), mean = std::to_string(R), deviation = std::to_string(R + 1);
    const Spread totalSpread = SpreadOf(totals);
    std::vector<double> correlations(n + 1, 0);
    std::vector<bool> failed(n + 1, false);
    for (int i = 1; i <= n; ++i) {
      const int c = 2 * i + 2;
      const std::string range = L[c] + "9:" + L[c] + last;
      worksheet_write_formula_num(sheet, R - 1, c - 1, ("SUM(" + range + ")").c_str(), nullptr, rightCount[i]);
      const double meanRight = rightCount[i] != 0 ? productSum[i] / rightCount[i] : 0;
      if (rightCount[i] != 0)
        worksheet_write_formula_num(sheet, R - 1, c, ("SUM(" + L[c + 1] + "9:" + L[c + 1] + last + ")/" + L[c] + mean).c_str(),
                                    twoDecimals, meanRight);
      else
        worksheet_write_number(sheet, R - 1, c, 0, twoDecimals);
      const double p = static_cast<double>(rightCount[i]) / N;
      worksheet_write_formula_num(sheet, R, c - 1, ("AVERAGE(" + range + ")").c_str(), nullptr, p);
      failed[i] = totalSpread.deviationError || totalSpread.deviation == 0 || p == 1;
      if (!failed[i]) correlations[i] = ((meanRight - totalSpread.mean) / totalSpread.deviation) * std::sqrt(p / (1 - p));
      const std::string pCell = L[c] + deviation;
      WriteValue(sheet, R + 1, c - 1,
                 "((" + L[c + 1] + mean + "-" + L[T] + mean + ")/" + L[T] + deviation + ")*SQRT((" + pCell + "/(1-" +
                     pCell + ")))",
                 twoDecimals, correlations[i], failed[i]);
    }
    for (int k = 0; k <= 4; ++k) {
      const Spread spread = k == 0 ? totalSpread : SpreadOf(slotValues[k]);
      const std::string range = L[T + k] + "9:" + L[T + k] + last;
      WriteValue(sheet, R - 1, T + k - 1, "AVERAGE(" + range + ")", nullptr, spread.mean, spread.meanError);
      WriteValue(sheet, R, T + k - 1, "STDEV(" + range + ")", nullptr, spread.deviation, spread.deviationError);
    }
    worksheet_write_string(sheet, R + 1, 1, "Korelasyon", nullptr);
    for (int i = 1; i <= n; ++i) {
      worksheet_write_number(sheet, R + 3 + i, 0, i, nullptr);
      if (failed[i]) worksheet_write_string(sheet, R + 3 + i, 1, "#DIV/0!", twoDecimals);
      else worksheet_write_number(sheet, R + 3 + i, 1, correlations[i], twoDecimals);
    }
    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_COLUMN);
    chart_title_set_name(chart, (letter + " Kitapçığı Madde Korelasyon Analizi").c_str());
    for (int i = 1; i <= n; ++i) {
      lxw_chart_series* series = chart_add_series(chart, nullptr, ("=" + letter + "!$B$" + std::to_string(R + 4 + i)).c_str());
      if (i == 1) chart_series_set_labels(series);
    }
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    chartsheet_set_chart(chartSheets[b], chart);
  }
  for (lxw_chartsheet* first : chartSheets)
    if (first) {
      chartsheet_activate(first);
      break;
    }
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
  const std::vector<std::string> L = reports::ColumnLetterTable(K + 6);
  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_format* twoDecimals = workbook_add_format(workbook);
  format_set_num_format(twoDecimals, "#0.00");
  for (int b = 0; b < kBooklets; ++b) {
    const char letter = static_cast<char>('A' + b);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, std::string(1, letter).c_str());
    WriteHead(sheet);
    worksheet_set_column(sheet, 3, K + 2, 3.86, nullptr);
    worksheet_write_string(sheet, 6, 2, "Doğru Cevaplar", nullptr);
    for (int j = 1; j <= K; ++j) {
      if (j <= static_cast<int>(exam.keys[b].size()))
        worksheet_write_string(sheet, 6, j + 2, exam.keys[b].substr(j - 1, 1).c_str(), nullptr);
      worksheet_write_string(sheet, 7, j + 2, std::to_string(j).c_str(), nullptr);
    }
    worksheet_write_string(sheet, 7, K + 3, "x", nullptr);
    worksheet_write_string(sheet, 7, K + 4, "x-x'", nullptr);
    worksheet_write_string(sheet, 7, K + 5, "(x-x')²", nullptr);
    // The scores first, so that every row is written in order with its values.
    std::vector<const RawStudent*> students;
    for (const RawStudent& s : exam.students)
      if (s.booklet.size() == 1 && s.booklet[0] == letter) students.push_back(&s);
    const int N = static_cast<int>(students.size());
    std::vector<std::vector<char>> scores;
    std::vector<double> totals, rights(K + 1, 0);
    for (const RawStudent* s : students) {
      std::vector<char> row(K + 1, 0);
      double total = 0;
      for (int j = 1; j <= K; ++j) {
        const char mark = j <= static_cast<int>(s->marks.size()) ? s->marks[j - 1] : ' ';
        row[j] = mark >= 'A' && mark <= 'O';
        total += row[j];
        rights[j] += row[j];
      }
      scores.push_back(std::move(row));
      totals.push_back(total);
    }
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
      worksheet_write_formula_num(sheet, x, K + 4, (L[K + 4] + row + "-" + L[K + 4] + meanRow).c_str(), nullptr, deviation);
      worksheet_write_formula_num(sheet, x, K + 5, (L[K + 5] + row + "*" + L[K + 5] + row).c_str(), nullptr,
                                  deviation * deviation);
      squares += deviation * deviation;
    }
    const char* labels[] = {"K", "K-1", "Toplam Varyans", "Varyans", "KR20"};
    if (N > 0) {
      const std::string last = std::to_string(R - 1), qRow = std::to_string(R + 1);
      double sumPq = 0;
      for (int c = 4; c <= K + 3; ++c) {
        const double p = rights[c - 3] / N;
        worksheet_write_formula_num(sheet, R - 1, c - 1, ("AVERAGE(" + L[c] + "9:" + L[c] + last + ")").c_str(), twoDecimals, p);
      }
      worksheet_write_formula_num(sheet, R - 1, K + 3, ("AVERAGE(" + L[K + 4] + "9:" + L[K + 4] + last + ")").c_str(),
                                  twoDecimals, meanTotal);
      worksheet_write_formula_num(sheet, R - 1, K + 5, ("SUM(" + L[K + 6] + "9:" + L[K + 6] + last + ")").c_str(), nullptr,
                                  squares);
      for (int c = 4; c <= K + 3; ++c) {
        const double p = rights[c - 3] / N;
        worksheet_write_formula_num(sheet, R, c - 1, ("1 - " + L[c] + meanRow).c_str(), twoDecimals, 1 - p);
      }
      for (int c = 4; c <= K + 3; ++c) {
        const double p = rights[c - 3] / N;
        worksheet_write_formula_num(sheet, R + 1, c - 1, (L[c] + meanRow + "*" + L[c] + qRow).c_str(), twoDecimals, p * (1 - p));
        sumPq += p * (1 - p);
      }
      const double variance = squares / N;
      const auto d = [](int row) { return "D" + std::to_string(row); };
      for (int k = 0; k < 5; ++k) worksheet_write_string(sheet, R + 2 + k, 2, labels[k], nullptr);
      worksheet_write_number(sheet, R + 2, 3, K, nullptr);
      worksheet_write_number(sheet, R + 3, 3, K - 1, nullptr);
      worksheet_write_formula_num(sheet, R + 4, 3, ("SUM(" + d(R + 2) + ":" + L[K + 3] + std::to_string(R + 2) + ")").c_str(),
                                  nullptr, sumPq);
      worksheet_write_formula_num(sheet, R + 5, 3, (L[K + 6] + meanRow + "/" + std::to_string(N)).c_str(), nullptr, variance);
      WriteValue(sheet, R + 6, 3, "(" + d(R + 3) + "/" + d(R + 4) + ")*(1-(" + d(R + 5) + "/" + d(R + 6) + "))", nullptr,
                 (static_cast<double>(K) / (K - 1)) * (1 - sumPq / variance), variance == 0);
    } else {
      for (int k = 0; k < 5; ++k) worksheet_write_string(sheet, R + 2 + k, 2, labels[k], nullptr);
      worksheet_write_number(sheet, R + 2, 3, K, nullptr);
      worksheet_write_number(sheet, R + 3, 3, K - 1, nullptr);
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
