// A reader file of 100,000 faculty lines (identity number on) loaded into the sheet table of a
// delivered sinav.mdb with ImportReaderFile and written back with ExportReaderFile, against the
// same bytes split, cut, decoded and inserted with raw sqlite3 prepared statements in one
// transaction into a table of the same layout, then read and written. Both figures and their
// ratio are printed at the end (the best of three runs of each); the layer should stay within
// twice the raw time.
// Then a hostile file of 100 MB of line ends (100,000,000 empty lines, which "&Kontrol" skips)
// loaded the same way: its time, and the process's peak memory during the load beside what it
// held before, which should stay near the file's own size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "data/database.h"
#include "data/delivered_schema.h"
#include "data/schema_steps.h"
#include "intake/reader_transfer.h"
#include "text/cp1254.h"
#include "text/fixed_columns.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 100000;
// Shared by the generated lines, the reader layout and the raw widths. A line is 20 + 10 + 11 + 1
// + 250 = 292 bytes, and all three must keep agreeing on that.
constexpr int kNumberLength = 10;

// Best times so far, in seconds. Zero means the benchmark has not run, which main checks before it
// prints a ratio.
double layerSeconds = 0, rawSeconds = 0;
double emptyLinesSeconds = 0;
long residentBeforeKb = 0, peakDuringKb = 0;

constexpr std::size_t kEmptyLineBytes = 100'000'000;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const std::string& field) {
  // The colon is added so that a field matches on its whole name. stol then skips the blanks
  // before the number and stops at the unit; -1 stands for a field that was not found.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

fs::path Folder() {
  // The initializer runs once, on the first call, and clears what an earlier run left behind.
  // Later calls only return the path, so main can still ask for it while cleaning up.
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / "sinav_reader_bench";
    fs::remove_all(f);
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

// 292-byte lines: Turkish names, numbers, identity numbers, booklets, answers.
const fs::path& ReaderFile() {
  static const fs::path path = [] {
    fs::path p = Folder() / "okuma.dat";
    // The fixed seed gives the same bytes in each run, so times can be compared between runs.
    std::mt19937 random(11);
    // Thirteen cp1254 characters, the blank included, to match the % 13 below. A hex digit typed
    // straight after an escape would become part of that escape.
    const char* letters = "ABC\xC7\xD0\xDD\xD6\xDE\xDC\xFD\xFE\xE7 ";
    std::string bytes;
    bytes.reserve(static_cast<size_t>(kLines) * 294);
    for (int i = 0; i < kLines; ++i) {
      for (int k = 0; k < 20; ++k) bytes += letters[random() % 13];
      // The number and the 11-digit identity number are drawn as one stretch of 21 digits, since
      // they stand side by side in the line.
      for (int k = 0; k < kNumberLength + 11; ++k) bytes += static_cast<char>('0' + random() % 10);
      bytes += "ABCDE"[random() % 5];
      for (int k = 0; k < 250; ++k) bytes += "ABCDE *"[random() % 7];
      bytes += "\r\n";
    }
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }();
  return path;
}

double SecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A delivered sinav.mdb at its full layout, made anew.
data::Database FreshSinavDb() {
  const fs::path db = Folder() / "sinav.mdb";
  // The -wal and -shm companions go too: a log left from an earlier database must not meet the new
  // file of the same name.
  for (const fs::path& file : {db, Folder() / "dbs.mdb"})
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
  data::CreateDeliveredSinavDb(db);
  data::CreateDeliveredDbsDb(Folder() / "dbs.mdb");
  data::Database sinav = data::Database::Open(db);
  data::Database dbs = data::Database::Open(Folder() / "dbs.mdb");
  data::RunStartupSchemaSteps(sinav, dbs);
  return sinav;
}

void Layer(benchmark::State& state) {
  const fs::path& input = ReaderFile();
  // Made once, outside the timed part. The second and third iterations therefore import into a
  // database that has already been through an import.
  data::Database sinav = FreshSinavDb();
  const intake::ReaderLayout layout = intake::ReaderLayout::Faculty(kNumberLength, true);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int sheets = intake::ImportReaderFile(input, layout, intake::kFacultyIntake, sinav);
    intake::ExportReaderFile(Folder() / "geri.dat", layout, sinav);
    const double seconds = SecondsSince(start);
    // Zero counts as no time yet, so the first run is taken as it is: 1.2, 1.0 and 1.1 s leave
    // 1.2, 1.0 and 1.0.
    layerSeconds = layerSeconds > 0 ? std::min(layerSeconds, seconds) : seconds;
    state.SetIterationTime(seconds);
    if (sheets != kLines) state.SkipWithError("wrong sheet count");
  }
}

void Check(int rc, sqlite3* db) {
  // Three codes pass because this one check serves calls that end in OK as well as sqlite3_step,
  // which answers ROW or DONE.
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::abort();
  }
}

