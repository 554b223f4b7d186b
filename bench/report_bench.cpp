// The detailed result list of an evaluated exam of 10,000 students in 10 courses (practical points
// for half of them, some below the threshold), timed through its registry entry into a file, and
// in the same run its floor: raw sqlite3 reading the same rows and raw libxlsxwriter writing the
// same cells, formats and cached values. Prints layer_s, raw_s and their ratio. The score list of
// 100,000 students, and the all-courses theory-practical list of 10,000 students in all 30 slots
// (practical points for half of them in two slots of every three, so that the practical and total
// columns of the third are hidden), the same way, the best of three runs of each side taken in
// turn.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/run_dialogs.h"
#include "app/startup.h"
#include "data/delivered_schema.h"
#include "data/exam_tables.h"
#include "data/turkish_collation.h"
#include "reports/report_registry.h"

namespace {

namespace fs = std::filesystem;
using data::Value;

constexpr int kStudents = 10000;
constexpr int kScoreListStudents = 100000;
constexpr int kCourses = 10;
constexpr int kQuestions = 20;
constexpr const char* kExam = "0001";

class SilentDialogs : public app::RunDialogs {
 public:
  void Message(const std::string&, app::RunIcon, const std::string&) override {}
  app::RunAnswer AskYesNoCancel(const std::string&) override { return app::RunAnswer::Cancel; }
  app::RunAnswer AskOkCancel(const std::string&) override { return app::RunAnswer::Cancel; }
  std::optional<std::string> Input(const std::string&, const std::string&) override { return std::nullopt; }
  std::string ChooseFile(const std::string&, const std::string&, const std::string&, long) override { return ""; }
  void SetStatus(const std::string&) override {}
  void SetWaitPointer(bool) override {}
  void OpenConstantsEditor() override {}
};

std::string CourseName(int k) { return "Ders " + std::to_string(k); }

// A new program folder started as the program starts, removed at the end.
struct BenchFolder {
  fs::path path;
  app::AppState state;

