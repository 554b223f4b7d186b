// The faculty evaluation end to end on 100,000 sheets, against its floor. The exam: 250 questions
// in 30 courses, booklets B to E in other course orders, five keys (with cancelled, "X" and
// two-option questions), a penalty divisor, some courses under the threshold rule; the reader file
// spreads its sheets over all five booklets. The run: EvaluateFacultyExam on the delivered
// databases with scripted dialogs and the progress shown as the main window shows it (a progress
// panel offscreen, one event pass per call). The floor: the same file parsed and the same
// OSGECICI rows and the run's final results rows inserted with raw sqlite3 prepared statements in
// one transaction, into tables of the same layout and indexes (the row number an AUTOINCREMENT
// key, as the data layer makes it), the results table's indexes built after its rows as the run
// builds them. Like the run, the floor finds the sheets and results of a previous evaluation in
// its database (stored before the timing) and removes them in its transaction first: it empties
// the sheet table and drops the results table to make it afresh, its connection freeing pages as
// the data layer's does (secure_delete=FAST). A run and a floor are timed in turn, three times;
// the best of each and their ratio are printed last. The vocational run on dbs.mdb the same way
// (its results table is kept from run to run and only emptied, so both sides store its rows under
// its indexes).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <chrono>
#include <functional>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/forms/progress_panel.h"
#include "app/progress.h"
#include "app/startup.h"
#include "data/delivered_schema.h"
#include "data/exam_tables.h"
#include "data/turkish_collation.h"
#include "evaluation/faculty_run.h"
#include "evaluation/vocational_run.h"
#include "keys/booklet_layout.h"
#include "keys/key_derivation.h"
#include "text/cp1254.h"
#include "text/fixed_columns.h"
#include "text/lines.h"
#include "text/turkish.h"

