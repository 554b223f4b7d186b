#pragma once
// "Kay&det" of the faculty constants editor: the boxes into the exam's rows of sabit, Sorular,
// sabit2 and sabit3, the practical-points table made when missing, all in one transaction on the
// editor's constantsDb; then the exam context read back from the stored rows.
//
// States: boxes checked (a refused box stores nothing) -> one transaction (any failure rolls it
// back, the context stays as it was) -> committed -> context refreshed. Costs: one seek on sabit,
// 30 seeks on Sorular, one each on sabit2 and sabit3, then two seeks for the refresh.
#include <optional>
#include <string>

#include "app/app_state.h"
#include "constants/editor_boxes.h"
#include "constants/editor_state.h"

namespace constants {

inline constexpr const char* kNothingSavedLine = "Hiçbir bilgi kaydedilmedi.";

// nullopt when everything was stored and the context refreshed; otherwise the Turkish message
// (a refused box, or what could not be stored), nothing stored and the context unchanged.
std::optional<std::string> SaveConstants(EditorBoxes& boxes, EditorState& editor, app::AppState& state);

// The exam's constants in the context from its stored rows, through `db`: the sabit row as the
// exam choice reads it, the threshold flags from sabit2 (0 each without a row).
void RefreshExamContext(data::Database& db, app::AppState& state);

}  // namespace constants
