#pragma once
// The practical points of one course from a workbook (.xls) into the exam's practical-points
// table "poss" + exam number: "E&xcel'den Aç" lists the sheet's first ten column names, "Aktar"
// adds or updates one row per sheet row in one transaction on a handle of its own.
//
// Costs: the workbook is read once; one seek on the index Numara per sheet row.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace constants {

inline constexpr const char* kFileNotFoundSuffix = " isimli dosya bulunamadı";
inline constexpr const char* kImportOpenFailedMessage = "Bir hata oluştu. Programdan çıkıp tekrar girmeyi deneyin";
inline constexpr const char* kNothingChosenMessage =
    "Ders adı, Öğrenci No veya Puan alanlarından birisi seçilmedi";
inline constexpr const char* kImportDoneMessage = "Tamamlandı";
inline constexpr int kOfferedColumns = 10;

// The names of the first ten columns in column order; none when the sheet has no data row.
// Throws data::DbError (the reader's Turkish message) when the file is no readable workbook.
std::vector<std::string> WorkbookColumnNames(const std::filesystem::path& workbook);

struct ImportRequest {
  std::filesystem::path programFolder;  // holds sinav.mdb
  std::string workbookPath;             // the editor's importFilePath; "" does nothing
  std::string currentExamNo;
  std::optional<int> slot;          // the course slot of the chosen Combo1 entry
  std::optional<int> numberColumn;  // Combo2's position
  std::optional<int> pointsColumn;  // Combo3's position
};

// The message to show, "" for none. Rows whose student number is empty or longer than E_Grno are
// skipped; a points text that is no number leaves the course's previous value. A workbook that
// cannot be read or a row that cannot be stored stores nothing. "Tamamlandı" is followed by lines
// giving the skipped rows and the unreadable points with their sheet row numbers.
std::string ImportPracticalPoints(const ImportRequest& request);

}  // namespace constants