namespace {

namespace fs = std::filesystem;
using data::Value;

constexpr int kSheets = 100000;
constexpr const char* kExam = "0001";

constexpr int kRuns = 3;

// The best times, by side.
double runSeconds = 0;
double floorSeconds = 0;
double vocationalRunSeconds = 0;
double vocationalFloorSeconds = 0;

void NoteBest(double& best, double seconds) { best = best > 0 ? std::min(best, seconds) : seconds; }

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

fs::path FreshFolder(const char* name) {
  const fs::path folder = fs::temp_directory_path() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Course slot k has 8 questions, the first ten slots 9: 250 in all.
keys::CourseQuestionCounts Counts() {
  keys::CourseQuestionCounts counts{};
  for (int k = 1; k <= 30; ++k) counts[static_cast<size_t>(k - 1)] = k <= 10 ? 9 : 8;
  return counts;
}

void AddExam(app::AppState& state, std::mt19937& random) {
  const keys::CourseQuestionCounts counts = Counts();
  data::Recordset sabit = state.sinavDb.OpenTable("sabit");
  sabit.AddNew();
  sabit.SetField("s_no", Value(kExam));
  sabit.SetField("dy", Value(4));
  for (int k = 1; k <= 30; ++k) {
    sabit.SetField("Munit" + std::to_string(k) + "ss", Value(counts[static_cast<size_t>(k - 1)]));
    sabit.SetField("Munit" + std::to_string(k) + "ks", Value(static_cast<float>(1 + k % 3) * 0.5f));
  }
  sabit.Update();

  data::Recordset flags = state.sinavDb.OpenTable("sabit2");
  flags.AddNew();
  flags.SetField("s_no", Value(kExam));
  for (int k = 1; k <= 30; ++k) flags.SetField("bar" + std::to_string(k), Value(k % 4 == 0 ? 1 : 0));
  flags.Update();
  data::Recordset rates = state.sinavDb.OpenTable("sabit3");
  rates.AddNew();
  rates.SetField("s_no", Value(kExam));
  for (int k = 1; k <= 30; ++k) rates.SetField("or" + std::to_string(k), Value(40 + k % 5 * 5));
  rates.Update();

  // Booklets B to E: the courses in four other orders.
  std::array<std::vector<int>, 5> orders;
  for (int b = 1; b < 5; ++b) {
    orders[static_cast<size_t>(b)].resize(30);
    for (int i = 0; i < 30; ++i) orders[static_cast<size_t>(b)][static_cast<size_t>(i)] = i + 1;
    std::shuffle(orders[static_cast<size_t>(b)].begin(), orders[static_cast<size_t>(b)].end(), random);
  }
  data::Recordset sorular = state.sinavDb.OpenTable("Sorular");
  for (int course = 1; course <= 30; ++course) {
    sorular.AddNew();
    sorular.SetField("S_No", Value(kExam));
    sorular.SetField("A", Value(course));
    const char* letters[] = {"", "B", "C", "D", "E"};
    for (int b = 1; b < 5; ++b) {
      const auto& order = orders[static_cast<size_t>(b)];
      const int position = static_cast<int>(std::find(order.begin(), order.end(), course) - order.begin()) + 1;
      sorular.SetField(letters[b], Value(position));
    }
    sorular.Update();
  }

  std::string keyOfA(250, 'A');
  for (size_t q = 0; q < keyOfA.size(); ++q) {
    const unsigned r = random() % 100;
    keyOfA[q] = r < 2 ? ' ' : r < 4 ? 'X' : r < 7 ? "FGHIJKLMNO"[random() % 10] : "ABCDE"[random() % 5];
  }
  const std::array<std::string, 5> keys =
      keys::DeriveBookletKeys(keyOfA, keys::LoadBookletLayout(state.sinavDb, kExam, counts));
  data::Recordset cevap = state.sinavDb.OpenTable("Cevap");
  cevap.AddNew();
  cevap.SetField("s_no", Value(kExam));
  for (size_t b = 0; b < 5; ++b) cevap.SetField(std::string("sozel_") + static_cast<char>('a' + b), Value(keys[b]));
  cevap.Update();
}

// 100,000 lines: Turkish names, distinct numbers, all five booklets, answers with blanks and "*".
void WriteReaderFile(const fs::path& path, std::mt19937& random) {
  const char* syllables[] = {"ÇA", "ĞI", "Lİ", "ŞE", "ÖZ", "CAN", "İL", "IR", "MU", "KA", "YA", "DE"};
  std::string bytes;
  bytes.reserve(static_cast<size_t>(kSheets) * 283);
  for (int i = 0; i < kSheets; ++i) {
    std::string name;
    while (text::CharacterCount(name) < 16) name += syllables[random() % 12];
    std::string line = text::FitColumns(text::EncodeCp1254(name), 20);
    char number[16];
    std::snprintf(number, sizeof number, "%010d", 1000000 + i * 7);
    line += number;
    line += "ABCDE"[i % 5];
    for (int q = 0; q < 250; ++q) line += "ABCDEABCDE *"[random() % 12];
    bytes += line + "\r\n";
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

class BenchDialogs : public app::RunDialogs {
 public:
  explicit BenchDialogs(std::string path) : path_(std::move(path)) {}
  void Message(const std::string& text, app::RunIcon, const std::string&) override { messages.push_back(text); }
  app::RunAnswer AskYesNoCancel(const std::string&) override { return app::RunAnswer::No; }
  app::RunAnswer AskOkCancel(const std::string&) override { return app::RunAnswer::Cancel; }
  std::optional<std::string> Input(const std::string&, const std::string&) override { return std::nullopt; }
  std::string ChooseFile(const std::string&, const std::string&, const std::string&, long) override { return path_; }
  void SetStatus(const std::string&) override {}
  void SetWaitPointer(bool) override {}
  void OpenConstantsEditor() override {}
  std::vector<std::string> messages;

 private:
  std::string path_;
};

struct Fixture {
  fs::path folder = FreshFolder("sinav_evaluation_bench");
  fs::path readerFile = folder / "okuma.dat";
  Fixture() {
    std::mt19937 random(15);
    data::WriteMissingDeliveredFiles(folder);
    app::AppState state;
    if (app::StartUp(state, folder) != app::StartUpResult::Ready) throw std::runtime_error("start-up failed");
    AddExam(state, random);
    WriteReaderFile(readerFile, random);
  }
};

Fixture& SharedFixture() {
  static Fixture fixture;
  return fixture;
}

// Starts afresh on `folder` and times `evaluate` once (choose the exam, run it with the progress
// shown as the main window shows it, throw unless it completed).
double RunSeconds(const fs::path& folder, const std::function<void(app::AppState&, const app::ProgressCallback&)>& evaluate) {
  forms::ProgressPanel panel(nullptr);
  const app::ProgressCallback progress = [&](double done, double total) {
    if (done == 0) {
      panel.hide();
      panel.Reset();
      panel.show();
    } else if (const std::optional<int> percent = app::ProgressPercent(done, total)) {
      panel.ShowPercent(*percent);
    }
    QCoreApplication::processEvents();
  };
  app::AppState state;
  if (app::StartUp(state, folder) != app::StartUpResult::Ready) throw std::runtime_error("start-up failed");
  const auto start = std::chrono::steady_clock::now();
  evaluate(state, progress);
  return Seconds(start);
}

void RequireCompleted(evaluation::RunOutcome outcome, const BenchDialogs& dialogs) {
  if (outcome != evaluation::RunOutcome::Completed)
    throw std::runtime_error(dialogs.messages.empty() ? "the run did not complete" : dialogs.messages.front());
}

void Check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const std::string& sql) { Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db); }

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db);
  return statement;
}

