#pragma once
// The sixteen recordsets the main window holds for the run, in their order of opening.
#include <array>
#include <span>

#include "app/app_state.h"

namespace app {

struct RecordsetSlot {
  data::Recordset WorkingRecordsets::*member;
  bool inDbsDb;       // dbs.mdb, else sinav.mdb
  const char* table;
};

// 1 sabitRs ... 16 isimlerRs, as the start-up opens them.
const std::array<RecordsetSlot, 16>& WorkingRecordsetOrder();
// The thirteen the maintenance reopens, in its order (not ossgenel of both files, not Isimler).
const std::array<RecordsetSlot, 13>& ReopenedRecordsetOrder();

// Opens each slot's table into its member, each failure skipped (that member stays closed).
// Returns whether all opened.
bool OpenRecordsets(AppState& state, std::span<const RecordsetSlot> slots);

// Closes the sixteen and resultsRs.
void CloseWorkingRecordsets(AppState& state);

}  // namespace app