void Raw(benchmark::State& state) {
  const fs::path& input = ReaderFile();
  const fs::path dbPath = Folder() / "raw.db";
  for (auto _ : state) {
    // Each iteration starts from a new file. This and the table's creation come before the clock
    // starts, as the schema work does in Layer.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(dbPath.string() + suffix);
    sqlite3* db = nullptr;
    Check(sqlite3_open(dbPath.c_str(), &db), db);
    Check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr), db);
    Check(sqlite3_exec(db,
                       "CREATE TABLE OSGECICI (_rowid INTEGER PRIMARY KEY AUTOINCREMENT, E_Adi TEXT(20), "
                       "E_Grno TEXT(14), E_Kit TEXT(1), E_CevSos TEXT(250), E_Grno1 TEXT(14))",
                       nullptr, nullptr, nullptr),
          db);
    const auto start = std::chrono::steady_clock::now();
    std::string bytes;
    {
      std::ifstream in(input, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // One transaction for all the rows. Without it each insert would commit by itself and, with
    // synchronous=FULL, wait for the disk each time.
    Check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    Check(sqlite3_exec(db, "DELETE FROM OSGECICI", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO OSGECICI (E_Adi, E_Grno, E_Grno1, E_Kit, E_CevSos) VALUES (?,?,?,?,?)",
                             -1, &insert, nullptr),
          db);
    // Byte widths in the order of the INSERT and SELECT columns; the same array cuts the line and
    // later rebuilds it.
    const size_t widths[] = {20, kNumberLength, 11, 1, 250};
    size_t at = 0;
    while (at < bytes.size()) {
      size_t end = at;
      while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
      const std::string_view line(bytes.data() + at, end - at);
      // CR LF counts as one line end. The first line stops at byte 292, so the next starts at 294.
      // A last line without an end puts `at` past the size, which ends the loop, and the bound is
      // tested before either byte is read.
      at = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
      if (line.empty()) continue;
      size_t column = 0;
      for (int f = 0; f < 5; ++f) {
        // Columns are cut before decoding because the widths count cp1254 bytes; a Turkish letter
        // takes two bytes once it is UTF-8.
        const std::string field = text::DecodeCp1254(text::SliceColumns(line, column, widths[f]));
        column += widths[f];
        // SQLITE_TRANSIENT makes sqlite copy the text, since `field` is gone before the statement
        // is stepped.
        Check(sqlite3_bind_text(insert, f + 1, field.data(), static_cast<int>(field.size()), SQLITE_TRANSIENT), db);
      }
      Check(sqlite3_step(insert), db);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);

    sqlite3_stmt* select = nullptr;
    // The row id order is the order of insertion, so the lines come back as they stood in the
    // input.
    Check(sqlite3_prepare_v2(db, "SELECT E_Adi, E_Grno, E_Grno1, E_Kit, E_CevSos FROM OSGECICI ORDER BY _rowid", -1,
                             &select, nullptr),
          db);
    std::string out;
    out.reserve(bytes.size());
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int f = 0; f < 5; ++f) {
        // The text is fetched before its byte count, so the count is that of the UTF-8 form. A
        // NULL gives an empty view.
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, f));
        const std::string_view utf8(value ? value : "", static_cast<size_t>(sqlite3_column_bytes(select, f)));
        out += text::FitColumns(text::EncodeCp1254(utf8), widths[f]);
      }
      out += "\r\n";
    }
    sqlite3_finalize(select);
    const std::string target = (Folder() / "raw_geri.dat").string();
    // Written under a temporary name, synced and then renamed, so the final name never stands for
    // a half-written file. The cost of the sync is part of the raw time.
    const int fd = ::open((target + ".tmp").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || ::write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size()) || ::fsync(fd) != 0)
      std::abort();
    ::close(fd);
    std::rename((target + ".tmp").c_str(), target.c_str());
    const double seconds = SecondsSince(start);
    rawSeconds = rawSeconds > 0 ? std::min(rawSeconds, seconds) : seconds;
    state.SetIterationTime(seconds);
    sqlite3_close(db);
  }
}

void EmptyLines(benchmark::State& state) {
  const fs::path input = Folder() / "bos.dat";
  // The 100 MB string is a temporary, destroyed at the end of this statement and so before the
  // memory is first read.
  std::ofstream(input, std::ios::binary) << std::string(kEmptyLineBytes, '\n');
  data::Database sinav = FreshSinavDb();
  const intake::ReaderLayout layout = intake::ReaderLayout::Faculty(kNumberLength, true);
  for (auto _ : state) {
    residentBeforeKb = StatusKb("VmRSS");
    // Writing 5 resets the kernel's peak to the current resident size. The temporary stream closes
    // here, which gets the value out before the load begins.
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak counts from here
    const auto start = std::chrono::steady_clock::now();
    const int sheets = intake::ImportReaderFile(input, layout, intake::kFacultyIntake, sinav);
    emptyLinesSeconds = SecondsSince(start);
    peakDuringKb = StatusKb("VmHWM");
    state.SetIterationTime(emptyLinesSeconds);
    if (sheets != 0) state.SkipWithError("empty lines gave sheets");
  }
  state.counters["peak_MB"] = static_cast<double>(peakDuringKb) / 1024;
  fs::remove(input);
}

// The iteration count is fixed, so the library does not pick its own and the best is taken from
// three runs.
BENCHMARK(Layer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EmptyLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Raw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // With a benchmark filter one side may not have run; then there is no ratio to print and no
  // division by zero.
  if (layerSeconds > 0 && rawSeconds > 0)
    std::printf("ImportReaderFile + ExportReaderFile: %.3f s, raw sqlite3: %.3f s, ratio %.2f\n", layerSeconds,
                rawSeconds, layerSeconds / rawSeconds);
  if (emptyLinesSeconds > 0)
    std::printf("100 MB of empty lines: %.3f s, peak memory %.0f MB (%.0f MB before the load)\n", emptyLinesSeconds,
                static_cast<double>(peakDuringKb) / 1024, static_cast<double>(residentBeforeKb) / 1024);
  // With an error code a failed cleanup does not throw after the results have been printed.
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  return 0;
}