void CreateIndexes(sqlite3* db, const data::TableDef& def, const std::string& name) {
  int n = 0;
  for (const auto& index : def.indexes) {
    std::string keys;
    for (const auto& key : index.fields) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    Exec(db, "CREATE INDEX \"" + name + std::to_string(n++) + "\" ON \"" + name + "\" (" + keys + ")");
  }
}

// CREATE TABLE with the definition's fields (text in Turkish order), and its indexes unless they
// are built after the rows; the INSERT statement's text.
std::string CreateTable(sqlite3* db, const data::TableDef& def, const std::string& name, bool indexesAfterRows) {
  std::string create = "CREATE TABLE \"" + name + "\" (_rowid INTEGER PRIMARY KEY AUTOINCREMENT", columns, marks;
  for (size_t i = 0; i < def.fields.size(); ++i) {
    const auto& field = def.fields[i];
    create += ", \"" + field.name + "\" " + (field.type == data::FieldType::Text ? "TEXT COLLATE tr" : "FLOAT");
    columns += (i ? ", \"" : "\"") + field.name + "\"";
    marks += i ? ", ?" : "?";
  }
  Exec(db, create + ")");
  if (!indexesAfterRows) CreateIndexes(db, def, name);
  return "INSERT INTO \"" + name + "\" (" + columns + ") VALUES (" + marks + ")";
}

// The results rows the run stored, read back once (not timed).
std::vector<std::vector<Value>> StoredResults(const fs::path& database, const std::string& table) {
  data::Database db = data::Database::Open(database);
  data::Recordset rs = db.OpenTable(table);
  std::vector<std::vector<Value>> rows;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    std::vector<Value> row(static_cast<size_t>(rs.FieldCount()));
    for (int i = 0; i < rs.FieldCount(); ++i) row[static_cast<size_t>(i)] = rs.Field(i);
    rows.push_back(std::move(row));
  }
  return rows;
}

