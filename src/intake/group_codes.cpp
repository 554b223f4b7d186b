/*
 * Moves one group between its table row and a pair of strings, and reports a failed save as an
 * outcome with a message instead of an exception.
 */
#include "intake/group_codes.h"

#include "data/db_error.h"
#include "intake/sheet_record.h"

namespace intake {

GroupBoxes ReadGroupBoxes(data::Recordset& groups) {
  return {groups.Field("E_GrAd").AsText(), groups.Field("E_Grno").AsText()};
}

GroupSaveResult SaveGroup(data::Recordset& groups, const GroupBoxes& boxes, bool newGroup) {
  // Only a zero-length text counts as missing; a single blank passes.
  if (boxes.name.empty() || boxes.number.empty()) return {GroupSaveOutcome::MissingInfo, kMissingInfoMessage};
  // A negative position means no current row, which matters only when rewriting.
  if (!newGroup && groups.AbsolutePosition() < 0) return {GroupSaveOutcome::NoCurrentRow, kNoSheetsMessage};
  try {
    if (newGroup) groups.AddNew();
    else groups.Edit();
    groups.SetField("E_GrAd", data::Value(boxes.name));
    groups.SetField("E_Grno", data::Value(boxes.number));
    groups.Update();
    // Makes the written row current, so a later rewrite applies to it.
    groups.SetBookmark(groups.LastModified());
  } catch (const data::DbError& error) {
    // The refused row is let go; a failing Update may already have ended the edit.
    try {
      groups.CancelUpdate();
    } catch (const data::DbError&) {
    }
    return {GroupSaveOutcome::Refused, error.what()};
  }
  return {};
}

}  // namespace intake
