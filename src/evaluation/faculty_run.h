#pragma once
// The evaluation run of the faculty mode: the current exam's constants and booklet layout, the
// reader file, the optional roster, the results table made anew, every sheet scored into one
// results row, the absent roster students added and every row ranked by total score.
//
// States: before the transaction (constants, dialogs, the roster workbook read: nothing written);
// inside one transaction on sinavDb (roster replaced, results table recreated, OSGECICI reloaded,
// rows written, ranked); committed only at the normal end, so every other way out leaves the
// stored data as it was.
// Cost: the reader file read once; constants, keys, layout and points read once; every sheet
// scored in memory, then one insert per results row with its rank (no update), so a run of N
// sheets holds their results (about 1 KB each) until they are stored.
#include "app/app_state.h"
#include "app/run_dialogs.h"

namespace evaluation {

enum class RunOutcome { Completed, HandedToConstantsEditor, Cancelled, Failed };

inline constexpr const char* kOpenDialogTitle = "Dosya Aç";
inline constexpr const char* kReaderFileFilter = "Veri Dosyaları (*.dat)|*.dat|; (*.txt)|*.txt|";
inline constexpr const char* kRosterFileFilter = "Excel Dosyaları (*.xls)|*.xls|";
inline constexpr long kPathMustExistFlags = 2048;
inline constexpr const char* kFileNotFoundSuffix = " isimli dosya bulunamadı";
inline constexpr const char* kRosterQuestion =
    "DAT dosyası seçildi. Excel dosyası seçilecek mi (Evet)? Var olan tablo mu kullanılacak (Hayır)?";
inline constexpr const char* kTransferStatus = "Okunan kağıtlar transfer ediliyor...";
inline constexpr const char* kScoringStatus = "Değerlendiriliyor....";
inline constexpr const char* kRankingStatus = "Sıralama yapılıyor...";
inline constexpr const char* kCompletedStatus = "Değerlendirme işlemi tamamlandı. ";
inline constexpr const char* kNoAnswerKeyMessage = "Cevap anahtarlarını kontrol edin. Tekrar değerlendirin.";
inline constexpr const char* kInvalidKeyMessage =
    "Cevap anahtarında hatalı giriş.\rLütfen cevap anahtarlarını kontrol edin. Tekrar değerlendirin.";

// Evaluates state.context.currentExamNo. Messages, questions, file choices, the status line, the
// wait pointer and the hand-over go through `dialogs`; `progress` gets (0, total) at the start of
// the sheet loop and of the ranking, then (done, total) once per sheet and per ranked row. The
// wait pointer is off again on return.
RunOutcome EvaluateFacultyExam(app::AppState& state, app::RunDialogs& dialogs,
                               const app::ProgressCallback& progress);

}  // namespace evaluation
