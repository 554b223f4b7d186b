/*
 * Opens two separate handles on the folder's sinav.mdb and later lets them go, recordsets before
 * databases.
 */
#include "constants/editor_state.h"

#include "constants/statement.h"
#include "text/turkish.h"

namespace constants {

void EditorState::Load(const std::filesystem::path& programFolder) {
  recalcEnabled = false;
  databasePath = programFolder / "sinav.mdb";
  const std::filesystem::path& file = databasePath;
  Statement([&] {
    data1Rs.Close();
    data1Db = data::Database::Open(file);
    data1Rs = data1Db.OpenTable("sabit");
  });
  // In a Statement of its own, so that a failure of Data1 above does not keep this handle from
  // opening.
  Statement([&] { constantsDb = data::Database::Open(file); });
}

void EditorState::Release() {
  sideTableRs.Close();
  data1Rs.Close();
  Statement([&] { data1Db.Close(); });
  Statement([&] { constantsDb.Close(); });
}

std::string SideTableKey(const std::string& examNo) { return std::string(text::Trim(examNo)); }

}  // namespace constants
