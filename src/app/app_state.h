#pragma once
// The module-level values of the running program, held in one object that the start-up builds and
// passes by reference: settings, the exam context of both modes, the open databases and the
// recordsets held for the whole run.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/recordset.h"
#include "data/value.h"

namespace app {

enum class Mode { Faculty, Vocational };

// Put between the parts of messages (a carriage return).
inline constexpr const char* kLineBreak = "\r";

// The twelve values of sinav.ini. Flags are 0 (off) or -1 (on); all zero until read.
struct Settings {
  std::string institutionName;
  std::int16_t logoOn = 0;
  std::int16_t namesFromRoster = 0;
  std::int16_t scoreOutOf100 = 0;
  std::int16_t negativeNetsInTotals = 0;
  std::int16_t fractionalThresholds = 0;
  std::int16_t negativeNetAllowed = 0;
  std::int16_t studentNoLength = 0;
  std::int16_t analysisPerBooklet = 0;
  std::int16_t practicalAffectsThreshold = 0;
  std::int16_t maskStudentNumbers = 0;
  std::int16_t useTcNumber = 0;
};

struct CourseEntry {
  std::string displayName;      // the course name, or " " for an empty name
  std::int64_t questionCount = 0;
};

// The current exam of each mode and what the reports and editors take from memory.
struct ExamContext {
  // faculty
  std::string currentExamNo;    // padded on the right with blanks to 4 characters; "" = none
  std::string institutionName;  // the exam's der_adi, or the settings value
  std::string examDate;         // dd.MM.yyyy, or ""
  std::string examDescription;
  std::array<std::string, 30> courseNames;
  std::array<CourseEntry, 30> courseTable;
  int courseCount = 0;
  std::array<std::string, 5> answerKeys;  // booklets A..E, 250 characters each, or "" without a Cevap row
  // The exam's threshold flags bar1..bar30 of sabit2, each the number as stored or Null.
  std::array<data::Value, 30> thresholdFlags;
  // vocational
  std::string currentVocationalExamNo;  // as chosen, no blanks added; "" = none
  std::string vocationalCourseName;
  std::string vocationalQuestionCount;
  std::array<std::string, 5> vocationalAnswerKeys;  // 100 characters each
};

// The current exam number of the mode ("" = none).
inline const std::string& CurrentExamNumber(const ExamContext& context, Mode mode) {
  return mode == Mode::Faculty ? context.currentExamNo : context.currentVocationalExamNo;
}

// The sixteen recordsets the main window keeps open for the run, in their order of opening.
struct WorkingRecordsets {
  data::Recordset sabitRs, sabit3Rs, dbsSabitRs, cevapRs, dbsCevapRs, gecicicevapRs,
      dbsGecicicevapRs, frekansRs, frekans1Rs, dbsFrekansRs, dbsFrekans1Rs, ossgenelRs,
      dbsOssgenelRs, osgeciciRs, dbsOsgeciciRs, isimlerRs;
};

struct AppState {
  Settings settings;
  ExamContext context;
  data::Database sinavDb;
  data::Database dbsDb;
  WorkingRecordsets recordsets;
  data::Recordset resultsRs;
  std::optional<long> recordPosition;  // handed between a sheet editor and its grid picker
  std::string sortIndexName;
  std::array<double, 30> thresholdRates{};
  std::int16_t constantsMissing = 0;
  std::int16_t examListOrder = 0;  // 0 by date, -1 by description
  std::string dialogDefaultExt;
  // The reader file last loaded or evaluated, and its line count (16-bit, stops at 32767).
  std::string readerFilePath;
  std::int16_t readerLineCount = 0;
  // Run constants of the last evaluation: dy rounded half to even, and the "Ayri" flag.
  std::int16_t penaltyDivisor = 0;
  bool separateScoring = false;
  std::string deletePromptPrefix;
  // The group keys of the question analysis by group (student number and booklet letter), in the
  // order first met; kept while the program runs (the report panel's hidden list List3).
  std::vector<std::string> groupKeys;
  bool ilkgecis = false;
  // The numbers of the exam chooser's items: entry i for item i + 1 (item 0 is "Yeni Sınav").
  std::vector<std::string> examListNumbers;
  std::filesystem::path programFolder;  // made current at start; every bare file name is found there
  std::string initialPassword;          // expected while sifre.ini does not exist
};

}  // namespace app