  explicit BenchFolder(const std::string& name) {
    path = fs::temp_directory_path() / ("report_bench_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(path);
    fs::create_directories(path);
    data::WriteMissingDeliveredFiles(path);
    app::StartUp(state, path);
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// The program folder with the evaluated exam of `students` students, built once.
struct Folder : BenchFolder {
  explicit Folder(int students) : BenchFolder(std::to_string(students)) {
    data::Database& db = state.sinavDb;
    data::Transaction transaction(db);
    {
      data::Recordset sabit = db.OpenTable("sabit");
      sabit.AddNew();
      sabit.SetField("s_no", Value(kExam));
      sabit.SetField("Aciklama", Value("Final"));
      for (int k = 1; k <= kCourses; ++k) {
        sabit.SetField("Munit" + std::to_string(k), Value(CourseName(k)));
        sabit.SetField("Munit" + std::to_string(k) + "ss", Value(kQuestions));
      }
      sabit.Update();
      data::Recordset flags = db.OpenTable("sabit2");
      flags.AddNew();
      flags.SetField("s_no", Value(kExam));
      for (int k = 1; k <= kCourses; k += 2) flags.SetField("bar" + std::to_string(k), Value(1.0));
      flags.Update();
    }
    const std::string results = data::ResultTableName(kExam), practical = data::PracticalTableName(kExam);
    data::CreateExamResultTable(db, results);
    data::AddNumberIndex(db, results);
    data::CreatePracticalTable(db, practical);
    std::mt19937 random(17);
    data::Recordset rs = db.OpenTable(results);
    data::Recordset ps = db.OpenTable(practical);
    for (int i = 0; i < students; ++i) {
      const std::string number = std::to_string(20240000 + (i * 7919) % students);
      rs.AddNew();
      rs.SetField("s_no", Value(kExam));
      rs.SetField("E_Grno", Value(number));
      rs.SetField("E_Adi", Value("Öğrenci " + std::to_string(i)));
      rs.SetField("der_KPS", Value(static_cast<double>(i + 1)));
      rs.SetField("E_KPPUAN", Value(static_cast<double>(static_cast<float>((students - i) * 0.37))));
      for (int k = 1; k <= kCourses; ++k) {
        const int correct = static_cast<int>(random() % (kQuestions + 1));
        const int wrong = static_cast<int>(random() % (kQuestions - correct + 1));
        const int first = k <= 12 ? 13 + 3 * k : 21 + 3 * k;
        rs.SetField(first, Value(static_cast<double>(correct)));
        rs.SetField(first + 1, Value(static_cast<double>(wrong)));
        rs.SetField(first + 2, Value(static_cast<double>(static_cast<float>(correct - wrong / 4.0))));
      }
      rs.Update();
      if (i % 2 == 0) {
        ps.AddNew();
        ps.SetField("E_Grno", Value(number));
        for (int k = 1; k <= kCourses; ++k)
          ps.SetField(k + 1, Value(static_cast<double>(static_cast<int>(random() % 30) - 5)));
        ps.Update();
      }
    }
    transaction.Commit();
    auto& c = state.context;
    c.currentExamNo = kExam;
    c.examDescription = "Final";
    c.institutionName = "Fakülte";
    for (int k = 1; k <= kCourses; ++k) {
      c.courseNames[k - 1] = CourseName(k);
      c.courseTable[k - 1] = {CourseName(k), kQuestions};
    }
  }
};

Folder& TheFolder(int students) {
  static std::map<int, std::unique_ptr<Folder>> folders;
  auto& folder = folders[students];
  if (!folder) folder = std::make_unique<Folder>(students);
  return *folder;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Layer(BenchFolder& folder, const char* report) {
  SilentDialogs dialogs;
  reports::ReportRequest request{folder.state, dialogs, "Toplam Puan", "01.01.2026"};
  std::optional<reports::Workbook> workbook = reports::FindReport(report)->build(request);
  workbook->Save(folder.path / "layer.xlsx");
}

// The same rows and cells with sqlite3 and libxlsxwriter alone.
void Raw(Folder& folder, const std::array<double, 30>& flags, const std::array<double, 30>& thresholds) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((folder.path / "sinav.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  data::RegisterTurkishFunctions(db);
  std::string columns = "\"E_Grno\", \"E_Adi\"";
  std::string points;
  for (int k = 1; k <= kCourses; ++k) {
    const std::string stem = data::CourseSlotStem(k);
    columns += ", \"E_" + stem + "D\", \"E_" + stem + "Y\", \"E_" + stem + "N\"";
    points += std::string(k > 1 ? ", " : "") + "\"E_" + stem + "P\"";
  }
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM \"oss0001\" ORDER BY \"der_KPS\", \"_rowid\"").c_str(), -1,
                     &rows, nullptr);
  sqlite3_stmt* practical = nullptr;
  sqlite3_prepare_v2(db, ("SELECT " + points + " FROM \"poss0001\" WHERE \"E_Grno\" = ?1 ORDER BY \"_rowid\" LIMIT 1").c_str(),
                     -1, &practical, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);

  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "1");
  lxw_format* money = workbook_add_format(workbook);
  format_set_num_format(money, "#0.00");
  lxw_format* mark = workbook_add_format(workbook);
  format_set_pattern(mark, LXW_PATTERN_SOLID);
  format_set_bg_color(mark, 0xF2DDDC);
  lxw_format* summary = workbook_add_format(workbook);
  format_set_num_format(summary, "#0.00");
  format_set_pattern(summary, LXW_PATTERN_SOLID);
  format_set_bg_color(summary, 0xC2D69A);
  format_set_font_size(summary, 14);
  const std::pair<int, double> widths[] = {{0, 3.57}, {1, 5.56}, {2, 5.29}, {3, 3.43}, {5, 9.43}, {6, 5.71}, {7, 4.86}, {8, 8.29}};
  for (const auto& [column, width] : widths) worksheet_set_column(sheet, column, column, width, nullptr);
  worksheet_write_string(sheet, 1, 1, "Fakülte", nullptr);
  worksheet_write_string(sheet, 2, 1, "Final", nullptr);
  const char* titles[] = {"Doğru", "Yanlış", "Boş", nullptr, "Soru Sayısı", "Baraj?", "Baraj", "Durum", "Net", "PSP", "Toplam"};
  int r = 3;  // 0-based row 3 is sheet row 4
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const std::string number = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    sqlite3_bind_text(practical, 1, number.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(practical) == SQLITE_ROW;
    worksheet_write_string(sheet, r, 0, (number + " " + reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))).c_str(), nullptr);
    worksheet_write_string(sheet, r, 5, "Teorik", nullptr);
    worksheet_write_string(sheet, r, 10, "Pratik", nullptr);
    ++r;
    for (int c = 0; c < 11; ++c)
      if (titles[c]) worksheet_write_string(sheet, r, c + 1, titles[c], nullptr);
    ++r;
    const int f = r;
    double sumJ = 0, sumK = 0, sumL = 0;
    for (int k = 1; k <= kCourses; ++k) {
      const double correct = sqlite3_column_double(rows, 3 * k - 1), wrong = sqlite3_column_double(rows, 3 * k);
      const double value = sqlite3_column_double(rows, 3 * k + 1);
      worksheet_write_string(sheet, r, 0, CourseName(k).c_str(), nullptr);
      worksheet_write_number(sheet, r, 1, correct, nullptr);
      worksheet_write_number(sheet, r, 2, wrong, nullptr);
      worksheet_write_number(sheet, r, 3, kQuestions - correct - wrong, nullptr);
      worksheet_write_number(sheet, r, 5, kQuestions, nullptr);
      const bool on = flags[k - 1] != 0;
      worksheet_write_string(sheet, r, 6, on ? "Var" : "Yok", nullptr);
      worksheet_write_number(sheet, r, 7, on ? thresholds[k - 1] : 0, money);
      if (on && correct < thresholds[k - 1]) worksheet_write_string(sheet, r, 8, "Baraj Altı", mark);
      worksheet_write_number(sheet, r, 9, value, money);
      double practicalPoints = 0;
      if (found) {
        const double p = sqlite3_column_type(practical, k - 1) == SQLITE_NULL ? 0 : sqlite3_column_double(practical, k - 1);
        practicalPoints = p > 0 ? p : 0;
        worksheet_write_number(sheet, r, 10, practicalPoints, money);
      }
      const std::string row = std::to_string(r + 1);
      worksheet_write_formula_num(sheet, r, 11, ("J" + row + "+K" + row).c_str(), nullptr, value + practicalPoints);
      sumJ += value;
      sumK += practicalPoints;
      sumL += value + practicalPoints;
      ++r;
    }
    sqlite3_reset(practical);
    const std::string first = std::to_string(f + 1), last = std::to_string(r);
    worksheet_write_formula_num(sheet, r, 9, ("SUM(J" + first + ":J" + last + ")").c_str(), money, sumJ);
    worksheet_write_formula_num(sheet, r, 10, ("SUM(K" + first + ":K" + last + ")").c_str(), money, sumK);
    const std::string sumText = "SUM(L" + first + ":L" + last + ")";
    worksheet_write_formula_num(sheet, r, 11, ("IF(" + sumText + ">0," + sumText + ",0)").c_str(), summary,
                                sumL > 0 ? sumL : 0);
    r += 2;
  }
  workbook_close(workbook);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(rows);
  sqlite3_finalize(practical);
  sqlite3_close(db);
}

void DetailedResultList(benchmark::State& state) {
  Folder& folder = TheFolder(kStudents);
  // The thresholds the prologue computes: ratio 50 of 20 questions.
  std::array<double, 30> flags{}, thresholds{};
  for (int k = 1; k <= kCourses; k += 2) flags[k - 1] = 1;
  thresholds.fill(kQuestions / 2);
  double layer = 0, raw = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Layer(folder, "Command26");
    const double layerSeconds = Seconds(start);
    start = std::chrono::steady_clock::now();
    Raw(folder, flags, thresholds);
    const double rawSeconds = Seconds(start);
    layer += layerSeconds;
    raw += rawSeconds;
    state.SetIterationTime(layerSeconds);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["layer_s"] = layer / n;
  state.counters["raw_s"] = raw / n;
  state.counters["ratio"] = raw > 0 ? layer / raw : 0;
}

BENCHMARK(DetailedResultList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The score list's cells with sqlite3 and libxlsxwriter alone: the header, then per student the
// running number, number, name, total and the rounding formula with its value.
void RawScoreList(Folder& folder) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((folder.path / "sinav.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  data::RegisterTurkishFunctions(db);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, "SELECT \"E_Grno\", \"E_Adi\", \"E_KPPUAN\" FROM \"oss0001\" ORDER BY \"der_KPS\", \"_rowid\"",
                     -1, &rows, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sayfa 1");
  lxw_format* total = workbook_add_format(workbook);
  format_set_num_format(total, "0.00");
  lxw_format* rounded = workbook_add_format(workbook);
  format_set_num_format(rounded, "###");
  const std::pair<int, double> widths[] = {{0, 3.57}, {1, 14.43}, {2, 20}, {3, 10.29}};
  for (const auto& [column, width] : widths) worksheet_set_column(sheet, column, column, width, nullptr);
  const char* header[][2] = {{"Rapor Adı", "Final"}, {"İlan Tarihi", "01.01.2026"}, {"Sınav Tarihi", ""}};
  for (int r = 0; r < 3; ++r) {
    worksheet_write_string(sheet, 2 + r, 2, header[r][0], nullptr);
    worksheet_write_string(sheet, 2 + r, 3, header[r][1], nullptr);
  }
  int column = 0;
  for (const char* title : {"S/N", "No", "Ad Soyad", "Puan", "Puan"}) worksheet_write_string(sheet, 7, column++, title, nullptr);
  int r = 8;  // 0-based row 8 is sheet row 9
  while (sqlite3_step(rows) == SQLITE_ROW) {
    worksheet_write_number(sheet, r, 0, r - 7, nullptr);
    worksheet_write_string(sheet, r, 1, reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), nullptr);
    worksheet_write_string(sheet, r, 2, reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)), nullptr);
    const double points = sqlite3_column_double(rows, 2);
    worksheet_write_number(sheet, r, 3, points, total);
    worksheet_write_formula_num(sheet, r, 4, ("=ROUND(D" + std::to_string(r + 1) + ",0)").c_str(), rounded,
                                std::round(points));
    ++r;
  }
  workbook_close(workbook);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(rows);
  sqlite3_close(db);
}

