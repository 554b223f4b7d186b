#pragma once
// What the report benchmarks share: silent run dialogs, a program folder started as the program
// starts, a report run through its registry entry into a file, the floor's workbook opened as the
// layer opens its own, the best-of-three timing of the layer against its floor with the peak
// memory of each, and the floor's raw reading of the results table in rank order.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/run_dialogs.h"
#include "app/startup.h"
#include "data/delivered_schema.h"
#include "data/exam_tables.h"
#include "data/turkish_collation.h"
#include "reports/report_registry.h"

namespace benchsupport {

namespace fs = std::filesystem;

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

// A new program folder started as the program starts, removed at the end.
struct BenchFolder {
  fs::path path;
  app::AppState state;

  explicit BenchFolder(const std::string& name) {
    // A name of its own, whatever else runs on the machine.
    std::string pattern = (fs::temp_directory_path() / ("report_bench_" + name + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder: " + pattern);
    path = pattern;
    data::WriteMissingDeliveredFiles(path);
    app::StartUp(state, path);
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

inline double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

inline void Layer(BenchFolder& folder, const char* report) {
  SilentDialogs dialogs;
  reports::ReportRequest request{folder.state, dialogs, "Toplam Puan", "01.01.2026"};
  std::optional<reports::Workbook> workbook = reports::FindReport(report)->build(request);
  workbook->Save(folder.path / "layer.xlsx");
}

// The floor's workbook as the layer writes its files: row by row, the temporary files beside it.
inline lxw_workbook* NewRawWorkbook(const fs::path& file) {
  std::string folder = file.parent_path().string();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = folder.data();  // copied by the writer
  return workbook_new_opt(file.c_str(), &options);
}

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in MB.
inline double StatusMb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024;
  return 0;
}

// The most resident memory the run takes above what the process held before it, in MB: the heap
// freed earlier is handed back first and the peak reset, so that only the run's own pages count.
inline double PeakGrowthMb(const std::function<void()>& run) {
  ::malloc_trim(0);
  const double before = StatusMb("VmRSS:");
  std::ofstream("/proc/self/clear_refs") << "5";
  run();
  return StatusMb("VmHWM:") - before;
}

// The best of three runs of the layer and of its floor, taken in turn; beside their times the
// peak memory of each side (the largest of its runs).
inline void BestAgainstFloor(benchmark::State& state, const std::function<void()>& layerRun, const std::function<void()>& rawRun) {
  constexpr int kRuns = 3;
  double layer = 1e9, raw = 1e9, layerMb = 0, rawMb = 0;
  const auto timed = [](const std::function<void()>& run, double& best) {
    return PeakGrowthMb([&] {
      const auto start = std::chrono::steady_clock::now();
      run();
      best = std::min(best, Seconds(start));
    });
  };
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      layerMb = std::max(layerMb, timed(layerRun, layer));
      rawMb = std::max(rawMb, timed(rawRun, raw));
    }
    state.SetIterationTime(layer);
  }
  state.counters["layer_s"] = layer;
  state.counters["raw_s"] = raw;
  state.counters["ratio"] = layer / raw;
  state.counters["layer_MB"] = layerMb;
  state.counters["raw_MB"] = rawMb;
}

// The raw side's reading: the given fields of the results table in rank order, in one
// transaction, on a read-only handle of its own.
class RawRead {
 public:
  RawRead(const BenchFolder& folder, const std::vector<std::string>& fields) {
    sqlite3_open_v2((folder.path / "sinav.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    data::RegisterTurkishFunctions(db);
    std::string columns;
    for (const std::string& field : fields) columns += (columns.empty() ? "\"" : ", \"") + field + "\"";
    sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM \"oss0001\" ORDER BY \"der_KPS\", \"_rowid\"").c_str(), -1,
                       &rows, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  }
  ~RawRead() {
    for (sqlite3_stmt* statement : others) sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(rows);
    sqlite3_close(db);
  }
  // A statement of the handle, finalized with it.
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    others.push_back(statement);
    return statement;
  }
  bool Next() { return sqlite3_step(rows) == SQLITE_ROW; }
  bool IsNull(int column) const { return sqlite3_column_type(rows, column) == SQLITE_NULL; }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(rows, column);
    return text ? reinterpret_cast<const char*>(text) : "";
  }
  double Number(int column) const { return sqlite3_column_double(rows, column); }

  sqlite3* db = nullptr;
  sqlite3_stmt* rows = nullptr;
  std::vector<sqlite3_stmt*> others;
};

inline std::string SlotField(int slot, char kind) { return "E_" + data::CourseSlotStem(slot) + kind; }

}  // namespace benchsupport