void Bind(sqlite3_stmt* statement, int parameter, const Value& v) {
  if (v.IsNull()) {
    sqlite3_bind_null(statement, parameter);
  } else if (v.IsText()) {
    const auto& s = std::get<std::string>(v.Variant());
    sqlite3_bind_text(statement, parameter, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  } else {
    sqlite3_bind_double(statement, parameter, v.AsDouble());
  }
}

void BindField(sqlite3_stmt* statement, int parameter, std::string_view raw) {
  if (raw.empty()) {
    sqlite3_bind_null(statement, parameter);
    return;
  }
  const std::string decoded = text::DecodeCp1254(raw);
  sqlite3_bind_text(statement, parameter, decoded.data(), static_cast<int>(decoded.size()), SQLITE_TRANSIENT);
}

// What a floor stores: the sheet table's fields cut from each line at `columns` (the fields after
// them Null), and the results rows.
struct FloorShape {
  const char* folderName;
  fs::path readerFile;
  data::TableDef sheets;
  std::vector<std::pair<size_t, size_t>> columns;  // start and width of the cut fields
  data::TableDef results;
  bool resultIndexesAfterRows;
};

// The sheets of the reader file and the results rows, inserted in the open transaction.
void InsertRows(sqlite3* db, const FloorShape& shape, const std::string& insertSheet, const std::string& insertResult,
                const std::vector<std::vector<Value>>& results) {
  sqlite3_stmt* sheet = Prepare(db, insertSheet);
  for (const std::string& line : text::SplitLines(text::ReadFileBytes(shape.readerFile))) {
    if (line.empty()) continue;
    int parameter = 1;
    for (const auto& [column, width] : shape.columns) BindField(sheet, parameter++, text::SliceColumns(line, column, width));
    for (; parameter <= static_cast<int>(shape.sheets.fields.size()); ++parameter) sqlite3_bind_null(sheet, parameter);
    Check(sqlite3_step(sheet), db);
    sqlite3_reset(sheet);
  }
  sqlite3_finalize(sheet);
  sqlite3_stmt* result = Prepare(db, insertResult);
  for (const auto& row : results) {
    for (size_t i = 0; i < row.size(); ++i) Bind(result, static_cast<int>(i + 1), row[i]);
    Check(sqlite3_step(result), db);
    sqlite3_reset(result);
  }
  sqlite3_finalize(result);
}

double FloorSeconds(const FloorShape& shape, const std::vector<std::vector<Value>>& results) {
  const fs::path path = FreshFolder(shape.folderName) / "floor.db";
  sqlite3* db = nullptr;
  Check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr), db);
  data::RegisterTurkishFunctions(db);
  Exec(db, "PRAGMA journal_mode=WAL");
  Exec(db, "PRAGMA synchronous=FULL");
  Exec(db, "PRAGMA cache_size=-32768");
  Exec(db, "PRAGMA secure_delete=FAST");
  const std::string& sheets = shape.sheets.name;
  const std::string& resultTable = shape.results.name;
  // The previous evaluation, not timed.
  const std::string insertSheet = CreateTable(db, shape.sheets, sheets, false);
  std::string insertResult = CreateTable(db, shape.results, resultTable, false);
  Exec(db, "BEGIN");
  InsertRows(db, shape, insertSheet, insertResult, results);
  Exec(db, "COMMIT");

  const auto start = std::chrono::steady_clock::now();
  Exec(db, "BEGIN");
  Exec(db, "DELETE FROM \"" + sheets + "\"");
  if (shape.resultIndexesAfterRows) {
    Exec(db, "DROP TABLE \"" + resultTable + "\"");
    insertResult = CreateTable(db, shape.results, resultTable, true);
  } else {
    Exec(db, "DELETE FROM \"" + resultTable + "\"");
  }
  InsertRows(db, shape, insertSheet, insertResult, results);
  if (shape.resultIndexesAfterRows) CreateIndexes(db, shape.results, resultTable);
  Exec(db, "COMMIT");
  const double seconds = Seconds(start);
  sqlite3_close_v2(db);
  return seconds;
}

// A run and a floor in turn, kRuns times; the floor stores the rows the first run stored.
void RunsAndFloors(benchmark::State& s, const std::function<double()>& run, const fs::path& database,
                   const std::string& table, const FloorShape& shape, double& bestRun, double& bestFloor) {
  std::vector<std::vector<Value>> results;
  for (auto _ : s)
    for (int pass = 0; pass < kRuns; ++pass) {
      NoteBest(bestRun, run());
      if (pass == 0) results = StoredResults(database, table);
      if (results.empty()) throw std::runtime_error("no run to compare with");
      NoteBest(bestFloor, FloorSeconds(shape, results));
    }
  s.counters["run_s"] = bestRun;
  s.counters["floor_s"] = bestFloor;
  s.counters["ratio"] = bestRun / bestFloor;
}

void Faculty(benchmark::State& s) {
  Fixture& fixture = SharedFixture();
  const FloorShape shape{"sinav_evaluation_floor",
                         fixture.readerFile,
                         {"OSGECICI",
                          {data::TextField("E_Adi", 20), data::TextField("E_Grno", 14), data::TextField("E_Kit", 1),
                           data::TextField("E_CevSos", 250), data::TextField("E_Grno1", 14)},
                          {}},
                         {{0, 20}, {20, 10}, {30, 1}, {31, 250}},
                         data::ExamResultTableDef(data::ResultTableName(kExam)),
                         true};
  const auto run = [&] {
    return RunSeconds(fixture.folder, [&](app::AppState& state, const app::ProgressCallback& progress) {
      state.context.currentExamNo = kExam;
      BenchDialogs dialogs(fixture.readerFile.string());
      RequireCompleted(evaluation::EvaluateFacultyExam(state, dialogs, progress), dialogs);
    });
  };
  RunsAndFloors(s, run, fixture.folder / "sinav.mdb", data::ResultTableName(kExam), shape, runSeconds, floorSeconds);
}

BENCHMARK(Faculty)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- the vocational run: one course of 100 questions, five keys, 100,000 sheets over all five
// booklets in groups of 50 sheets sharing a number; measured the same way.

constexpr const char* kVocationalExam = "12";

