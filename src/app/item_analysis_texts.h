#pragma once
// What the main window's question-analysis entries ask and show; the report tool plays the same
// entries and says the same.
namespace app {

inline constexpr const char* kItemAnalysisQuestion = "Hesaplanacak mı?";
inline constexpr const char* kItemAnalysisRunningStatus = "Soru Analizi yapılıyor...";
inline constexpr const char* kItemAnalysisDoneStatus = "Soru Analizi yapıldı.";

}  // namespace app