// The best of three runs of the layer and of its floor, taken in turn.
void BestAgainstFloor(benchmark::State& state, const std::function<void()>& layerRun, const std::function<void()>& rawRun) {
  constexpr int kRuns = 3;
  double layer = 1e9, raw = 1e9;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      auto start = std::chrono::steady_clock::now();
      layerRun();
      layer = std::min(layer, Seconds(start));
      start = std::chrono::steady_clock::now();
      rawRun();
      raw = std::min(raw, Seconds(start));
    }
    state.SetIterationTime(layer);
  }
  state.counters["layer_s"] = layer;
  state.counters["raw_s"] = raw;
  state.counters["ratio"] = layer / raw;
}

void ScoreList(benchmark::State& state) {
  Folder& folder = TheFolder(kScoreListStudents);
  BestAgainstFloor(state, [&] { Layer(folder, "Command25"); }, [&] { RawScoreList(folder); });
}

BENCHMARK(ScoreList)->Name("score list at 100,000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the all-courses theory-practical list

constexpr int kSlots = 30;
constexpr int kSlotQuestions = 20;
constexpr float kSlotThreshold = kSlotQuestions * 50.0f / 100.0f;  // no ratio row: 50 %

// Practical points only in two slots of every three: the third slot's columns hide.
bool SlotHasPoints(int k) { return k % 3 != 0; }

struct TheoryFolder : BenchFolder {
  TheoryFolder() : BenchFolder("theory") {
    data::Database& db = state.sinavDb;
    data::Transaction transaction(db);
    {
      data::Recordset sabit = db.OpenTable("sabit");
      sabit.AddNew();
      sabit.SetField("s_no", Value(kExam));
      sabit.SetField("Aciklama", Value("Final"));
      for (int k = 1; k <= kSlots; ++k) {
        sabit.SetField("Munit" + std::to_string(k), Value(CourseName(k)));
        sabit.SetField("Munit" + std::to_string(k) + "ss", Value(kSlotQuestions));
      }
      sabit.Update();
    }
    const std::string results = data::ResultTableName(kExam), practical = data::PracticalTableName(kExam);
    data::CreateExamResultTable(db, results);
    data::CreatePracticalTable(db, practical);
    std::mt19937 random(29);
    data::Recordset rs = db.OpenTable(results);
    data::Recordset ps = db.OpenTable(practical);
    for (int i = 0; i < kStudents; ++i) {
      const std::string number = std::to_string(20240000 + (i * 7919) % kStudents);
      rs.AddNew();
      rs.SetField("s_no", Value(kExam));
      rs.SetField("E_Grno", Value(number));
      rs.SetField("E_Adi", Value("Öğrenci " + std::to_string(i)));
      rs.SetField("der_KPS", Value(static_cast<double>(i + 1)));
      // One student in fifty was absent: no course values.
      if (i % 50 != 49)
        for (int k = 1; k <= kSlots; ++k) {
          const int correct = static_cast<int>(random() % (kSlotQuestions + 1));
          const int wrong = static_cast<int>(random() % (kSlotQuestions - correct + 1));
          rs.SetField("E_" + data::CourseSlotStem(k) + "N", Value(static_cast<double>(static_cast<float>(correct - wrong / 4.0))));
        }
      rs.Update();
      if (i % 2 == 0) {
        ps.AddNew();
        ps.SetField("E_Grno", Value(number));
        for (int k = 1; k <= kSlots; ++k)
          if (SlotHasPoints(k) && random() % 10 != 0) ps.SetField(k + 1, Value(static_cast<double>(random() % 21)));
        ps.Update();
      }
    }
    transaction.Commit();
    auto& c = state.context;
    c.currentExamNo = kExam;
    c.examDescription = "Final";
    c.institutionName = "Fakülte";
    c.courseCount = kSlots;
    for (int k = 1; k <= kSlots; ++k) {
      c.courseNames[k - 1] = CourseName(k);
      c.courseTable[k - 1] = {CourseName(k), kSlotQuestions};
    }
  }
};

// The same list with sqlite3 and libxlsxwriter alone: the results rows in rank order, each
// student's practical row by key, the cells with their formats, fills and cached values, the
// averages row and the hidden columns.
void RawTheoryPractical(TheoryFolder& folder) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((folder.path / "sinav.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  data::RegisterTurkishFunctions(db);
  std::string columns = "\"E_Grno\", \"E_Adi\"", points;
  for (int k = 1; k <= kSlots; ++k) {
    const std::string stem = data::CourseSlotStem(k);
    columns += ", \"E_" + stem + "N\"";
    points += std::string(k > 1 ? ", " : "") + "\"E_" + stem + "P\"";
  }
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM \"oss0001\" ORDER BY \"der_KPS\", \"_rowid\"").c_str(), -1,
                     &rows, nullptr);
  sqlite3_stmt* practical = nullptr;
  sqlite3_prepare_v2(db, ("SELECT " + points + " FROM \"poss0001\" WHERE \"E_Grno\" = ?1 ORDER BY \"_rowid\" LIMIT 1").c_str(),
                     -1, &practical, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);

  lxw_workbook* workbook = workbook_new((folder.path / "raw.xlsx").c_str());
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "A");
  lxw_format* money = workbook_add_format(workbook);
  format_set_num_format(money, "#0.00");
  lxw_format* tinted = workbook_add_format(workbook);
  format_set_num_format(tinted, "#0.00");
  format_set_pattern(tinted, LXW_PATTERN_SOLID);
  format_set_bg_color(tinted, 0xF2DDDC);
  lxw_format* count = workbook_add_format(workbook);
  format_set_num_format(count, "#0");
  lxw_format* mean = workbook_add_format(workbook);
  format_set_num_format(mean, "0.00");
  const std::pair<int, double> widths[] = {{0, 3.57}, {1, 15}, {2, 25.14}, {3, 10.35}};
  for (const auto& [column, width] : widths) worksheet_set_column(sheet, column, column, width, nullptr);
  const char* header[][2] = {{"Rapor Adı", "Final"}, {"İlan Tarihi", "01.01.2026"}, {"Sınav Tarihi", nullptr}};
  for (int i = 0; i < 3; ++i) {
    worksheet_write_string(sheet, 2 + i, 3, header[i][0], nullptr);
    if (header[i][1]) worksheet_write_string(sheet, 2 + i, 4, header[i][1], nullptr);
  }
  std::array<std::string, 3 * kSlots + 6> letters;
  for (int c = 1; c < static_cast<int>(letters.size()); ++c) {
    letters[c] = c <= 26 ? std::string(1, static_cast<char>('A' + c - 1))
                         : std::string(1, static_cast<char>('A' + (c - 1) / 26 - 1)) + static_cast<char>('A' + (c - 1) % 26);
  }
  const int grandTotal = 3 * kSlots + 5;  // 0-based columns below are these minus 1
  for (int k = 1; k <= kSlots; ++k) {
    const int c = 3 * k + 2;
    worksheet_write_string(sheet, 6, c - 1, CourseName(k).c_str(), nullptr);
    worksheet_write_string(sheet, 6, c, "PR", nullptr);
    worksheet_write_string(sheet, 6, c + 1, "T", nullptr);
    worksheet_write_number(sheet, 7, c - 1, kSlotQuestions, count);
  }
  worksheet_write_string(sheet, 6, grandTotal - 1, "T.Puan", nullptr);
  worksheet_write_string(sheet, 7, 0, "S/N", nullptr);
  worksheet_write_string(sheet, 7, 1, "No", nullptr);
  worksheet_write_string(sheet, 7, 2, "Ad Soyad", nullptr);

  std::array<double, 3 * kSlots + 5> sums{};
  int r = 8;  // sheet row 9
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const std::string number = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    sqlite3_bind_text(practical, 1, number.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(practical) == SQLITE_ROW;
    const std::string row = std::to_string(r + 1);
    worksheet_write_number(sheet, r, 0, r - 7, nullptr);
    worksheet_write_string(sheet, r, 1, number.c_str(), nullptr);
    worksheet_write_string(sheet, r, 2, reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)), nullptr);
    std::string grand = "SUM(";
    double grandValue = 0;
    for (int k = 1; k <= kSlots; ++k) {
      const int c = 3 * k + 2;
      double value = 0, points = 0;
      if (sqlite3_column_type(rows, k + 1) == SQLITE_NULL) {
        worksheet_write_blank(sheet, r, c - 1, money);
      } else {
        value = sqlite3_column_double(rows, k + 1);
        worksheet_write_number(sheet, r, c - 1, value, static_cast<float>(value) < kSlotThreshold ? tinted : money);
      }
      if (found) {
        if (sqlite3_column_type(practical, k - 1) == SQLITE_NULL) {
          worksheet_write_blank(sheet, r, c, money);
        } else {
          points = sqlite3_column_double(practical, k - 1);
          worksheet_write_number(sheet, r, c, points, money);
        }
      }
      worksheet_write_formula_num(sheet, r, c + 1, ("SUM(" + letters[c] + row + "+" + letters[c + 1] + row + ")").c_str(),
                                  money, value + points);
      sums[c] += value;
      sums[c + 1] += points;
      sums[c + 2] += value + points;
      grand += letters[c + 2] + row + (k < kSlots ? "+" : ")");
      grandValue += value + points;
    }
    worksheet_write_formula_num(sheet, r, grandTotal - 1, grand.c_str(), nullptr, grandValue);
    sqlite3_reset(practical);
    ++r;
  }
  const int students = r - 8;
  worksheet_write_string(sheet, r, 1, "Ortalamalar", nullptr);
  const std::string range = "9:", divisor = std::to_string(r) + ")/" + std::to_string(students);
  for (int c = 5; c <= 3 * kSlots + 4; ++c) {
    const double average = sums[c] / students;
    worksheet_write_formula_num(sheet, r, c - 1, ("SUM(" + letters[c] + range + letters[c] + divisor).c_str(), mean,
                                average);
    if (c % 3 == 0 && average == 0) {
      lxw_row_col_options hidden{};
      hidden.hidden = 1;
      worksheet_set_column_opt(sheet, c - 1, c, LXW_DEF_COL_WIDTH, nullptr, &hidden);
    }
  }
  workbook_close(workbook);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(rows);
  sqlite3_finalize(practical);
  sqlite3_close(db);
}

void TheoryPracticalAllCourses(benchmark::State& state) {
  static TheoryFolder folder;
  BestAgainstFloor(state, [&] { Layer(folder, "Command31"); }, [&] { RawTheoryPractical(folder); });
}

BENCHMARK(TheoryPracticalAllCourses)
    ->Name("theory-practical all-courses list at 10,000")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
