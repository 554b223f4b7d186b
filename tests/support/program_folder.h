#pragma once
// A program folder in a temporary directory with both databases at their full layout, and an
// AppState opened on it the way the start-up leaves it.
#include <string>

#include "app/app_state.h"
#include "support/temp_folder.h"

namespace apptest {

// Creates the delivered sinav.mdb and dbs.mdb in `folder` and brings them to the full layout.
void CreateFullLayoutDatabases(const std::filesystem::path& folder);

// Opens both databases of the folder into `state` and its sixteen working recordsets.
void OpenState(app::AppState& state, const std::filesystem::path& folder);

// A row of the faculty sabit: number, description, date serial (0: none), institution.
void AddFacultyExam(app::AppState& state, const std::string& number, const data::Value& description = {},
                    double dateSerial = 0, const data::Value& institution = {});
void AddVocationalExam(app::AppState& state, const std::string& number, const data::Value& description = {},
                       double dateSerial = 0);
// A row with s_no only (plus the given field) in any table.
void AddRow(data::Database& db, const std::string& table, const std::string& number);
long RowsOf(data::Database& db, const std::string& table, const std::string& number);
// The results table of the exam made anew without one field, with one student of booklet "A".
void CreateResultsWithout(data::Database& db, const std::string& examNo, const std::string& field);

struct ProgramFolderTest {
  TempFolder folder;
  app::AppState state;
  ProgramFolderTest() {
    CreateFullLayoutDatabases(folder.path());
    OpenState(state, folder.path());
  }
};

}  // namespace apptest
