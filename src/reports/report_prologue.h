#pragma once
// The opening every faculty report runs: its selection of the eight steps, always in ascending
// order. Steps 3 and 6 stop the report (with their messages, before any workbook exists); step 8
// shows its messages and leaves the decision to the report. Nothing here writes a database.
//
// States: the run's own handle on sinav.mdb with one read snapshot held until the result is
// released; the results recordset walks in it. Costs: each step opens at most one table and seeks
// one row.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/run_dialogs.h"
#include "data/database.h"
#include "reports/workbook.h"

namespace reports {

inline constexpr const char* kNoExamChosenMessage = "Sınav seçilmedi";
inline constexpr const char* kNotEvaluatedMessage =
    "Bu sınav değerlendirilmemiş. Lütfen değerlendirme işleminden sonra döküm alın";
// Step 8: sabit holds no row at all / none for the exam (the two texts differ on purpose).
inline constexpr const char* kNoConstantsAtAllMessage =
    "Bu sınava ait sabit değerler girilmemiş\rBilgileri girdikten sonra tekrar değerlendirip çıktı alın.";
inline constexpr const char* kNoConstantsForExamMessage =
    "Bu sınava ait sabit değerler girilmemiş.\rBilgileri girdikten sonra tekrar değerlendirin.";

// What a report is run with: the program state, the dialogs, the panel's sort text (Combo2) and
// the day's date of the header ("dd.MM.yyyy"); masking comes from settings.maskStudentNumbers.
// A report that shows its progress calls `progress` when it is set (done 0 starts the phase).
struct ReportRequest {
  app::AppState& state;
  app::RunDialogs& dialogs;
  std::string sortText;
  std::string today;
  app::ProgressCallback progress = {};
  // The rows a sheet holds; smaller only in the tests, which reach it with a few students.
  long long sheetRows = kLastSheetRow;
};

// Which table step 5 opens on the report's handle.
enum class SecondTable { PracticalPoints, Groups };
// Which table step 4 opens: the exam's results table in the panel's order, or the question
// analysis Frekans with its index Kitap (the workbook that shows the stored analysis).
enum class FirstTable { Results, ItemAnalysis };

struct PrologueResult {
  bool stopped = false;
  std::unique_ptr<data::Database> db;  // the report's own handle
  data::Recordset results;             // step 4, in the order of sortIndexName (or Frekans by Kitap)
  data::Recordset second;              // step 5: poss + number (index Numara), or gruplar
  std::unique_ptr<data::Transaction> snapshot;
  // step 7: bar1..bar30 as stored and the practical maxima pra1..pra30 (0 without a row, a table
  // or a value)
  std::array<double, 30> courseThresholdOn{};
  std::array<float, 30> practicalMaxima{};
  // step 8, after the exam's sabit row was found; otherwise without values
  bool constantsFound = false;
  bool constantsMessageShown = false;  // 8.1 or 8.2
  std::array<double, 30> questionCounts{};
  double questionTotal = 0;
  std::array<double, 30> courseThreshold{};  // single precision; floored unless fractionalThresholds
  std::array<float, 30> coefficients{};      // Munit<k>ks, 0 when empty

  PrologueResult() = default;
  PrologueResult(PrologueResult&&) = default;
  ~PrologueResult();
};

// The steps given (1 to 8, ascending) of the report prologue.
PrologueResult ReportPrologue(ReportRequest& request, const std::vector<int>& steps,
                              SecondTable secondTable = SecondTable::PracticalPoints,
                              FirstTable firstTable = FirstTable::Results);

}  // namespace reports
