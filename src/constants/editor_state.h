#pragma once
// What the faculty constants editor keeps between its showings, for the whole run: the flag of
// its derived values, its handles on sinav.mdb, the search text and the practical-points file.
// The boxes themselves belong to each showing (EditorBoxes).
#include <filesystem>
#include <string>

#include "data/database.h"
#include "data/recordset.h"

namespace constants {

struct EditorState {
  bool recalcEnabled = false;
  std::filesystem::path databasePath;  // sinav.mdb of the program folder, set by Load
  data::Database data1Db;      // Data1's handle
  data::Recordset data1Rs;     // Data1's recordset over sabit
  data::Database constantsDb;  // the editor's own handle
  data::Recordset sideTableRs; // sabit2, then sabit3
  int rowMissing = 0;
  std::string findCriterion;   // shown text only; the search binds the number
  std::string importFilePath;

  // Form Load: recalcEnabled False, Data1 and constantsDb opened on handles of their own on the
  // folder's sinav.mdb (the current folder stays as it is). A handle that cannot be opened stays
  // closed; nothing is reported.
  void Load(const std::filesystem::path& programFolder);
  // Unload: every handle let go, so that the maintenance finds sinav.mdb free.
  void Release();
};

// The key under which sabit2 and sabit3 hold an exam: the number without its blanks.
std::string SideTableKey(const std::string& examNo);

}  // namespace constants
