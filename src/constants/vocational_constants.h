#pragma once
// The constants row of a vocational exam (sabit of dbs.mdb) as the editor frmSABITd shows and
// stores it: seven boxes by index, the row looked up by a bound equality on s_no, added with the
// number alone when missing; the save checks every box against its field before it writes any.
//
// States: the editor's own handle on dbs.mdb, open from the form's load to its unload (closed when
// the file cannot be opened: every step then finds no row). Each call opens a short-lived table
// recordset: one search, at most one write.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "data/database.h"

namespace constants {

// The box indexes of frmSABITd, as its labels carry them.
inline constexpr int kVocationalCourseBox = 0;
inline constexpr int kVocationalQuestionCountBox = 5;
inline constexpr int kVocationalPenaltyBox = 10;
inline constexpr int kVocationalInstitutionBox = 12;
inline constexpr int kVocationalDateBox = 13;
inline constexpr int kVocationalExamNumberBox = 14;
inline constexpr int kVocationalCoefficientBox = 15;
inline constexpr int kVocationalBoxSlots = 16;

struct VocationalBox {
  int index;
  const char* caption;  // the label's caption
  const char* field;    // of sabit
  int typingLimit;
};

// Top to bottom, which is also the order of the save.
inline constexpr std::array<VocationalBox, 7> kVocationalBoxes = {{
    {kVocationalExamNumberBox, "Sınav Numarası", "s_no", 4},
    {kVocationalDateBox, "Tarih", "tarih", 10},
    {kVocationalInstitutionBox, "Kurum Adı", "der_adi", 50},
    {kVocationalPenaltyBox, "Kaç Yanlış 1 Doğruyu Götürsün?", "dy", 1},
    {kVocationalCourseBox, "Ders Adı", "Ders1", 10},
    {kVocationalQuestionCountBox, "Soru Sayısı", "sosss", 3},
    {kVocationalCoefficientBox, "Katsayı", "SOZ_SAP", 6},
}};

// A box's text refused by its field: the caption, then this.
inline constexpr const char* kFieldRefusedSuffix = " alanı geçersiz.";

// The texts of the boxes by index (unused indexes stay empty).
using VocationalTexts = std::array<std::string, kVocationalBoxSlots>;

// The question count as stored: above 100 stores 100, below 0 stores 0, else the text itself.
std::string ClampedQuestionCount(const std::string& text);

class VocationalConstantsEditor {
 public:
  // The form's load: its own handle on programFolder/dbs.mdb (left closed when it cannot open).
  explicit VocationalConstantsEditor(std::filesystem::path programFolder);

  // The activation: the exam's row into the boxes, or the row added with the number alone, the
  // number and the first line of sinav.ini (read afresh) shown, the other boxes left as they are.
  void Activate(const std::string& examNo, VocationalTexts& boxes);

  // "Kay&det": every box into the exam's row in one write and the context's course name and
  // question count from what was stored. The message naming the first refused box when a field
  // cannot take its text (nothing stored then); nullopt otherwise, also when the row is missing
  // (nothing stored, no context value changed).
  std::optional<std::string> Save(const std::string& examNo, const VocationalTexts& boxes,
                                  app::ExamContext& context);

  // The unload: the handle goes.
  void Close() { db_.Close(); }
  bool IsOpen() const { return db_.IsOpen(); }

 private:
  // The table recordset on the exam's row; nullopt when the row is missing or the table cannot be
  // read.
  std::optional<data::Recordset> FindRow(const std::string& examNo);

  std::filesystem::path folder_;
  data::Database db_;
};

}  // namespace constants
