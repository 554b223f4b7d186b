// The faculty question analysis of an evaluated exam of 10,000 students and 250 questions in five
// booklets, each with its own block order, the setting "Analiz" on; timed through
// ComputeItemAnalysis, and in the same run its floor: raw sqlite3 reading the same rows in rank
// order, a plain C++ pass counting the same answers and groups, and raw sqlite3 storing the same
// Frekans rows in one transaction. Prints layer_s, raw_s and their ratio.
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analysis/item_analysis.h"
#include "report_bench_support.h"

namespace {

using benchsupport::BestAgainstFloor;
using benchsupport::RawRead;
using data::Value;

constexpr int kStudents = 10000;
constexpr int kCourses = 10;
constexpr int kCourseQuestions = 25;
constexpr int kQuestions = kCourses * kCourseQuestions;
constexpr int kBooklets = 5;
constexpr const char* kExam = "0001";

std::string CourseName(int k) { return "Temel Bilimler Dersi " + std::to_string(k); }

// The program folder with the evaluated exam, built once; blockCourse[b][i] is the course of
// block i of booklet b (0-based).
struct Folder : benchsupport::BenchFolder {
  std::array<std::array<int, kCourses>, kBooklets> blockCourse{};

  Folder() : BenchFolder("analysis") {
    // The fixed seed repeats the same draws from run to run, so timings stay comparable; adding or
    // moving a draw changes the data drawn after it.
    std::mt19937 random(23);
    data::Database& db = state.sinavDb;
    data::Transaction transaction(db);
    {
      data::Recordset sabit = db.OpenTable("sabit");
      sabit.AddNew();
      sabit.SetField("s_no", Value(kExam));
      for (int k = 1; k <= kCourses; ++k) {
        sabit.SetField("Munit" + std::to_string(k), Value(CourseName(k)));
        sabit.SetField("Munit" + std::to_string(k) + "ss", Value(kCourseQuestions));
      }
      sabit.Update();
      data::Recordset sorular = db.OpenTable("Sorular");
      std::iota(blockCourse[0].begin(), blockCourse[0].end(), 1);
      for (int b = 1; b < kBooklets; ++b) {
        blockCourse[b] = blockCourse[0];
        std::shuffle(blockCourse[b].begin(), blockCourse[b].end(), random);
      }
      for (int k = 1; k <= kCourses; ++k) {
        sorular.AddNew();
        sorular.SetField("S_No", Value(kExam));
        sorular.SetField("A", Value(k));
        for (int b = 1; b < kBooklets; ++b) {
          // Sorular holds the inverse of blockCourse: for a course, its 1-based block in the
          // booklet. If booklet B starts with courses 4 and 1, the row of course 4 gets B = 1 and
          // that of course 1 gets B = 2.
          const int position = static_cast<int>(std::find(blockCourse[b].begin(), blockCourse[b].end(), k) -
                                                 blockCourse[b].begin()) + 1;
          sorular.SetField(std::string(1, static_cast<char>('A' + b)), Value(position));
        }
        sorular.Update();
      }
    }
    auto& c = state.context;
    c.currentExamNo = kExam;
    for (int k = 1; k <= kCourses; ++k) c.courseTable[k - 1] = {CourseName(k), kCourseQuestions};
    for (auto& key : c.answerKeys) {
      key.clear();
      for (int q = 0; q < kQuestions; ++q) key += static_cast<char>('A' + random() % 5);
    }
    const std::string results = data::ResultTableName(kExam);
    data::CreateExamResultTable(db, results);
    // A shuffled permutation of 1 to 10,000, so no two students tie in der_KPS.
    std::vector<int> ranks(kStudents);
    std::iota(ranks.begin(), ranks.end(), 1);
    std::shuffle(ranks.begin(), ranks.end(), random);
    data::Recordset rs = db.OpenTable(results);
    for (int i = 0; i < kStudents; ++i) {
      const int booklet = static_cast<int>(random() % kBooklets);
      const std::string& key = c.answerKeys[static_cast<size_t>(booklet)];
      std::string marks(kQuestions, ' ');
      // A student of rank r gets the key when a draw from 0 to 9,999 exceeds r, and otherwise
      // guesses among five letters. Rank 5,000 is thus right in about 0.5 + 0.5 x 0.2 = 60% of the
      // answered questions.
      for (int q = 0; q < kQuestions; ++q) {
        // Of 100 draws, 0 to 9 leave the question blank, 10 marks it '*' and the other 89 go on to
        // an answer.
        const unsigned draw = random() % 100;
        if (draw < 10) continue;
        if (draw < 11) {
          marks[static_cast<size_t>(q)] = '*';
          continue;
        }
        // Better students answer right more often.
        const char answer = random() % kStudents > static_cast<unsigned>(ranks[static_cast<size_t>(i)])
                                ? key[static_cast<size_t>(q)]
                                : static_cast<char>('A' + random() % 5);
        // A right answer stays a capital, also when guessed; a wrong one turns lowercase by adding
        // 32, so 'B' becomes 'b'. Raw relies on this when it compares a mark with the key.
        marks[static_cast<size_t>(q)] = answer == key[static_cast<size_t>(q)] ? answer : static_cast<char>(answer + 32);
      }
      rs.AddNew();
      rs.SetField("s_no", Value(kExam));
      rs.SetField("E_Grno", Value(std::to_string(20240000 + i)));
      rs.SetField("E_KT", Value(std::string(1, static_cast<char>('A' + booklet))));
      rs.SetField("E_CEVSOS", Value(marks));
      rs.SetField("der_KPS", Value(static_cast<double>(ranks[static_cast<size_t>(i)])));
      rs.Update();
    }
    transaction.Commit();
    state.settings.analysisPerBooklet = -1;
  }
};

Folder& TheFolder() {
  // Built at the first call, which ItemAnalysis makes before it starts the comparison, so the
  // setup is not timed.
  static Folder folder;
  return folder;
}

void Layer(Folder& folder) {
  benchsupport::SilentDialogs dialogs;
  if (!analysis::ComputeItemAnalysis(folder.state, dialogs, [](double, double) {}))
    throw std::runtime_error("the analysis did not go through");
}

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

// The same rows read, counted and stored with sqlite3 and plain C++ alone.
void Raw(Folder& folder) {
  // The rows stay in memory because they are walked twice: the group size needs the booklet's
  // number of students, known only after the first pass. The second pass takes the ranks from the
  // reading order.
  std::vector<std::pair<int, std::string>> students;
  {
    RawRead read(folder, {"E_KT", "E_CEVSOS"});
    while (read.Next()) {
      if (read.IsNull(1) || read.Text(1).empty()) continue;
      students.emplace_back(read.IsNull(0) ? -1 : read.Text(0)[0] - 'A', read.Text(1));
    }
  }
  struct Counts {
    // Slots 0 to 4 count the options A to E, 5 the blanks and 6 the '*' marks, the order in which
    // the insert below binds them.
    std::array<long, 7> options{};
    double upper = 0, lower = 0;
  };
  std::vector<Counts> counts(kBooklets * kQuestions);
  std::array<long, kBooklets> n{};
  for (const auto& [booklet, marks] : students) {
    if (booklet < 0 || booklet >= kBooklets) continue;
    ++n[static_cast<size_t>(booklet)];
    for (size_t q = 0; q < marks.size() && q < kQuestions; ++q) {
      const char c = marks[q];
      // 'B' and 'b' both go to slot 1, since the option counts take right and wrong answers
      // together; any other character gives -1 and is not counted.
      const int field = c >= 'A' && c <= 'E' ? c - 'A' : c >= 'a' && c <= 'e' ? c - 'a' : c == ' ' ? 5 : c == '*' ? 6 : -1;
      if (field >= 0) ++counts[static_cast<size_t>(booklet * kQuestions) + q].options[static_cast<size_t>(field)];
    }
  }
  std::array<long, kBooklets> position{};
  for (const auto& [booklet, marks] : students) {
    if (booklet < 0 || booklet >= kBooklets) continue;
    // 27 percent, rounded down. With 2,000 students g is 540: ranks 1 to 540 are upper, 1,461 to
    // 2,000 lower. With fewer than four students g is 0 and both tests fail.
    const long g = 27 * n[static_cast<size_t>(booklet)] / 100;
    const long rank = ++position[static_cast<size_t>(booklet)];
    const bool upper = rank <= g, lower = rank >= n[static_cast<size_t>(booklet)] - g + 1;
    if (!upper && !lower) continue;
    const std::string& key = folder.state.context.answerKeys[static_cast<size_t>(booklet)];
    for (size_t q = 0; q < marks.size() && q < kQuestions; ++q) {
      if (marks[q] != key[q]) continue;
      Counts& row = counts[static_cast<size_t>(booklet * kQuestions) + q];
      row.upper += upper;
      row.lower += lower;
    }
  }

  sqlite3* db = nullptr;
  sqlite3_open_v2((folder.path / "sinav.mdb").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  data::RegisterTurkishFunctions(db);
  Exec(db, "PRAGMA synchronous=FULL");
  Exec(db, "PRAGMA cache_size=-32768");
  Exec(db, "BEGIN");
  // Emptying the table inside the same transaction keeps a repeated run from piling its 1,250 rows
  // onto the earlier ones.
  Exec(db, "DELETE FROM \"Frekans\"");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO \"Frekans\" (\"Kitap\", \"SozelSayisal\", \"SoruNo\", \"dogru\", \"a\", \"b\", \"c\", "
                     "\"d\", \"e\", \"Bos\", \"gecersiz\", \"yuzdeA\", \"yuzdeB\", \"yuzdeC\", \"yuzdeD\", \"yuzdeE\", "
                     "\"yuzdeBos\", \"yuzdeG\", \"Zorluk\", \"Ayirici\", \"ZorUst\", \"AyiriciUstUst\", \"AyiriciUstAlt\") "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, "
                     "?21, ?22, ?23)",
                     -1, &insert, nullptr);
  for (int b = 0; b < kBooklets; ++b) {
    const long students = n[static_cast<size_t>(b)], g = 27 * students / 100;
    const std::string letter(1, static_cast<char>('A' + b));
    const std::string& key = folder.state.context.answerKeys[static_cast<size_t>(b)];
    for (int q = 0; q < kQuestions; ++q) {
      const Counts& row = counts[static_cast<size_t>(b * kQuestions + q)];
      const std::string course = CourseName(folder.blockCourse[static_cast<size_t>(b)][static_cast<size_t>(q / kCourseQuestions)]).substr(0, 15);
      const std::string keyCharacter(1, key[static_cast<size_t>(q)]);
      // SQLITE_STATIC lets sqlite read the letter in place, as it outlives the steps of this
      // booklet. The course and key strings die with each question, so sqlite copies them.
      sqlite3_bind_text(insert, 1, letter.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, course.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(insert, 3, q + 1);
      sqlite3_bind_text(insert, 4, keyCharacter.c_str(), -1, SQLITE_TRANSIENT);
      for (int f = 0; f < 7; ++f) sqlite3_bind_int64(insert, 5 + f, row.options[static_cast<size_t>(f)]);
      // Options are shares of those who did not leave a blank, blanks and '*' shares of all
      // students. With 2,000 students and 200 blanks, 450 answers A give 450 / 1,800 = 25%, the
      // blanks 10%. The 1 avoids a division by zero when all left it blank.
      long answered = students - row.options[5];
      if (answered == 0) answered = 1;
      for (int f = 0; f < 7; ++f)
        sqlite3_bind_double(insert, 12 + f,
                            static_cast<float>(static_cast<double>(row.options[static_cast<size_t>(f)]) /
                                               static_cast<double>(f < 5 ? answered : students) * 100));
      // Both values divide by the size of the two groups together. With g = 540, 486 right in the
      // upper and 162 in the lower group give 648 / 1,080 = 0.6 and 324 / 1,080 = 0.3. A g of 0
      // stores 0.
      sqlite3_bind_double(insert, 19, g ? static_cast<float>((row.upper + row.lower) / (2.0 * g)) : 0);
      sqlite3_bind_double(insert, 20, g ? static_cast<float>((row.upper - row.lower) / (2.0 * g)) : 0);
      sqlite3_bind_double(insert, 21, row.upper + row.lower);
      sqlite3_bind_double(insert, 22, row.upper);
      sqlite3_bind_double(insert, 23, row.lower);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
  }
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

void ItemAnalysis(benchmark::State& state) {
  Folder& folder = TheFolder();
  BestAgainstFloor(state, [&] { Layer(folder); }, [&] { Raw(folder); });
}

// With manual time the benchmark reports the time handed to it, not that of the whole iteration,
// which runs both sides.
BENCHMARK(ItemAnalysis)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
