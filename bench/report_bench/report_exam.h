#pragma once
// The evaluated exams of the report benchmarks: the exam row, the students' identity and the
// context they share, and the exam of 10 courses with the counts of all 30 slots (practical
// points for half of the students), built once for each number of students.
#include <map>
#include <memory>
#include <random>
#include <string>

#include "report_bench_support.h"

namespace reportbench {

namespace fs = std::filesystem;
using benchsupport::BestAgainstFloor;
using benchsupport::Layer;
using benchsupport::NewRawWorkbook;
using benchsupport::RawRead;
using benchsupport::SlotField;
using data::Value;

constexpr int kStudents = 10000;
constexpr int kScoreListStudents = 100000;
constexpr int kCourses = 10;
constexpr int kSlots = 30;
constexpr int kQuestions = 20;
constexpr const char* kExam = "0001";

inline std::string CourseName(int k) { return "Ders " + std::to_string(k); }
// One to five words, so that the grade list splits every way.
inline std::string StudentName(int i) {
  static const char* const words[] = {"Ali", "Can", "Ece", "Naz", "Şen"};
  std::string name = words[i % 5];
  for (int w = 1; w <= i % 5; ++w) name += std::string(" ") + words[(i / 5 + w) % 5];
  return name;
}

// A program folder started as the program starts, with the steps of this benchmark's exams.
struct ExamFolder : benchsupport::BenchFolder {
  using benchsupport::BenchFolder::BenchFolder;

  // The exam's sabit row: courses 1 to `courses`, each of `questions` questions.
  void AddExamRow(int courses, int questions) {
    data::Recordset sabit = state.sinavDb.OpenTable("sabit");
    sabit.AddNew();
    sabit.SetField("s_no", Value(kExam));
    sabit.SetField("Aciklama", Value("Final"));
    for (int k = 1; k <= courses; ++k) {
      sabit.SetField("Munit" + std::to_string(k), Value(CourseName(k)));
      sabit.SetField("Munit" + std::to_string(k) + "ss", Value(questions));
    }
    sabit.Update();
  }
  // Student i's number, name and rank, in a row being added.
  static void SetStudent(data::Recordset& rs, int i, const std::string& number) {
    rs.SetField("s_no", Value(kExam));
    rs.SetField("E_Grno", Value(number));
    rs.SetField("E_Adi", Value(StudentName(i)));
    rs.SetField("der_KPS", Value(static_cast<double>(i + 1)));
  }
  // The exam current in the context with courses 1 to `courses`, as choosing it leaves them.
  void MakeExamCurrent(int courses, int questions) {
    auto& c = state.context;
    c.currentExamNo = kExam;
    c.examDescription = "Final";
    c.institutionName = "Fakülte";
    for (int k = 1; k <= courses; ++k) {
      c.courseNames[k - 1] = CourseName(k);
      c.courseTable[k - 1] = {CourseName(k), questions};
    }
  }
};

// The program folder with the evaluated exam of `students` students, built once.
struct Folder : ExamFolder {
  explicit Folder(int students) : ExamFolder(std::to_string(students)) {
    data::Database& db = state.sinavDb;
    data::Transaction transaction(db);
    AddExamRow(kCourses, kQuestions);
    {
      data::Recordset flags = db.OpenTable("sabit2");
      flags.AddNew();
      flags.SetField("s_no", Value(kExam));
      for (int k = 1; k <= kCourses; k += 2) flags.SetField("bar" + std::to_string(k), Value(1.0));
      flags.Update();
    }
    const std::string results = data::ResultTableName(kExam), practical = data::PracticalTableName(kExam);
    data::CreateExamResultTable(db, results);
    data::AddNumberIndex(db, results);
    data::CreatePracticalTable(db, practical);
    std::mt19937 random(17);
    data::Recordset rs = db.OpenTable(results);
    data::Recordset ps = db.OpenTable(practical);
    for (int i = 0; i < students; ++i) {
      const std::string number = std::to_string(20240000 + (i * 7919) % students);
      rs.AddNew();
      SetStudent(rs, i, number);
      rs.SetField("E_KPPUAN", Value(static_cast<double>(static_cast<float>((students - i) * 0.37))));
      for (int k = 1; k <= kSlots; ++k) {
        const int correct = static_cast<int>(random() % (kQuestions + 1));
        const int wrong = static_cast<int>(random() % (kQuestions - correct + 1));
        const int first = k <= 12 ? 13 + 3 * k : 21 + 3 * k;
        rs.SetField(first, Value(static_cast<double>(correct)));
        rs.SetField(first + 1, Value(static_cast<double>(wrong)));
        rs.SetField(first + 2, Value(static_cast<double>(static_cast<float>(correct - wrong / 4.0))));
      }
      rs.Update();
      if (i % 2 == 0) {
        ps.AddNew();
        ps.SetField("E_Grno", Value(number));
        for (int k = 1; k <= kCourses; ++k)
          ps.SetField(k + 1, Value(static_cast<double>(static_cast<int>(random() % 30) - 5)));
        ps.Update();
      }
    }
    transaction.Commit();
    MakeExamCurrent(kCourses, kQuestions);
  }
};

inline Folder& TheFolder(int students) {
  static std::map<int, std::unique_ptr<Folder>> folders;
  auto& folder = folders[students];
  if (!folder) folder = std::make_unique<Folder>(students);
  return *folder;
}

// The practical points of every slot, by student number.
inline std::string PracticalQuery(int slots) {
  std::string points;
  for (int k = 1; k <= slots; ++k) points += std::string(k > 1 ? ", " : "") + "\"" + SlotField(k, 'P') + "\"";
  return "SELECT " + points + " FROM \"poss0001\" WHERE \"E_Grno\" = ?1 ORDER BY \"_rowid\" LIMIT 1";
}

}  // namespace reportbench
