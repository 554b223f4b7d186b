// The recordset access patterns of the runs and reports, each timed at n and at n/2 rows of a
// results-shaped table (20 fields, indexes Numara, E_Adi, E_KPPUAN), inside one transaction.
// Each line prints half_s, full_s and ratio = full_s / half_s: near 2 is linear, near 4 grows
// with the square of the rows. Every figure is the best of five runs on a fresh file, the runs at
// n and n/2 taken in turn so that a busy machine weighs on both alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "data/database.h"

namespace {

namespace fs = std::filesystem;
using data::Criterion;
using data::Value;

constexpr int kRuns = 5;

data::TableDef ResultsShape() {
  data::TableDef def;
  def.name = "oss0001";
  def.fields = {data::TextField("E_Grno", 11), data::TextField("E_Adi", 20), data::TextField("s_no", 4),
                data::TextField("E_KT", 1),     data::SingleField("E_KPPUAN"), data::TextField("E_CEVSOS", 100)};
  for (int i = 6; i < 20; ++i) def.fields.push_back(data::SingleField("f" + std::to_string(i)));
  def.indexes = {data::IndexDef{"Numara", {"E_Grno"}}, data::IndexDef{"E_Adi", {"E_Adi"}},
                 data::IndexDef{"E_KPPUAN", {"E_KPPUAN"}}};
  return def;
}

std::string Number(int i) {
  std::string digits = std::to_string(100000 + i);
  return "2024" + digits;
}

std::string Name(std::mt19937& random) {
  const char* syllables[] = {"ça", "ğı", "li", "şe", "öz", "can", "İl", "ır", "mu", "ka", "ya", "De"};
  std::string name;
  for (int k = 0; k < 4; ++k) name += syllables[random() % 12];
  return name;
}

// Student numbers 0..n-1 in a shuffled order.
std::vector<int> Shuffled(int n, unsigned seed) {
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(seed));
  return order;
}

void AddStudent(data::Recordset& rs, int i, std::mt19937& random) {
  rs.AddNew();
  rs.SetField("E_Grno", Number(i));
  rs.SetField("E_Adi", Name(random));
  rs.SetField("s_no", "1");
  rs.SetField("E_KT", "A");
  rs.SetField("E_KPPUAN", static_cast<double>(i));
  rs.SetField("E_CEVSOS", std::string(100, 'A'));
  rs.Update();
}

struct Fixture {
  fs::path path;
  data::Database db;
  explicit Fixture(int rows, int every = 1) {
    path = fs::temp_directory_path() / "sinav_patterns_bench.mdb";
    Remove();
    db = data::Database::Create(path);
    db.CreateTable(ResultsShape());
    data::Transaction transaction(db);
    data::Recordset rs = db.OpenTable("oss0001");
    std::mt19937 random(11);
    for (int i : Shuffled(rows, 5))
      if (i % every == 0) AddStudent(rs, i, random);
    transaction.Commit();
  }
  ~Fixture() {
    db.Close();
    Remove();
  }
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
  }
};

using Pattern = std::function<void(data::Database&, int)>;

// Seconds of the pattern's work over n rows on a fresh file filled by `fill` (1: every student
// present, 2: every other one, 0: none).
double Time(const Pattern& pattern, int n, int fill, bool inTransaction) {
  Fixture fixture(fill == 0 ? 0 : n, fill == 0 ? 1 : fill);
  const auto start = std::chrono::steady_clock::now();
  if (inTransaction) {
    data::Transaction transaction(fixture.db);
    pattern(fixture.db, n);
    transaction.Commit();
  } else {
    pattern(fixture.db, n);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Measure(benchmark::State& state, const Pattern& pattern, int fill, bool inTransaction = true) {
  const int n = static_cast<int>(state.range(0));
  double half = 1e9, full = 1e9;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      half = std::min(half, Time(pattern, n / 2, fill, inTransaction));
      full = std::min(full, Time(pattern, n, fill, inTransaction));
    }
    state.SetIterationTime(full);
  }
  state.counters["half_s"] = half;
  state.counters["full_s"] = full;
  state.counters["ratio"] = full / half;
}

// The roster reconciliation: per roster row set the index, Seek the number, Edit or AddNew.
void Reconcile(data::Database& db, int n, bool indexPerRow) {
  data::Recordset rs = db.OpenTable("oss0001");
  rs.SetIndex("Numara");
  std::mt19937 random(3);
  for (int i : Shuffled(n, 9)) {
    if (indexPerRow) rs.SetIndex("Numara");
    rs.Seek({Number(i)});
    if (rs.NoMatch()) {
      AddStudent(rs, i, random);
    } else {
      rs.Edit();
      rs.SetField("E_Adi", Name(random));
      rs.Update();
    }
  }
}

