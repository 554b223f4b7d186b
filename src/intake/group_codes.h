#pragma once
// The group codes of frmGruplar: rows of Gruplar (sinav.mdb, either mode) with a number of up to
// 3 characters and a name of up to 50, kept through the sheet editors' record logic (moves, the
// number search, the deletion, the visibility table); only showing and saving are its own.
//
// Costs: as the sheet-record logic; a save is one keyed write.
#include <string>

#include "data/recordset.h"
#include "intake/sheet_visibility.h"

namespace intake {

inline constexpr const char* kGroupTable = "Gruplar";
inline constexpr const char* kDeleteGroupQuestion = "Bu kayıt silinecek";

// "Ara" stands in the number-search column; the editor has no name search.
inline const VisibilityTable& kGroupVisibility = kVocationalVisibility;

struct GroupBoxes {
  std::string name;    // txtFields(0) "Grup Adı"
  std::string number;  // txtFields(1) "Grup No"
};

// The current row; a field without a value gives an empty box.
GroupBoxes ReadGroupBoxes(data::Recordset& groups);

enum class GroupSaveOutcome { Stored, MissingInfo, NoCurrentRow, Refused };

struct GroupSaveResult {
  GroupSaveOutcome outcome = GroupSaveOutcome::Stored;
  std::string message;  // "" when stored
};

// "Kaydet": both boxes needed; adds a row at the end in new-group mode, else rewrites the current
// row (none: nothing stored). The stored row becomes current. A row the table refuses stores
// nothing and gives the layer's message.
GroupSaveResult SaveGroup(data::Recordset& groups, const GroupBoxes& boxes, bool newGroup);

}  // namespace intake
