/*
 * Fixed tables pair recordset members of AppState with a database and a table name, and
 * OpenRecordsets works through whichever list it is handed. Other code, such as
 * LoadThresholdRates, reads the same members, so a reopening changes what it sees.
 */
#include "app/working_recordsets.h"

namespace app {
namespace {

using W = WorkingRecordsets;

// The position matters: start-up requires the first thirteen and tolerates a failure in the last
// three, so an entry put in between would change which tables are required.
constexpr std::array<RecordsetSlot, 16> kWorkingOrder = {{
    {&W::sabitRs, false, "sabit"},
    {&W::sabit3Rs, false, "sabit3"},
    {&W::dbsSabitRs, true, "sabit"},
    {&W::cevapRs, false, "Cevap"},
    {&W::dbsCevapRs, true, "Cevap"},
    {&W::gecicicevapRs, false, "gecicicevap"},
    {&W::dbsGecicicevapRs, true, "gecicicevap"},
    {&W::frekansRs, false, "Frekans"},
    {&W::frekans1Rs, false, "Frekans1"},
    {&W::dbsFrekansRs, true, "Frekans"},
    {&W::dbsFrekans1Rs, true, "Frekans1"},
    {&W::ossgenelRs, false, "ossgenel"},
    {&W::dbsOssgenelRs, true, "ossgenel"},
    {&W::osgeciciRs, false, "OSGECICI"},
    {&W::dbsOsgeciciRs, true, "OSGECICI"},
    {&W::isimlerRs, true, "Isimler"},
}};

constexpr std::array<RecordsetSlot, 13> kReopenedOrder = {{
    {&W::cevapRs, false, "Cevap"},
    {&W::dbsCevapRs, true, "Cevap"},
    {&W::sabitRs, false, "sabit"},
    {&W::sabit3Rs, false, "sabit3"},
    {&W::dbsSabitRs, true, "sabit"},
    {&W::frekansRs, false, "frekans"},
    {&W::frekans1Rs, false, "frekans1"},
    {&W::dbsFrekansRs, true, "frekans"},
    {&W::dbsFrekans1Rs, true, "frekans1"},
    {&W::gecicicevapRs, false, "gecicicevap"},
    {&W::dbsGecicicevapRs, true, "gecicicevap"},
    {&W::osgeciciRs, false, "OSGECICI"},
    {&W::dbsOsgeciciRs, true, "OSGECICI"},
}};

}  // namespace

const std::array<RecordsetSlot, 16>& WorkingRecordsetOrder() { return kWorkingOrder; }
const std::array<RecordsetSlot, 13>& ReopenedRecordsetOrder() { return kReopenedOrder; }

bool OpenRecordsets(AppState& state, std::span<const RecordsetSlot> slots) {
  bool allOpened = true;
  for (const RecordsetSlot& slot : slots) {
    data::Recordset& member = state.recordsets.*slot.member;
    // Closed before the attempt, so that a failed opening cannot leave the old table in the
    // member.
    member.Close();
    data::Database& db = slot.inDbsDb ? state.dbsDb : state.sinavDb;
    // Each failure is skipped on purpose: the caller decides what a missing table means.
    try {
      // A closed database counts as a failure of this slot alone; slots in the other file can
      // still open.
      if (!db.IsOpen()) throw data::DbError("Veritabanı açık değil.");
      member = db.OpenTable(slot.table);
    } catch (const data::DbError&) {
      allOpened = false;
    }
  }
  return allOpened;
}

void CloseWorkingRecordsets(AppState& state) {
  // The reopened thirteen are all among these sixteen, so this list covers them too.
  for (const RecordsetSlot& slot : kWorkingOrder) (state.recordsets.*slot.member).Close();
  state.resultsRs.Close();
}

}  // namespace app
