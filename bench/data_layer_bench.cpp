// Writes 100,000 rows in the shape of the faculty results table (115 fields, 12 indexes) in one
// transaction and reads them back in the order of an index (Numara, a text, and der_KPS, a
// Single), also in one transaction: once through the data layer, once with raw sqlite3 prepared
// statements on the same schema, under the same settings (write-ahead log, synchronous=FULL, the
// same page cache). "Ranks" times the rank writing of the evaluation over the same table on both
// sides. The two sides run in turn, a layer pass then a raw pass, three times, so that a change of
// the machine's load weighs on both alike; the end prints the best time of each part on each side
// and the layer's time over the raw time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/turkish_collation.h"
#include "data/database.h"

namespace {

namespace fs = std::filesystem;
using data::Value;

constexpr int kRows = 100000;
constexpr int kRuns = 3;

// The layer's own settings, given to the raw side too.
constexpr const char* kSynchronous = "PRAGMA synchronous=FULL";
constexpr const char* kCacheSize = "PRAGMA cache_size=-32768";

// The best time of each part, by name ("Layer/1 read"), for the ratios printed at the end.
std::map<std::string, double>& Best() {
  static std::map<std::string, double> best;
  return best;
}

void NoteBest(const std::string& name, double seconds) {
  auto [it, added] = Best().emplace(name, seconds);
  if (!added) it->second = std::min(it->second, seconds);
}

// The faculty results table: s_no, E_Adi, E_Grno, Singles, E_CEVSOS (Text 250) at 57, tt, E_KT at
// 59, Singles, E_TC at 114.
data::TableDef ResultShape() {
  data::TableDef def;
  def.name = "oss0007";
  for (int i = 0; i < 115; ++i) {
    switch (i) {
      case 0: def.fields.push_back(data::TextField("s_no", 4)); break;
      case 1: def.fields.push_back(data::TextField("E_Adi", 20)); break;
      case 2: def.fields.push_back(data::TextField("E_Grno", 14)); break;
      case 15: def.fields.push_back(data::SingleField("E_KPPUAN")); break;
      case 53: def.fields.push_back(data::SingleField("der_GYE")); break;
      case 54: def.fields.push_back(data::SingleField("der_GKU")); break;
      case 55: def.fields.push_back(data::SingleField("der_EBI")); break;
      case 56: def.fields.push_back(data::SingleField("der_KPS")); break;
      case 57: def.fields.push_back(data::TextField("E_CEVSOS", 250)); break;
      case 59: def.fields.push_back(data::TextField("E_KT", 1)); break;
      case 114: def.fields.push_back(data::TextField("E_TC", 11)); break;
      default: def.fields.push_back(data::SingleField("f" + std::to_string(i))); break;
    }
  }
  def.fields[12].name = "E_GYPUAN";
  def.fields[13].name = "E_GKPUAN";
  def.fields[14].name = "E_EBPUAN";
  for (const char* name : {"E_Adi", "E_GYPUAN", "E_GKPUAN", "E_EBPUAN", "E_KPPUAN", "der_GYE", "der_GKU", "der_EBI",
                           "der_KPS"})
    def.indexes.push_back(data::IndexDef{name, {name}});
  def.indexes.push_back(data::IndexDef{"kit", {"E_KT", "der_KPS"}});
  def.indexes.push_back(data::IndexDef{"TCNO", {"E_TC"}});
  def.indexes.push_back(data::IndexDef{"Numara", {"E_Grno"}});
  return def;
}

// The rows, made once: Turkish names, numbers in random order, answers, scores.
const std::vector<std::vector<Value>>& Rows() {
  static const std::vector<std::vector<Value>> rows = [] {
    std::mt19937 random(7);
    const char* syllables[] = {"ça", "ğı", "li", "şe", "öz", "can", "İl", "ır", "mu", "ka", "ya", "De"};
    std::vector<std::vector<Value>> out(kRows);
    const data::TableDef def = ResultShape();
    for (auto& row : out) {
      row.resize(def.fields.size());
      for (size_t i = 0; i < def.fields.size(); ++i) {
        const auto& field = def.fields[i];
        if (field.type == data::FieldType::Single) {
          row[i] = Value(static_cast<double>(static_cast<float>((random() % 100000) / 100.0)));
        } else if (field.name == "E_Adi") {
          std::string name;
          for (int k = 0; k < 5; ++k) name += syllables[random() % 12];
          row[i] = Value(name);
        } else if (field.name == "E_CEVSOS") {
          std::string answers(250, ' ');
          for (char& c : answers) c = "ABCDE "[random() % 6];
          row[i] = Value(answers);
        } else {
          std::string digits;
          for (int k = 0; k < std::min(field.size, 11); ++k) digits += static_cast<char>('0' + random() % 10);
          row[i] = Value(digits);
        }
      }
    }
    return out;
  }();
  return rows;
}

fs::path FreshFile(const char* name) {
  fs::path path = fs::temp_directory_path() / name;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
  return path;
}

// What a reader does with a value: a text's length, a number's value.
double Consume(const Value& v) {
  return v.IsText() ? static_cast<double>(std::get<std::string>(v.Variant()).size()) : v.AsDouble();
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One layer pass: a fresh file written, then read in the order of each index.
void LayerPass() {
  const auto& rows = Rows();
  const data::TableDef def = ResultShape();
  const fs::path path = FreshFile("sinav_bench_layer.mdb");
  data::Database db = data::Database::Create(path);
  db.CreateTable(def);
  auto start = std::chrono::steady_clock::now();
  {
    data::Transaction transaction(db);
    data::Recordset rs = db.OpenTable(def.name);
    for (const auto& row : rows) {
      rs.AddNew();
      for (int i = 0; i < static_cast<int>(row.size()); ++i) rs.SetField(i, row[static_cast<size_t>(i)]);
      rs.Update();
    }
    transaction.Commit();
  }
  NoteBest("Layer write", Seconds(start));
  for (const char* index : {"Numara", "der_KPS"}) {
    start = std::chrono::steady_clock::now();
    data::Transaction transaction(db);
    data::Recordset rs = db.OpenTable(def.name);
    rs.SetIndex(index);
    double sum = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
      for (int i = 0; i < 115; ++i) sum += Consume(rs.Field(i));
    benchmark::DoNotOptimize(sum);
    transaction.Commit();
    NoteBest(std::string("Layer read ") + index, Seconds(start));
  }
  db.Close();
  FreshFile("sinav_bench_layer.mdb");
}

void Check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const std::string& sql) { Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db); }

