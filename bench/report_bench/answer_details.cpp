// The answer details of 100,000 students of 250 questions in five booklets against their floor.
#include <xlsxwriter.h>

#include <string>

#include "booklet_exam.h"

namespace reportbench {
namespace {

using benchsupport::BookletExam;
using benchsupport::BookletExamFolder;
using benchsupport::RawExam;
using benchsupport::RawStudent;

constexpr int kAnswerStudents = 100000;

BookletExamFolder& TheAnswerFolder() {
  static BookletExamFolder folder("answers", kAnswerStudents);
  return folder;
}

// The characters of a text, one per cell of the row from column D.
void WriteRawCharacters(lxw_worksheet* sheet, int row, const std::string& characters) {
  const size_t count = std::min<size_t>(characters.size(), BookletExam::kQuestions);
  for (size_t i = 0; i < count; ++i) {
    const char one[2] = {characters[i], '\0'};
    worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(3 + i), one, nullptr);
  }
}

// The same sheets with sqlite3 and libxlsxwriter alone: per booklet its key, the question
// numbers and every student of it with the characters of his mark string.
void RawAnswerDetails(BookletExamFolder& folder) {
  const RawExam exam = benchsupport::ReadRawExam(folder, {});
  lxw_workbook* workbook = benchsupport::NewRawWorkbook(folder.path / "raw.xlsx");
  for (int b = 0; b < BookletExam::kBooklets; ++b) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, std::string(1, static_cast<char>('A' + b)).c_str());
    benchsupport::WriteRawBookletHeader(sheet);
    worksheet_set_column(sheet, 3, BookletExam::kQuestions + 2, 3.29, nullptr);
    worksheet_write_string(sheet, 6, 2, "Doğru Cevaplar", nullptr);
    WriteRawCharacters(sheet, 6, exam.keys[b]);
    benchsupport::WriteRawBookletTitles(sheet);
    for (int q = 1; q <= BookletExam::kQuestions; ++q) worksheet_write_number(sheet, 7, 2 + q, q, nullptr);
    int row = 8;
    for (const RawStudent* student : exam.OfBooklet(b)) {
      worksheet_write_number(sheet, row, 0, row - 7, nullptr);
      worksheet_write_string(sheet, row, 1, student->number.c_str(), nullptr);
      worksheet_write_string(sheet, row, 2, student->name.c_str(), nullptr);
      WriteRawCharacters(sheet, row, student->marks);
      ++row;
    }
  }
  workbook_close(workbook);
}

void AnswerDetails(benchmark::State& state) {
  BookletExamFolder& folder = TheAnswerFolder();
  benchsupport::BestAgainstFloor(state, [&] { benchsupport::Layer(folder, "Command17"); },
                                 [&] { RawAnswerDetails(folder); });
}

BENCHMARK(AnswerDetails)
    ->Name("answer details at 100,000, 250 questions")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace reportbench