void ReconcileIndexPerRow(benchmark::State& s) {
  Measure(s, [](data::Database& db, int n) { Reconcile(db, n, true); }, 2);
}
void ReconcileIndexOnce(benchmark::State& s) {
  Measure(s, [](data::Database& db, int n) { Reconcile(db, n, false); }, 2);
}

// Walk one recordset; Seek and Edit each row through a second recordset of the same table.
void WalkAndEditThroughASecond(benchmark::State& s) {
  Measure(
      s,
      [](data::Database& db, int) {
        data::Recordset walk = db.OpenTable("oss0001");
        walk.SetIndex("E_Adi");
        data::Recordset edit = db.OpenTable("oss0001");
        edit.SetIndex("Numara");
        for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
          edit.Seek({walk.Field("E_Grno")});
          edit.Edit();
          edit.SetField("f6", 1.5);
          edit.Update();
        }
      },
      1);
}

// AddNew + Update under an index, from an empty table; optionally after a Seek.
void AddUnderIndex(data::Database& db, int n, bool seekFirst) {
  data::Recordset rs = db.OpenTable("oss0001");
  rs.SetIndex("Numara");
  if (seekFirst) rs.Seek({Number(0)});
  std::mt19937 random(3);
  for (int i : Shuffled(n, 13)) AddStudent(rs, i, random);
}

void AddNewUnderAnIndex(benchmark::State& s) {
  Measure(s, [](data::Database& db, int n) { AddUnderIndex(db, n, false); }, 0);
}
void AddNewUnderAnIndexAfterASeek(benchmark::State& s) {
  Measure(s, [](data::Database& db, int n) { AddUnderIndex(db, n, true); }, 0);
}

// FindFirst by number, once per row, in the order of another index.
void FindFirstByNumberPerRow(benchmark::State& s) {
  Measure(
      s,
      [](data::Database& db, int n) {
        data::Recordset rs = db.OpenTable("oss0001");
        rs.SetIndex("E_Adi");
        for (int i : Shuffled(n, 17)) {
          rs.FindFirst({Criterion{"E_Grno", Criterion::Op::Equals, Number(i)}});
          if (rs.NoMatch()) throw data::DbError("bench: not found");
        }
      },
      1);
}

// Walk the index E_KPPUAN and edit each row's own key (it keeps its place among the others).
void WalkAndEditTheIndexKey(benchmark::State& s) {
  Measure(
      s,
      [](data::Database& db, int) {
        data::Recordset rs = db.OpenTable("oss0001");
        rs.SetIndex("E_KPPUAN");
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
          const double score = rs.Field("E_KPPUAN").AsDouble();
          rs.Edit();
          rs.SetField("E_KPPUAN", score + 0.25);
          rs.Update();
        }
      },
      1);
}

// A report's walk: every row in the order of an index, a few fields each, outside any
// transaction (as the reports read) or inside the run's transaction.
void Walk(data::Database& db) {
  data::Recordset rs = db.OpenTable("oss0001");
  rs.SetIndex("E_KPPUAN");
  double sum = 0;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    sum += rs.Field("E_KPPUAN").AsDouble() + static_cast<double>(rs.Field("E_Adi").AsText().size());
  benchmark::DoNotOptimize(sum);
}

void WalkAndRead(benchmark::State& s) {
  Measure(s, [](data::Database& db, int) { Walk(db); }, 1, false);
}
void WalkAndReadInATransaction(benchmark::State& s) {
  Measure(s, [](data::Database& db, int) { Walk(db); }, 1);
}

#define PATTERN(name, small) \
  BENCHMARK(name)->Arg(20000)->Arg(40000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)

PATTERN(ReconcileIndexPerRow, 2000);
PATTERN(ReconcileIndexOnce, 2000);
PATTERN(WalkAndEditThroughASecond, 2000);
PATTERN(AddNewUnderAnIndex, 2000);
PATTERN(AddNewUnderAnIndexAfterASeek, 2000);
PATTERN(FindFirstByNumberPerRow, 2000);
PATTERN(WalkAndEditTheIndexKey, 2000);
PATTERN(WalkAndRead, 2000);
PATTERN(WalkAndReadInATransaction, 2000);

}  // namespace

BENCHMARK_MAIN();
