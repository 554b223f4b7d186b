// The answer details ("Öğrenci Cevap Ayrıntıları (Excel)", Command17): five sheets "A" to "E",
// each with its booklet's key and, below it, every student of that booklet with the characters of
// his mark string, from oss + exam number, the exam's sabit row and Cevap.
#include <algorithm>

#include "reports/booklet_sheets.h"
#include "reports/column_letters.h"
#include "reports/report_conventions.h"
#include "reports/report_registry.h"

namespace reports {

namespace {

constexpr int kFirstQuestionColumn = 4;

}  // namespace

std::optional<Workbook> BuildAnswerDetails(ReportRequest& request) {
  PrologueResult prologue = ReportPrologue(request, {1, 2, 3, 4, 5, 6, 8}, SecondTable::Groups);
  if (prologue.stopped) return std::nullopt;
  // Only a missing constants row stops the report; a missing ratio row is no reason, since the
  // report needs no ratio.
  if (prologue.constantsMessageShown) return std::nullopt;
  app::AppState& state = request.state;
  const bool mask = state.settings.maskStudentNumbers != 0;
  const auto keys = ReadBookletKeys(state);
  // Question columns end with the sheet's last column.
  const int questions = std::clamp(static_cast<int>(prologue.questionTotal), 0, kLastSheetColumn - kFirstQuestionColumn + 1);
  const std::vector<BookletStudent> students = ReadBookletStudents(prologue.results);
  // A student a row from row 9; the header's values stand in column I.
  if (!BookletSheetsFit(request, students, {[](long long n) { return 8 + n; }, std::max(9, questions + kFirstQuestionColumn - 1)}))
    return std::nullopt;

  Workbook workbook = OpenReportWorkbook({"A", "B", "C", "D", "E"});
  for (int k = 1; k <= kBookletCount; ++k) {
    const std::string booklet = BookletLetter(k);
    Sheet& sheet = workbook.SheetAt(k - 1);
    WriteBookletSheetHead(sheet, state, request.today);
    if (questions > 0) sheet.SetColumnWidths(kFirstQuestionColumn, questions + kFirstQuestionColumn - 1, 3.29);
    sheet.SetText(7, 3, "Doğru Cevaplar");
    if (keys) WriteCharacters(sheet, 7, (*keys)[k - 1], questions, kFirstQuestionColumn);
    for (int q = 1; q <= questions; ++q) sheet.SetNumber(8, q + kFirstQuestionColumn - 1, q);
    int r = kFirstBookletStudentRow;
    for (const BookletStudent& student : students) {
      if (student.booklet != booklet) continue;
      WriteStudentHead(sheet, r, student, mask);
      WriteCharacters(sheet, r, student.marks, questions, kFirstQuestionColumn);
      ++r;
    }
  }
  return workbook;
}

}  // namespace reports