void AddVocationalExam(app::AppState& state, std::mt19937& random) {
  data::Recordset sabit = state.dbsDb.OpenTable("sabit");
  sabit.AddNew();
  sabit.SetField("s_no", Value(kVocationalExam));
  sabit.SetField("dy", Value(4));
  sabit.SetField("sosss", Value(100));
  sabit.SetField("SOZ_SAP", Value(2.5));
  sabit.SetField("Ders1", Value("MATEMATİK"));
  sabit.Update();
  data::Recordset cevap = state.dbsDb.OpenTable("Cevap");
  cevap.AddNew();
  cevap.SetField("s_no", Value(kVocationalExam));
  for (const char* field : {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e"}) {
    std::string key;
    for (int q = 0; q < 100; ++q) key += "ABCDEABCDEABCDE XFJO"[random() % 20];
    cevap.SetField(field, Value(key));
  }
  cevap.Update();
}

void WriteVocationalReaderFile(const fs::path& path, std::mt19937& random) {
  const char* syllables[] = {"ÇA", "ĞI", "Lİ", "ŞE", "ÖZ", "CAN", "İL", "IR", "MU", "KA", "YA", "DE"};
  std::string bytes;
  bytes.reserve(static_cast<size_t>(kSheets) * 134);
  for (int i = 0; i < kSheets; ++i) {
    std::string name;
    while (text::CharacterCount(name) < 16) name += syllables[random() % 12];
    std::string line = text::FitColumns(text::EncodeCp1254(name), 20);
    char number[16];
    std::snprintf(number, sizeof number, "%011d", 3000 + i / 50);
    line += number;
    line += "ABCDE"[i % 5];
    for (int q = 0; q < 100; ++q) line += "ABCDEABCDE *"[random() % 12];
    bytes += line + "\r\n";
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

// The file-name box answered "DBS", a re-evaluation accepted.
class VocationalBenchDialogs : public BenchDialogs {
 public:
  VocationalBenchDialogs() : BenchDialogs("") {}
  app::RunAnswer AskOkCancel(const std::string&) override { return app::RunAnswer::Ok; }
  std::optional<std::string> Input(const std::string&, const std::string&) override { return std::string("DBS"); }
};

struct VocationalFixture {
  fs::path folder = FreshFolder("sinav_vocational_evaluation_bench");
  fs::path readerFile = folder / "DBS.dat";
  VocationalFixture() {
    std::mt19937 random(16);
    data::WriteMissingDeliveredFiles(folder);
    app::AppState state;
    if (app::StartUp(state, folder) != app::StartUpResult::Ready) throw std::runtime_error("start-up failed");
    AddVocationalExam(state, random);
    WriteVocationalReaderFile(readerFile, random);
  }
};

VocationalFixture& SharedVocationalFixture() {
  static VocationalFixture fixture;
  return fixture;
}

void Vocational(benchmark::State& s) {
  VocationalFixture& fixture = SharedVocationalFixture();
  const FloorShape shape{"sinav_vocational_evaluation_floor",
                         fixture.readerFile,
                         {"OSGECICI",
                          {data::TextField("E_Adi", 20), data::TextField("E_Grno", 11), data::TextField("E_Kt", 1),
                           data::TextField("E_CevSos", 100), data::TextField("E_DERNO", 5),
                           data::TextField("E_Grno1", 11)},
                          {}},
                         {{0, 20}, {20, 11}, {31, 1}, {32, 100}},
                         data::VocationalResultTableDef(data::ResultTableName(kVocationalExam)),
                         false};
  const auto run = [&] {
    return RunSeconds(fixture.folder, [&](app::AppState& state, const app::ProgressCallback& progress) {
      state.context.currentVocationalExamNo = kVocationalExam;
      VocationalBenchDialogs dialogs;
      RequireCompleted(evaluation::EvaluateVocationalExam(state, dialogs, progress), dialogs);
    });
  };
  RunsAndFloors(s, run, fixture.folder / "dbs.mdb", data::ResultTableName(kVocationalExam), shape,
                vocationalRunSeconds, vocationalFloorSeconds);
}

BENCHMARK(Vocational)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (runSeconds > 0 && floorSeconds > 0)
    std::printf("Best of %d: run %.3f s, floor %.3f s, ratio %.2f (target: at most 1.25)\n", kRuns, runSeconds, floorSeconds,
                runSeconds / floorSeconds);
  if (vocationalRunSeconds > 0 && vocationalFloorSeconds > 0)
    std::printf("Best of %d: vocational run %.3f s, floor %.3f s, ratio %.2f (target: at most 2)\n", kRuns, vocationalRunSeconds,
                vocationalFloorSeconds, vocationalRunSeconds / vocationalFloorSeconds);
  return 0;
}