// The value a raw reader would build from a column, for a like-for-like read.
Value RawColumn(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(statement, column));
    default:
      return Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                               static_cast<size_t>(sqlite3_column_bytes(statement, column))));
  }
}

// One raw pass, the same work as LayerPass.
void RawPass() {
  const auto& rows = Rows();
  const data::TableDef def = ResultShape();
  const fs::path path = FreshFile("sinav_bench_raw.mdb");
  sqlite3* db = nullptr;
  Check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr),
        db);
  data::RegisterTurkishFunctions(db);
  Exec(db, "PRAGMA journal_mode=WAL");
  Exec(db, kSynchronous);
  Exec(db, kCacheSize);
  std::string create = "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT", columns, marks;
  for (size_t i = 0; i < def.fields.size(); ++i) {
    const auto& field = def.fields[i];
    create += ", \"" + field.name + "\" " +
              (field.type == data::FieldType::Text ? "TEXT COLLATE tr" : std::string("FLOAT"));
    columns += (i ? ", \"" : "\"") + field.name + "\"";
    marks += i ? ", ?" : "?";
  }
  Exec(db, create + ")");
  int n = 0;
  for (const auto& index : def.indexes) {
    std::string keys;
    for (const auto& key : index.fields) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    Exec(db, "CREATE INDEX ix" + std::to_string(n++) + " ON t (" + keys + ")");
  }
  auto start = std::chrono::steady_clock::now();
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, ("INSERT INTO t (" + columns + ") VALUES (" + marks + ")").c_str(), -1, &insert,
                           nullptr),
        db);
  for (const auto& row : rows) {
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
      const Value& v = row[static_cast<size_t>(i)];
      if (v.IsText()) {
        const auto& s = std::get<std::string>(v.Variant());
        sqlite3_bind_text(insert, i + 1, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      } else {
        sqlite3_bind_double(insert, i + 1, v.AsDouble());
      }
    }
    Check(sqlite3_step(insert), db);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
  NoteBest("Raw write", Seconds(start));
  for (const char* order : {"E_Grno", "der_KPS"}) {
    start = std::chrono::steady_clock::now();
    Exec(db, "BEGIN");
    sqlite3_stmt* select = nullptr;
    Check(sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM t ORDER BY \"" + order + "\", id").c_str(), -1,
                             &select, nullptr),
          db);
    double sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW)
      for (int i = 0; i < 115; ++i) sum += Consume(RawColumn(select, i));
    sqlite3_finalize(select);
    Exec(db, "COMMIT");
    benchmark::DoNotOptimize(sum);
    NoteBest(std::string("Raw read ") + (order == std::string("E_Grno") ? "Numara" : order), Seconds(start));
  }
  sqlite3_close_v2(db);
  FreshFile("sinav_bench_raw.mdb");
}

