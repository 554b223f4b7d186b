#pragma once
// The evaluation run of the vocational mode: the current exam's single course, its reader file
// loaded into OSGECICI, every sheet scored over 100 positions against the key of its booklet,
// one results row per sheet in "oss" + number of dbs.mdb, ranked overall and within groups.
//
// States: before any write (constants, the file name, the re-evaluation question); then one
// transaction for the rest: the results table made when missing, the transfer (a file that cannot
// be read leaves OSGECICI as it was), the results phase (emptying, scoring, both rankings) nested
// and kept only at the normal end, so a faulty key leaves the results table as it held before the
// run. Every way out keeps the new table and the reloaded sheets; a failure of any kind (the
// database, memory) undoes them all.
// Cost: the reader file read once; the sheets scored and both rankings sorted in memory, then one
// insert per results row with its ranks (no update); constants and keys read once, a seek each.
#include "app/app_state.h"
#include "app/run_dialogs.h"
#include "evaluation/faculty_run.h"

namespace evaluation {

inline constexpr int kVocationalQuestions = 100;

inline constexpr const char* kVocationalFilePrompt = "Transfer edilecek dosya adı";
inline constexpr const char* kVocationalFileDefault = "DBS";
inline constexpr const char* kReaderFileExtension = ".dat";
inline constexpr const char* kReevaluationQuestion =
    "Bu sınav daha önceden değerlendirilmiş.\rTekrar değerlendirmek için Tamam'ı vazgeçmek için İptal'i tıklatın.";

// Evaluates state.context.currentVocationalExamNo on dbsDb and its kept recordsets, leaving
// resultsRs open on the results table. Dialogs and progress as EvaluateFacultyExam's: `progress`
// gets (0, line count) before the sheets and (0, twice the line count) before the ranking, then
// (done, total) once per sheet and per row of each ranking pass. The wait pointer is off again on
// return.
RunOutcome EvaluateVocationalExam(app::AppState& state, app::RunDialogs& dialogs,
                                  const app::ProgressCallback& progress);

}  // namespace evaluation
