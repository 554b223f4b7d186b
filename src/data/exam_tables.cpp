/*
 * Builds the definitions of the per-exam result and practical tables and of the import roster, and
 * hands them to the Database to be created. Every per-exam name is checked first, either composed
 * from an exam number by PerExamName or taken whole by CheckedPerExamName, so a bad one stops
 * before the database is called. The results table can also be made in two steps, fields first and
 * indexes after the rows; both steps draw on one definition, which keeps the result equal to that
 * of the single call.
 */
#include "data/exam_tables.h"

#include <array>

#include "data/db_error.h"
#include "data/names.h"
#include "text/turkish.h"

namespace data {
namespace {

// Compares plain ranges, not the locale's idea of a letter: the bytes of a Turkish letter in UTF-8
// lie outside all three and are refused.
bool IsAsciiLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// `prefix` followed by the exam number without its trailing blanks; throws unless it is valid.
std::string PerExamName(std::string_view prefix, std::string_view examNo) {
  if (!IsValidExamNumber(examNo))
    throw DbError("Geçersiz sınav numarası: \"" + std::string(examNo) +
                  "\". Sınav numarası 1 ile 4 arasında harf veya rakamdan oluşmalıdır.");
  return std::string(prefix) + std::string(text::TrimRight(examNo));
}

// A per-exam table name is `prefix` followed by a valid exam number; the name comes back without
// its trailing blanks. Anything else never reaches the database.
std::string CheckedPerExamName(std::string_view tableName, std::string_view prefix) {
  const std::string_view trimmed = text::TrimRight(tableName);
  // The prefix test must come first: for "os" it fails, and the || keeps substr(3) from starting
  // past the end, which would throw std::out_of_range instead of DbError. With prefix "oss",
  // "oss12 " leaves "12" and passes, while "oss" alone leaves an empty number and is refused.
  if (!NamesEqual(trimmed.substr(0, prefix.size()), prefix) || !IsValidExamNumber(trimmed.substr(prefix.size())))
    throw DbError("Geçersiz sınav tablosu adı: \"" + std::string(tableName) + "\". Ad \"" +
                  std::string(prefix) + "\" ve 1 ile 4 arasında harf veya rakamdan oluşan sınav numarasıdır.");
  return std::string(trimmed);
}

// Each character of `suffixes` makes one field, slot by slot: slot 1 with "DYN" gives E_TURD,
// E_TURY and E_TURN before slot 2 begins.
void AddCourseSlotFields(TableDef& t, int firstSlot, int lastSlot, const char* suffixes) {
  for (int k = firstSlot; k <= lastSlot; ++k)
    for (const char* s = suffixes; *s; ++s) t.fields.push_back(SingleField("E_" + CourseSlotStem(k) + *s));
}

void AddSingleFields(TableDef& t, std::initializer_list<const char*> names) {
  for (const char* n : names) t.fields.push_back(SingleField(n));
}

}  // namespace

bool IsValidExamNumber(std::string_view examNo) {
  const std::string_view trimmed = text::TrimRight(examNo);
  // Measured after the trim: "12  " counts as two characters, and blanks alone are empty and
  // refused. A blank in front or in the middle fails the character test below.
  if (trimmed.empty() || trimmed.size() > 4) return false;
  for (char c : trimmed)
    if (!IsAsciiLetterOrDigit(c)) return false;
  return true;
}

std::string ResultTableName(std::string_view examNo) { return PerExamName("oss", examNo); }

std::string PracticalTableName(std::string_view examNo) { return PerExamName("poss", examNo); }

std::string CourseSlotStem(int slot) {
  static const std::array<const char*, 12> kFirstTwelve = {"TUR", "MAT", "ITA", "COG", "TKU", "TYU",
                                                           "GEL", "OGR", "REH", "PRO", "OGY", "OLC"};
  if (slot >= 1 && slot <= 12) return kFirstTwelve[slot - 1];
  if (slot >= 13 && slot <= 30) return "d" + std::to_string(slot);
  throw DbError("Geçersiz ders sırası: " + std::to_string(slot));
}

TableDef ExamResultTableDef(std::string_view tableName) {
  TableDef t{CheckedPerExamName(tableName, "oss"),
             {TextField("s_no", 4), TextField("E_Adi", 20), TextField("E_Grno", 14)},
             {}};
  // The three text fields take positions 0 to 2 and these thirteen 3 to 15, so the course fields
  // start at 16; a field inserted anywhere before the end shifts all that follow it.
  AddSingleFields(t, {"E_GYD", "E_GYY", "E_GYN", "E_GKD", "E_GKY", "E_GKN", "E_EBD", "E_EBY", "E_EBN",
                      "E_GYPUAN", "E_GKPUAN", "E_EBPUAN", "E_KPPUAN"});
  AddCourseSlotFields(t, 1, 12, "DYN");  // positions 16 to 51: the posting list reads them by position
  // Positions 52 to 56; E_CEVSOS, tt and E_KT then take 57 to 59.
  AddSingleFields(t, {"E_ASP", "der_GYE", "der_GKU", "der_EBI", "der_KPS"});
  t.fields.push_back(TextField("E_CEVSOS", 250));
  t.fields.push_back(SingleField("tt"));
  t.fields.push_back(TextField("E_KT", 1));
  AddCourseSlotFields(t, 13, 30, "DYN");  // positions 60 to 113
  t.fields.push_back(TextField("E_TC", 11));
  t.indexes = {{"E_Adi", {"E_Adi"}},       {"E_GYPUAN", {"E_GYPUAN"}}, {"E_GKPUAN", {"E_GKPUAN"}},
               {"E_EBPUAN", {"E_EBPUAN"}}, {"E_KPPUAN", {"E_KPPUAN"}}, {"der_GYE", {"der_GYE"}},
               {"der_GKU", {"der_GKU"}},   {"der_EBI", {"der_EBI"}},   {"der_KPS", {"der_KPS"}},
               {"kit", {"E_KT", "der_KPS"}}, {"TCNO", {"E_TC"}},      {"Numara", {"E_Grno"}}};
  return t;
}

TableDef VocationalResultTableDef(std::string_view tableName) {
  TableDef t{CheckedPerExamName(tableName, "oss"),
             {TextField("s_no", 4), TextField("E_Adi", 20), TextField("E_Grno", 11), TextField("E_DERNO", 5),
              TextField("E_KT", 1)},
             {}};
  AddSingleFields(t, {"E_FD", "E_FY", "E_FN", "E_SD", "E_SY", "E_SN", "E_FENPUAN", "E_SOSPUAN", "E_EAPUAN"});
  // Goes stem by stem, E_MATD, E_MATY, E_MATN, then E_FIZD: 24 fields at positions 14 to 37.
  for (const char* stem : {"MAT", "FIZ", "KIM", "BIY", "TUR", "TAR", "COG", "FEL"})
    for (const char* s : {"D", "Y", "N"}) t.fields.push_back(SingleField(std::string("E_") + stem + s));
  AddSingleFields(t, {"der_fen", "der_sos", "der_ea", "gder_fen", "gder_sos", "gder_ea"});
  t.fields.push_back(TextField("E_CEVFEN", 100));
  t.fields.push_back(TextField("E_CEVSOS", 100));
  AddSingleFields(t, {"tt", "E_FENALAN", "E_SOSALAN", "E_EAALAN", "E_FENAD", "E_SOSAD", "E_EAAD"});
  t.indexes = {{"E_Adi", {"E_Adi"}},
               {"E_SOSPUAN", {"E_SOSPUAN"}},
               {"E_DERNO", {"E_DERNO"}},
               {"der_sos", {"der_sos"}},
               {"GrupSos", {"E_Grno", "der_sos"}}};
  return t;
}

TableDef PracticalTableDef(std::string_view tableName) {
  TableDef t{CheckedPerExamName(tableName, "poss"), {TextField("s_no", 4), TextField("E_Grno", 14)}, {}};
  AddCourseSlotFields(t, 1, 30, "P");  // slot k at position k + 1
  t.indexes = {{"Numara", {"E_Grno"}}};
  return t;
}

TableDef ImportRosterTableDef() {
  return {"Isimler",
          {TextField("Sec_Kod", 14), TextField("Sec_Ad", 20), TextField("Rezerve1", 30), TextField("Rezerve2", 30)},
          {{"Iki", {"Sec_Kod"}}}};
}

void CreateExamResultTable(Database& sinavDb, std::string_view tableName) {
  sinavDb.CreateTable(ExamResultTableDef(tableName));
}

void CreateExamResultTableWithoutIndexes(Database& sinavDb, std::string_view tableName) {
  TableDef def = ExamResultTableDef(tableName);
  def.indexes.clear();
  sinavDb.CreateTable(def);
}

void AddExamResultIndexes(Database& sinavDb, std::string_view tableName) {
  const TableDef def = ExamResultTableDef(tableName);
  // A failure leaves the loop with the earlier indexes already appended; undoing them is up to the
  // caller's transaction.
  for (const IndexDef& index : def.indexes) sinavDb.AppendIndex(def.name, index);
}

void AddNumberIndex(Database& sinavDb, std::string_view tableName) {
  // Repairs a table whose creation stopped early; on a complete table the append fails, on purpose
  // unseen by the caller.
  try {
    // The name check is inside the try as well, so an invalid name is dropped just as quietly.
    // Name and key must stay those of Numara in ExamResultTableDef.
    sinavDb.AppendIndex(CheckedPerExamName(tableName, "oss"), {"Numara", {"E_Grno"}});
  } catch (const DbError&) {
  }
}

void AddBookletRankIndex(Database& sinavDb, std::string_view tableName) {
  // Repeats the kit entry of ExamResultTableDef; the two must change together.
  sinavDb.AppendIndex(CheckedPerExamName(tableName, "oss"), {"kit", {"E_KT", "der_KPS"}});
}

void CreateVocationalResultTable(Database& dbsDb, std::string_view tableName) {
  dbsDb.CreateTable(VocationalResultTableDef(tableName));
}

void CreatePracticalTable(Database& sinavDb, std::string_view tableName) {
  sinavDb.CreateTable(PracticalTableDef(tableName));
}

// Only creates: an Isimler table that already exists must be gone before the call.
void RecreateRosterTable(Database& sinavDb) { sinavDb.CreateTable(ImportRosterTableDef()); }

}  // namespace data
