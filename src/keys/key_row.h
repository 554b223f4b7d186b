#pragma once
// The exam's row of the mode's key table Cevap (sinav.mdb for the faculty mode, dbs.mdb for the
// vocational mode), reached through the main window's working recordsets cevapRs / dbsCevapRs.
// The row is found by bound equality on s_no with the mode's current exam number (the faculty
// number padded to 4, the vocational number as chosen).
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"

namespace keys {

// cevapRs or dbsCevapRs.
data::Recordset& KeyRecordset(app::AppState& state, app::Mode mode);

// Positions the mode's key recordset on the exam's row; false when there is none (or the
// recordset is empty). A failure of the table throws data::DbError.
bool FindKeyRow(app::AppState& state, app::Mode mode);

// Finds the exam's row, or adds it with s_no and the five keys empty. Returns whether it added.
bool EnsureKeyRow(app::AppState& state, app::Mode mode);

// The stored key of booklet 1..5 split into the mode's rows of 50; nullopt when the exam has no
// row (the editor then keeps what it shows).
std::optional<std::vector<std::string>> LoadBookletKeyRows(app::AppState& state, app::Mode mode, int booklet);

// Writes the key into the booklet's field of the exam's row (found before). Nothing else.
void WriteBookletField(data::Recordset& keyRow, int booklet, const std::string& key);

// Refreshes what the program holds of a stored key: the faculty answerKeys entry and the
// booklet's field of the first gecicicevap row (skipped when it has none); the vocational
// vocationalAnswerKeys entry.
void RefreshHeldKey(app::AppState& state, app::Mode mode, int booklet, const std::string& key);

// The editors' "Kay&det": the key of the rows into the selected booklet of the exam's row, then
// what is held of it. false: the exam has no row, nothing stored. A failed store throws
// data::DbError and changes nothing held.
bool StoreBookletKey(app::AppState& state, app::Mode mode, int booklet, const std::vector<std::string>& rows);

}  // namespace keys
