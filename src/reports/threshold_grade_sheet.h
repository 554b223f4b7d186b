#pragma once
// What the threshold grade workbook and its formula layout share: the inputs (the prologue with
// the course values of slots 1 to 20), the sheet "@" with its widths, the title row of a column
// plan, and the student rows with a manual page break and the title row again before every 35th
// student.
//
// States of a run: inputs read, sheet opened with its header and title row 7, students placed one
// by one (each placement may first end a page), then the layout's averages row on the row after
// the last student. Costs: one Seek in the practical points per student; a repeated title row
// every 35 students.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/run_dialogs.h"
#include "data/db_error.h"
#include "data/recordset.h"
#include "reports/course_fields.h"
#include "reports/report_prologue.h"
#include "reports/workbook.h"

namespace reports {

inline constexpr int kGradeSlots = 20;
inline constexpr int kGradeTitleRow = 7;
inline constexpr int kFirstGradeStudentRow = 8;
inline constexpr int kStudentsPerPage = 35;
inline constexpr std::uint32_t kGradeMarkFill = WindowsRgb(224, 224, 224);

inline constexpr const char* kPageBreaksLeftOutMessage =
    "Bir sayfa en çok 1023 sayfa sonu alabildiğinden sonraki sayfalara sayfa sonu konmadı.\r"
    "Liste eksiksiz yazıldı.";

// The values of one course slot.
struct CourseValues {
  std::string name = " ";  // as the exam context holds it
  int questionCount = 0;   // 0 also when empty
  float coefficient = 0;
  float practicalMaximum = 0;
  float threshold = 0;     // only read for a shown slot
  bool Shown() const { return questionCount > 0; }
};

struct ThresholdGradeInputs {
  PrologueResult prologue;
  std::array<CourseValues, kGradeSlots> courses;  // slots 1 to 20
};

// Prologue steps 1 to 8 (the two stops, the two constants messages after which it goes on without
// course data) and the course values; nullopt when it stopped.
std::optional<ThresholdGradeInputs> ReadThresholdGradeInputs(ReportRequest& request);

// Where a layout puts its course columns: slot k from column 4 + width (k - 1) on, the first
// titled with the course's question count, the others with their suffixes.
struct GradeColumnPlan {
  int slots = kGradeSlots;              // slots 1 to `slots` take part
  std::vector<const char*> suffixes;    // of the columns after the first
  int Width() const { return static_cast<int>(suffixes.size()) + 1; }
  int FirstColumn(int slot) const { return 4 + Width() * (slot - 1); }
  // L, the column of "T.Puan": after the highest shown slot, 4 when none is shown.
  int TotalColumn(const std::array<CourseValues, kGradeSlots>& courses) const;
  int LastShownSlot(const std::array<CourseValues, kGradeSlots>& courses) const;
};

// The title row: "S/N", "No", "Ad Soyad", the titles of every shown slot, "T.Puan" in L and
// "Notu" in L + 1; returns L.
int WriteGradeTitleRow(Sheet& sheet, int row, const GradeColumnPlan& plan,
                       const std::array<CourseValues, kGradeSlots>& courses);

// True when the sheet of the results' students fits (FitsOnSheet): the pager's rows to the
// averages row, the plan's columns to "Notu".
bool GradeSheetFits(ReportRequest& request, ThresholdGradeInputs& inputs, const GradeColumnPlan& plan);

// The sheet "@" with the widths of A to D.
Workbook OpenGradeWorkbook();

// Students from row 8; before students 35, 70, ... an empty row, a manual break before the next
// (also empty) row, the title row there, then the student: student S on row 7 + S + 3 [S / 35].
class GradePager {
 public:
  explicit GradePager(std::function<void(int row)> writeTitleRow) : writeTitleRow_(std::move(writeTitleRow)) {}
  // The row of the next student, after a page break when one is due.
  int PlaceStudent(Sheet& sheet);
  int Students() const { return students_; }
  // The row after the last student: the averages row.
  int NextRow() const { return row_; }

 private:
  std::function<void(int row)> writeTitleRow_;
  int row_ = kFirstGradeStudentRow;
  int page_ = 1;
  int students_ = 0;
};

// Columns A to C of every record of the results in their order (B masked when `mask`), then
// `courseCells` for D to L + 1 of the row, with the row's course fields and the practical row of the
// student looked up afresh.
using GradeStudentCells = std::function<void(int row, CourseFieldReader& courseFields, PracticalLookup& practical)>;
struct GradeRows {
  int averagesRow = kFirstGradeStudentRow;  // the row after the last student
  int students = 0;                         // n, the records listed
};
GradeRows WriteGradeStudentRows(Sheet& sheet, ThresholdGradeInputs& inputs, const GradeColumnPlan& plan, bool mask,
                                 const GradeStudentCells& courseCells);

// A mean of the averages row that hides its column: exactly 0, none (no student) or no number.
bool MeanIsZero(const Sheet& sheet, int row, int column);

// A student's stored Single of a slot, read by `read`: empty for a Null, and 0 when the table
// cannot give the field (the slot's values start at 0, so nothing carries over from another).
template <typename Read>
std::optional<float> StoredSingle(Read read) {
  data::Value value;
  try {
    value = read();
  } catch (const data::DbError&) {
    return 0.0f;
  }
  if (!value.IsNumber()) return std::nullopt;
  return static_cast<float>(value.AsDouble());
}

// Says once that the pages past the sheet's limit of manual breaks have none.
void SayPageBreaksLeftOut(const Sheet& sheet, app::RunDialogs& dialogs);

}  // namespace reports
