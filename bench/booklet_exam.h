#pragma once
// The evaluated exam of the per-booklet workbooks' benchmarks (answer details, item-total
// correlation, KR-20): 250 questions in five booklets and 30 courses, every student's mark string
// as the evaluation stores it, and the floor's reading of it in rank order.
#include <array>
#include <random>
#include <string>
#include <vector>

#include "data/row_appender.h"
#include "report_bench_support.h"

namespace benchsupport {

struct BookletExam {
  static constexpr int kQuestions = 250;
  static constexpr int kSlots = 30;
  static constexpr int kBooklets = 5;
  static constexpr const char* kExam = "0001";
  static constexpr const char* kDescription = "Final";
  static constexpr const char* kToday = "01.01.2026";
  static constexpr const char* kExamDate = "15.06.2026";
  // 25 courses of 8 questions and 5 of 10.
  static int SlotQuestions(int slot) { return slot <= 25 ? 8 : 10; }
};

// The program folder with the evaluated exam of `students` students, booklets in turn: each
// booklet's key, and every student's mark string (right answers in upper case, wrong ones in lower
// case, blanks), with the group and course counts that go with it.
struct BookletExamFolder : BenchFolder, BookletExam {
  BookletExamFolder(const std::string& name, int students) : BenchFolder(name) {
    data::Database& db = state.sinavDb;
    data::Transaction transaction(db);
    std::mt19937 random(29);
    {
      data::Recordset sabit = db.OpenTable("sabit");
      sabit.AddNew();
      sabit.SetField("s_no", data::Value(kExam));
      sabit.SetField("Aciklama", data::Value(kDescription));
      for (int k = 1; k <= kSlots; ++k) {
        sabit.SetField("Munit" + std::to_string(k), data::Value("Ders " + std::to_string(k)));
        sabit.SetField("Munit" + std::to_string(k) + "ss", data::Value(SlotQuestions(k)));
      }
      sabit.Update();
    }
    std::array<std::string, kBooklets> keys;
    {
      data::Recordset cevap = db.OpenTable("Cevap");
      cevap.AddNew();
      cevap.SetField("s_no", data::Value(kExam));
      for (int b = 0; b < kBooklets; ++b) {
        for (int q = 0; q < kQuestions; ++q) keys[b] += static_cast<char>('A' + random() % 5);
        cevap.SetField(std::string("sozel_") + static_cast<char>('a' + b), data::Value(keys[b]));
      }
      cevap.Update();
    }
    const std::string results = data::ResultTableName(kExam);
    data::CreateExamResultTable(db, results);
    data::AddNumberIndex(db, results);
    data::RowAppender rows = db.OpenAppender(results);
    std::array<int, kSlots + 1> slotField{};
    for (int k = 1; k <= kSlots; ++k) slotField[k] = rows.FieldPosition(SlotField(k, 'D'));
    for (int i = 0; i < students; ++i) {
      const int booklet = i % kBooklets;
      const double ability = 0.2 + 0.7 * static_cast<double>(random() % 1000) / 1000;
      std::string marks;
      std::array<int, kSlots> correct{};
      int question = 0;
      for (int k = 1; k <= kSlots; ++k)
        for (int q = 0; q < SlotQuestions(k); ++q, ++question) {
          const double draw = static_cast<double>(random() % 1000) / 1000;
          const char key = keys[booklet][question];
          if (draw < ability) {
            marks += key;
            ++correct[k - 1];
          } else if (draw < ability + 0.1) {
            marks += ' ';
          } else {
            marks += static_cast<char>('a' + (key - 'A' + 1) % 5);
          }
        }
      rows.SetField("s_no", data::Value(kExam));
      rows.SetField("E_Grno", data::Value(std::to_string(20240000 + (i * 7919) % students)));
      rows.SetField("E_Adi", data::Value("Öğrenci " + std::to_string(i)));
      rows.SetField("E_KT", data::Value(std::string(1, static_cast<char>('A' + booklet))));
      rows.SetField("E_CEVSOS", data::Value(marks));
      rows.SetField("der_KPS", data::Value(static_cast<double>(i + 1)));
      rows.SetField("E_GYD", data::Value(static_cast<double>(correct[0] + correct[1])));
      rows.SetField("E_GKD", data::Value(static_cast<double>(correct[2] + correct[3] + correct[4] + correct[5])));
      for (int k = 1; k <= kSlots; ++k) rows.SetField(slotField[k], data::Value(static_cast<double>(correct[k - 1])));
      rows.Store();
    }
    transaction.Commit();
    auto& c = state.context;
    c.currentExamNo = kExam;
    c.examDescription = kDescription;
    c.examDate = kExamDate;
    c.courseCount = kSlots;
    for (int k = 1; k <= kSlots; ++k) {
      c.courseNames[k - 1] = "Ders " + std::to_string(k);
      c.courseTable[k - 1] = {c.courseNames[k - 1], SlotQuestions(k)};
    }
  }
};

// ---- The floor's reading

struct RawStudent {
  std::string booklet, number, name, marks;
  std::vector<double> numbers;  // the further fields
};

struct RawExam {
  std::array<std::string, BookletExam::kBooklets> keys;
  std::vector<RawStudent> students;
  // The students of booklet b (0 for "A"), in rank order.
  std::vector<const RawStudent*> OfBooklet(int b) const {
    std::vector<const RawStudent*> of;
    for (const RawStudent& s : students)
      if (s.booklet.size() == 1 && s.booklet[0] == 'A' + b) of.push_back(&s);
    return of;
  }
};

// The keys and, in rank order, every student with the further number fields.
inline RawExam ReadRawExam(BenchFolder& folder, const std::vector<std::string>& numberFields) {
  std::vector<std::string> fields = {"E_KT", "E_Grno", "E_Adi", "E_CEVSOS"};
  fields.insert(fields.end(), numberFields.begin(), numberFields.end());
  RawRead read(folder, fields);
  RawExam exam;
  sqlite3_stmt* keys = read.Prepare(
      "SELECT \"sozel_a\", \"sozel_b\", \"sozel_c\", \"sozel_d\", \"sozel_e\" FROM \"Cevap\" WHERE \"s_no\" = ?1");
  sqlite3_bind_text(keys, 1, BookletExam::kExam, -1, SQLITE_STATIC);
  if (sqlite3_step(keys) == SQLITE_ROW)
    for (int b = 0; b < BookletExam::kBooklets; ++b)
      exam.keys[b] = reinterpret_cast<const char*>(sqlite3_column_text(keys, b));
  while (read.Next()) {
    RawStudent student{read.Text(0), read.Text(1), read.Text(2), read.Text(3), {}};
    for (size_t f = 0; f < numberFields.size(); ++f) student.numbers.push_back(read.Number(static_cast<int>(f + 4)));
    exam.students.push_back(std::move(student));
  }
  return exam;
}

// The head of a booklet sheet (rows 3 to 5) and the widths of A to C.
inline void WriteRawBookletHeader(lxw_worksheet* sheet) {
  worksheet_set_column(sheet, 0, 0, 3.57, nullptr);
  worksheet_set_column(sheet, 1, 1, 10.29, nullptr);
  worksheet_set_column(sheet, 2, 2, 25.14, nullptr);
  const char* header[][2] = {{"Rapor Adı", BookletExam::kDescription},
                             {"İlan Tarihi", BookletExam::kToday},
                             {"Sınav Tarihi", BookletExam::kExamDate}};
  for (int r = 0; r < 3; ++r) {
    worksheet_write_string(sheet, r + 2, 3, header[r][0], nullptr);
    worksheet_write_string(sheet, r + 2, 8, header[r][1], nullptr);
  }
}

// The first three titles of row 8.
inline void WriteRawBookletTitles(lxw_worksheet* sheet) {
  worksheet_write_string(sheet, 7, 0, "S/N", nullptr);
  worksheet_write_string(sheet, 7, 1, "No", nullptr);
  worksheet_write_string(sheet, 7, 2, "Ad Soyad", nullptr);
}

}  // namespace benchsupport
