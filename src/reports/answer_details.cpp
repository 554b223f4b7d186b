// The answer details ("Öğrenci Cevap Ayrıntıları (Excel)", Command17): five sheets "A" to "E",
// each with its booklet's key and, below it, every student of that booklet with the characters of
// his mark string, from oss + exam number, the exam's sabit row and Cevap.
#include <algorithm>

#include "reports/column_letters.h"
#include "reports/report_conventions.h"
#include "reports/report_registry.h"
#include "text/characters.h"

namespace reports {

namespace {

constexpr int kFirstQuestionColumn = 4;
const std::string kEmptyKey(250, ' ');

struct StudentRow {
  std::string booklet;
  data::Value number;
  data::Value name;
  std::string marks;
};

// The exam's Cevap row through cevapRs; nullopt without one.
std::optional<std::array<std::string, 5>> ReadKeys(app::AppState& state) {
  try {
    data::Recordset& keys = state.recordsets.cevapRs;
    if (keys.RecordCount() < 1) return std::nullopt;
    keys.SetIndex("S_No");
    keys.MoveFirst();
    keys.Seek({data::Value(state.context.currentExamNo)});
    if (keys.NoMatch()) return std::nullopt;
    std::array<std::string, 5> found;
    for (int k = 0; k < 5; ++k) {
      found[k] = keys.Field(std::string("sozel_") + static_cast<char>('a' + k)).AsText();
      if (found[k].empty()) found[k] = kEmptyKey;
    }
    return found;
  } catch (const std::exception&) {
    return std::nullopt;  // no key is shown
  }
}

void WriteCharacters(Sheet& sheet, int row, std::string_view characters, int questions) {
  const auto split = text::SplitCharacters(characters);
  const int last = std::min<int>(questions, static_cast<int>(split.size()));
  for (int q = 1; q <= last; ++q) sheet.SetText(row, q + kFirstQuestionColumn - 1, split[q - 1]);
}

}  // namespace

std::optional<Workbook> BuildAnswerDetails(ReportRequest& request) {
  PrologueResult prologue = ReportPrologue(request, {1, 2, 3, 4, 5, 6, 8}, SecondTable::Groups);
  if (prologue.stopped) return std::nullopt;
  // Only a missing constants row stops the report; a missing ratio row is no reason, since the
  // report needs no ratio.
  if (prologue.constantsMessageShown) return std::nullopt;
  app::AppState& state = request.state;
  const bool mask = state.settings.maskStudentNumbers != 0;
  const auto keys = ReadKeys(state);
  // Question columns end with the sheet's last column.
  const int questions = std::clamp(static_cast<int>(prologue.questionTotal), 0, kLastSheetColumn - kFirstQuestionColumn + 1);

  std::vector<StudentRow> students;
  data::Recordset& results = prologue.results;
  if (results.RecordCount() >= 1) {
    for (results.MoveFirst(); !results.Eof(); results.MoveNext())
      students.push_back({results.Field("E_KT").AsText(), results.Field("E_Grno"), results.Field("E_Adi"),
                          results.Field("E_CEVSOS").AsText()});
  }

  Workbook workbook = OpenReportWorkbook({"A", "B", "C", "D", "E"});
  for (int k = 0; k < 5; ++k) {
    const std::string booklet(1, static_cast<char>('A' + k));
    Sheet& sheet = workbook.SheetAt(k);
    PlaceReportLogo(sheet, state.programFolder);
    sheet.SetColumnWidth(1, 3.57);
    sheet.SetColumnWidth(2, 10.29);
    sheet.SetColumnWidth(3, 25.14);
    if (questions > 0) sheet.SetColumnWidths(kFirstQuestionColumn, questions + kFirstQuestionColumn - 1, 3.29);
    WriteReportHeader(sheet, 4, 9, state.context, request.today);
    sheet.SetText(8, 1, "S/N");
    sheet.SetText(8, 2, "No");
    sheet.SetText(8, 3, "Ad Soyad");
    sheet.SetText(7, 3, "Doğru Cevaplar");
    if (keys) WriteCharacters(sheet, 7, (*keys)[k], questions);
    for (int q = 1; q <= questions; ++q) sheet.SetNumber(8, q + kFirstQuestionColumn - 1, q);
    int r = 9;
    for (const StudentRow& student : students) {
      if (student.booklet != booklet) continue;
      sheet.SetNumber(r, 1, r - 8);
      sheet.SetField(r, 2, ShownStudentNumber(student.number, mask));
      sheet.SetField(r, 3, student.name);
      WriteCharacters(sheet, r, student.marks, questions);
      ++r;
    }
  }
  return workbook;
}

}  // namespace reports