// One timed rank writing over the file at `path`, through the layer or raw.
void RankPass(const fs::path& path, bool layer) {
  const auto start = std::chrono::steady_clock::now();
  if (layer) {
    data::Database db = data::Database::Open(path);
    data::Transaction transaction(db);
    data::Recordset rs = db.OpenTable("oss0007");
    rs.SetIndex("E_KPPUAN");
    int rank = 1;
    for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious()) {
      rs.Edit();
      rs.SetField("der_KPS", rank++);
      rs.Update();
    }
    transaction.Commit();
  } else {
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr), db);
    data::RegisterTurkishFunctions(db);
    Exec(db, kSynchronous);
    Exec(db, kCacheSize);
    Exec(db, "BEGIN IMMEDIATE");
    std::vector<std::int64_t> order;
    sqlite3_stmt* select = nullptr;
    Check(sqlite3_prepare_v2(db, "SELECT _rowid FROM oss0007 ORDER BY E_KPPUAN DESC, _rowid DESC", -1, &select,
                             nullptr),
          db);
    while (sqlite3_step(select) == SQLITE_ROW) order.push_back(sqlite3_column_int64(select, 0));
    sqlite3_finalize(select);
    sqlite3_stmt* update = nullptr;
    Check(sqlite3_prepare_v2(db, "UPDATE oss0007 SET der_KPS = ? WHERE _rowid = ?", -1, &update, nullptr), db);
    int rank = 1;
    for (std::int64_t id : order) {
      sqlite3_bind_double(update, 1, rank++);
      sqlite3_bind_int64(update, 2, id);
      Check(sqlite3_step(update), db);
      sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    Exec(db, "COMMIT");
    sqlite3_close_v2(db);
  }
  NoteBest(layer ? "Layer ranks" : "Raw ranks", Seconds(start));
}

// Rank writing as the evaluation does it: walk the index E_KPPUAN from the last row back and
// store each row's rank in der_KPS, in one transaction; the layer and raw sqlite3 in turn.
void Ranks(benchmark::State& state) {
  const data::TableDef def = ResultShape();
  const fs::path path = FreshFile("sinav_bench_ranks.mdb");
  {
    data::Database db = data::Database::Create(path);
    db.CreateTable(def);
    data::Transaction transaction(db);
    data::Recordset rs = db.OpenTable(def.name);
    for (const auto& row : Rows()) {
      rs.AddNew();
      for (int i = 0; i < static_cast<int>(row.size()); ++i) rs.SetField(i, row[static_cast<size_t>(i)]);
      rs.Update();
    }
    transaction.Commit();
  }
  for (auto _ : state)
    for (int pass = 0; pass < 2 * kRuns; ++pass) RankPass(path, pass % 2 == 0);
  FreshFile("sinav_bench_ranks.mdb");
}

void WriteAndRead(benchmark::State& state) {
  Rows();
  for (auto _ : state)
    for (int run = 0; run < kRuns; ++run) {
      LayerPass();
      RawPass();
    }
}

BENCHMARK(WriteAndRead)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(Ranks)->Unit(benchmark::kSecond)->Iterations(1);

void PrintRatios() {
  const auto& best = Best();
  auto ratio = [&](const std::string& layer, const std::string& raw, const char* what) {
    const auto l = best.find(layer), r = best.find(raw);
    if (l == best.end() || r == best.end() || r->second <= 0) return;
    std::printf("%-34s layer %8.3f s   raw %8.3f s   layer/raw %5.2f\n", what, l->second, r->second,
                l->second / r->second);
  };
  std::printf("\nBest of %d passes of each side in turn, synchronous=FULL on both sides, reads inside a transaction:\n",
              kRuns);
  ratio("Layer write", "Raw write", "write 100,000 rows");
  ratio("Layer read Numara", "Raw read Numara", "read in the order of Numara");
  ratio("Layer read der_KPS", "Raw read der_KPS", "read in the order of der_KPS");
  ratio("Layer ranks", "Raw ranks", "rank writing over E_KPPUAN");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios();
  return 0;
}
