#pragma once
// The per-exam tables: results "oss" + exam number (both files), practical points "poss" + exam
// number (faculty), and the roster made anew for an import.
#include <string>
#include <string_view>

#include "data/database.h"
#include "data/table_def.h"

namespace data {

// An exam number is 1 to 4 digits and letters (A-Z, a-z), trailing blanks ignored.
bool IsValidExamNumber(std::string_view examNo);

// "oss"/"poss" followed by the exam number with its trailing blanks removed; throws DbError
// (Turkish message) when the number is not valid, so no other text ever names a table.
std::string ResultTableName(std::string_view examNo);
std::string PracticalTableName(std::string_view examNo);

// The field stem of course slot 1 to 30: "TUR" ... "OLC" for slots 1 to 12, "d13" ... "d30" after.
std::string CourseSlotStem(int slot);

// The table definitions the constructors below create (fields in order, indexes in order).
TableDef ExamResultTableDef(std::string_view tableName);
TableDef VocationalResultTableDef(std::string_view tableName);
TableDef PracticalTableDef(std::string_view tableName);
TableDef ImportRosterTableDef();

// Faculty results table: 115 fields, 12 indexes, in the binding order. Raises its first failure
// (a table of that name exists: nothing changes).
void CreateExamResultTable(Database& sinavDb, std::string_view tableName);
// The same table for a run that stores all its rows at once: its fields now, its twelve indexes
// (the same, in the same order, under the same names) by AddExamResultIndexes once the rows are
// in, inside the same transaction. An index built over stored rows costs far less than one kept
// up to date row by row; the finished table is the one CreateExamResultTable makes.
void CreateExamResultTableWithoutIndexes(Database& sinavDb, std::string_view tableName);
void AddExamResultIndexes(Database& sinavDb, std::string_view tableName);
// Appends index Numara (E_Grno); no failure ever reaches the caller.
void AddNumberIndex(Database& sinavDb, std::string_view tableName);
// Appends index kit (E_KT, der_KPS); raises its first failure.
void AddBookletRankIndex(Database& sinavDb, std::string_view tableName);
// Vocational results table: 53 fields, 5 indexes. Raises its first failure.
void CreateVocationalResultTable(Database& dbsDb, std::string_view tableName);
// Practical-points table: s_no, E_Grno, 30 Single fields; index Numara. Raises its first failure.
void CreatePracticalTable(Database& sinavDb, std::string_view tableName);
// Isimler in its import layout (Sec_Kod Text 14, Sec_Ad, Rezerve1, Rezerve2; index Iki). Raises.
void RecreateRosterTable(Database& sinavDb);

}  // namespace data
