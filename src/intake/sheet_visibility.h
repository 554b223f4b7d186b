#pragma once
// Which buttons of a sheet editor are shown after each kind of action, and the editor's state of
// a new sheet and of a running name search. Each editor has its own table of rows; an entry
// without a value leaves its buttons as they are.
#include <optional>
#include <string>

namespace intake {

struct SheetButtons {
  bool deleteShown = false;
  bool saveShown = false;
  bool nameSearchShown = true;
  bool numberSearchShown = true;
  bool newSheetShown = true;
  bool movesShown = true;  // first, previous, next, last
  friend bool operator==(const SheetButtons&, const SheetButtons&) = default;
};

struct VisibilityRow {
  std::optional<bool> deleteShown, saveShown, nameSearchShown, numberSearchShown, newSheetShown, movesShown;
};

struct VisibilityTable {
  VisibilityRow afterClear;     // ClearSheetFields
  VisibilityRow afterShow;      // ShowSheetRecord
  VisibilityRow afterMove;      // a move with sheets in the table
  VisibilityRow afterNewSheet;  // "Yeni Kayıt"
  VisibilityRow afterSave;      // a successful "Kaydet"
};

// The faculty editor: the number search is always shown, a move leaves the moves as they are.
inline const VisibilityTable kFacultyVisibility{
    {false, false, true, true, true, true},
    {true, true, true, true, true, true},
    {true, true, false, std::nullopt, false, std::nullopt},
    {false, true, false, std::nullopt, false, false},
    {false, false, true, true, true, true},
};

// The vocational editor: a move hides both searches and shows the moves.
inline const VisibilityTable kVocationalVisibility{
    {false, false, true, true, true, true},
    {true, true, true, true, true, true},
    {true, true, false, false, false, true},
    {false, true, false, false, false, false},
    {false, false, true, true, true, true},
};

class SheetEditorState {
 public:
  explicit SheetEditorState(const VisibilityTable& table) : table_(&table) { Apply(table.afterClear); }

  int newSheetMode = 0;  // 1: "Kaydet" adds a row
  bool nameSearchActive = false;
  std::string nameSearchText;

  const SheetButtons& Buttons() const { return buttons_; }

  // ClearSheetFields: the name search ends.
  void Cleared() {
    nameSearchActive = false;
    nameSearchText.clear();
    Apply(table_->afterClear);
  }
  void Shown() { Apply(table_->afterShow); }
  void Moved() { Apply(table_->afterMove); }
  // "Yeni Kayıt", after the boxes were cleared.
  void NewSheetStarted() {
    newSheetMode = 1;
    Apply(table_->afterNewSheet);
  }
  void Saved() {
    newSheetMode = 0;
    Apply(table_->afterSave);
  }

 private:
  void Apply(const VisibilityRow& row) {
    auto set = [](bool& target, const std::optional<bool>& value) {
      if (value) target = *value;
    };
    set(buttons_.deleteShown, row.deleteShown);
    set(buttons_.saveShown, row.saveShown);
    set(buttons_.nameSearchShown, row.nameSearchShown);
    set(buttons_.numberSearchShown, row.numberSearchShown);
    set(buttons_.newSheetShown, row.newSheetShown);
    set(buttons_.movesShown, row.movesShown);
  }

  const VisibilityTable* table_;
  SheetButtons buttons_;
};

}  // namespace intake
