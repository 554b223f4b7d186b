// The sheets of the workbook in memory: cells, styles, column entries and formula values.
#include "reports/workbook.h"

#include <algorithm>

#include "reports/column_letters.h"
#include "text/utf8.h"

namespace reports {

namespace {

// Both limits are inclusive and count from 1, so row 0 throws and row 1048576 passes. Callers rely
// on this throw to stop a bad place before it becomes an index.
void CheckPlace(int row, int column) {
  if (row < 1 || row > kLastSheetRow || column < 1 || column > kLastSheetColumn)
    throw std::out_of_range("Hücre sayfanın dışında: satır " + std::to_string(row) + ", sütun " +
                            std::to_string(column));
}

// The corners are checked one by one and may come in either order. With both inside the sheet,
// every cell between them is inside too.
void CheckRange(const CellRange& range) {
  CheckPlace(range.firstRow, range.firstColumn);
  CheckPlace(range.lastRow, range.lastColumn);
}


// Releases the evaluation mark of a formula cell however its evaluation ends.
class EvaluationMark {
 public:
  // Marks form a stack: the destructor pops the last one, so these objects must end in the reverse
  // order of their making, as nested evaluations do. An exception also pops the mark, otherwise a
  // later read of the same cell would look like a self-reference.
  EvaluationMark(std::vector<std::pair<int, int>>& marks, int row, int column) : marks_(marks) {
    marks_.emplace_back(row, column);
  }
  ~EvaluationMark() { marks_.pop_back(); }

 private:
  std::vector<std::pair<int, int>>& marks_;
};

// Style returns a reference, so a missing cell needs an object that outlives the call.
const CellStyle kDefaultStyle{};

}  // namespace

std::string CellText(std::string_view text) {
  // The size is in bytes while the limit is in characters. A character takes at least one byte, so
  // 32767 bytes or fewer can never be too many characters. A text of 20000 two-byte letters has
  // 40000 bytes and takes the slower path, though it is within the limit.
  if (text.size() <= kMaxCellTextLength && text::IsValidUtf8(text)) return std::string(text);
  return text::ToValidUtf8(text, kMaxCellTextLength);
}

void CheckCellPlace(int row, int column) { CheckPlace(row, column); }

std::uint16_t StyleTable::IdOf(const CellStyle& style) {
  // The default style sits at styles[0] but not in ids. Without this early return the lookup would
  // miss it and add a second copy under another id.
  if (style.IsDefault()) return 0;
  const auto found = ids.find(style);
  if (found != ids.end()) return found->second;
  // The id is the index the style is about to get in styles, so the first non-default style
  // becomes 1. Styles are only appended here, which keeps the ids already held by cells valid.
  const auto id = static_cast<std::uint16_t>(styles.size());
  styles.push_back(style);
  ids.emplace(style, id);
  return id;
}

// ---- Sheet

Sheet::Cell Sheet::NewCell(Kind kind, std::uint16_t style) {
  static_assert(sizeof(Cell) == 16, "a cell of a number or a text in 16 bytes");
  // Value-initialisation clears flags, column and the union. Put sets the column later, and the
  // caller fills the union member that matches the kind.
  Cell cell{};
  cell.kind = kind;
  cell.style = style;
  cell.kept = Kept::Nothing;
  return cell;
}

// Cell writes end here, after the callers have set kind, style and content. The new cell replaces
// the old one whole, its flags included, and a row stays sorted by column with at most one cell
// per column, which the binary searches depend on.
void Sheet::Put(int row, int column, Cell cell) {
  CheckPlace(row, column);
  cell.column = static_cast<std::uint16_t>(column);
  if (anyColumnAligned_) cell.style = WithColumnFormat(column, cell.style);
  if (static_cast<size_t>(row) > rows_.size()) rows_.resize(static_cast<size_t>(row));
  auto& cells = rows_[static_cast<size_t>(row - 1)];
  // A kept value may have read this place as empty. The test stays necessary when a cell already
  // stands here, because RestyleRange can have put an unread blank cell at a place read earlier as
  // empty.
  const bool readEmpty = emptyRead_ && row >= emptyRead_->firstRow && row <= emptyRead_->lastRow &&
                         column >= emptyRead_->firstColumn && column <= emptyRead_->lastColumn;
  // Appending at the right end needs no search. No cell is replaced in this case, so only an
  // earlier empty read can make kept values outdated.
  if (cells.empty() || cells.back().column < column) {
    if (readEmpty) NewGeneration();
    cells.push_back(cell);
    return;
  }
  auto at = std::lower_bound(cells.begin(), cells.end(), column,
                             [](const Cell& c, int col) { return c.column < col; });
  const bool replaces = at != cells.end() && at->column == column;
  if (readEmpty || (replaces && (at->flags & kRead))) NewGeneration();
  if (replaces) *at = cell;
  else cells.insert(at, cell);
}

// Raising the number outdates the kept values of the whole sheet at once, since ValueOf compares
// it with keptIn. The kRead flags on cells stay set; at worst they cause one more generation than
// needed, not a stale value.
void Sheet::NewGeneration() {
  ++generation_;
  emptyRead_.reset();  // values kept from now on mark their reads afresh
}

std::uint16_t Sheet::WithColumnFormat(int column, std::uint16_t style) {
  const auto entry = columns_.find(column);
  if (entry == columns_.end() || entry->second.alignment == HorizontalAlignment::General) return style;
  if (styles_->styles[style].alignment != HorizontalAlignment::General) return style;
  // The style id alone is enough as key because Center is the only alignment besides General, so
  // the merged result doesn't depend on the column.
  const auto known = centredStyles_.find(style);
  if (known != centredStyles_.end()) return known->second;
  // A copy is needed: IdOf may append to styles and move its elements, which would leave a
  // reference dangling.
  CellStyle merged = styles_->styles[style];
  merged.alignment = entry->second.alignment;
  const std::uint16_t id = styles_->IdOf(merged);
  centredStyles_.emplace(style, id);
  return id;
}

void Sheet::SetText(int row, int column, std::string_view text, const CellStyle& style) {
  // An empty text leaves an earlier cell at this place as it was, and a given style is dropped
  // too.
  if (text.empty()) return;
  Cell cell = NewCell(Kind::Text, styles_->IdOf(style));
  if (text.size() <= kMaxCellTextLength && text::IsValidUtf8(text)) cell.text = texts_->Intern(text);
  else cell.text = texts_->Intern(CellText(text));
  Put(row, column, cell);
}

void Sheet::SetNumber(int row, int column, double value, const CellStyle& style) {
  Cell cell = NewCell(Kind::Number, styles_->IdOf(style));
  cell.number = value;
  Put(row, column, cell);
}

void Sheet::SetField(int row, int column, const data::Value& value, const CellStyle& style) {
  // An empty text goes to SetText and writes nothing even with a style, unlike Null, which gives a
  // styled blank cell. Null with the default style leaves an earlier cell untouched.
  if (value.IsText()) SetText(row, column, value.AsText(), style);
  else if (value.IsNumber() || value.IsDate()) SetNumber(row, column, value.AsDouble(), style);
  else if (!style.IsDefault()) SetBlank(row, column, style);
}

// Stores the formula without evaluating it; the value is computed when ValueOf first needs it.
// Cells the formula names may therefore be written after it.
void Sheet::PutFormula(int row, int column, Kind kind, std::string_view formula, const CellStyle& style,
                       bool allowsError) {
  const std::string_view text = texts_->Add(NormalizeFormula(formula));
  Cell cell = NewCell(kind, styles_->IdOf(style));
  cell.flags = allowsError ? kAllowsError : 0;
  // This is the index of the state appended below, so nothing may be added to formulas_ in
  // between.
  cell.formula = static_cast<std::uint32_t>(formulas_.size());
  CheckPlace(row, column);  // before the state is kept
  // keptIn starts at 0 while the sheet's generation starts at 1, so the first read finds no kept
  // value and computes one.
  formulas_.push_back({text.data(), static_cast<std::uint32_t>(text.size()), 0, 0});
  Put(row, column, cell);
}

void Sheet::SetFormula(int row, int column, std::string_view formula, const CellStyle& style) {
  PutFormula(row, column, Kind::Formula, formula, style, false);
}

void Sheet::SetFormulaAllowingError(int row, int column, std::string_view formula, const CellStyle& style) {
  PutFormula(row, column, Kind::Formula, formula, style, true);
}

void Sheet::SetArrayFormula(int row, int column, std::string_view formula, const CellStyle& style) {
  PutFormula(row, column, Kind::ArrayFormula, formula, style, false);
}

void Sheet::SetBlank(int row, int column, const CellStyle& style) {
  Put(row, column, NewCell(Kind::Blank, styles_->IdOf(style)));
}

template <typename Change>
void Sheet::RestyleRange(const CellRange& range, Change change) {
  CheckRange(range);
  const int r1 = std::min(range.firstRow, range.lastRow), r2 = std::max(range.firstRow, range.lastRow);
  const int c1 = std::min(range.firstColumn, range.lastColumn), c2 = std::max(range.firstColumn, range.lastColumn);
  std::vector<std::uint16_t> changed;  // by style id: 1 + the id after the change, 0 not yet known
  // Each distinct style is changed and looked up once per call, however many cells share it. The
  // stored number is shifted by one to keep 0 free: if style 3 becomes 7, changed[3] holds 8 and
  // later cells get 7 back.
  const auto changedId = [&](std::uint16_t id) {
    if (id >= changed.size()) changed.resize(static_cast<size_t>(id) + 1, 0);
    if (changed[id] != 0) return static_cast<std::uint16_t>(changed[id] - 1);
    CellStyle style = styles_->styles[id];
    change(style);
    const std::uint16_t to = styles_->IdOf(style);
    changed[id] = static_cast<std::uint16_t>(to + 1);
    return to;
  };
  const auto byColumn = [](const Cell& c, int col) { return c.column < col; };
  if (static_cast<size_t>(r2) > rows_.size()) rows_.resize(static_cast<size_t>(r2));
  for (int r = r1; r <= r2; ++r) {
    auto& cells = rows_[static_cast<size_t>(r - 1)];
    const auto from = std::lower_bound(cells.begin(), cells.end(), c1, byColumn);
    const auto to = std::lower_bound(from, cells.end(), c2 + 1, byColumn);
    for (auto cell = from; cell != to; ++cell) cell->style = changedId(cell->style);
    // For columns 2 to 4 with cells at 2 and 4, the count is 2 against a width of 3, so the row is
    // rebuilt with a blank at 3. Rebuilding once avoids shifting the row's tail for every missing
    // cell.
    if (to - from == c2 - c1 + 1) continue;  // every cell of the rectangle's row is there
    // The missing ones become blank cells, merged in column order.
    std::vector<Cell> merged;
    merged.reserve(cells.size() + static_cast<size_t>(c2 - c1 + 1));
    merged.insert(merged.end(), cells.begin(), from);
    auto at = from;
    for (int c = c1; c <= c2; ++c) {
      if (at != to && at->column == c) {
        merged.push_back(*at++);
        continue;
      }
      std::uint16_t style = changedId(0);
      // A blank made here bypasses Put, so the column's alignment has to be merged in at this
      // point.
      if (anyColumnAligned_) style = WithColumnFormat(c, style);
      Cell blank = NewCell(Kind::Blank, style);
      blank.column = static_cast<std::uint16_t>(c);
      merged.push_back(blank);
    }
    merged.insert(merged.end(), to, cells.end());
    cells.swap(merged);
  }
}

void Sheet::SetFontSize(const CellRange& range, double size) {
  RestyleRange(range, [size](CellStyle& style) { style.fontSize = size; });
}

void Sheet::AddBorders(const CellRange& range, std::uint8_t sides) {
  // Sides are added to those already there: a cell with left (1) given top (4) ends with 5. No
  // side is removed this way.
  RestyleRange(range, [sides](CellStyle& style) { style.borders |= sides; });
}

void Sheet::SetColumnWidth(int column, double width) {
  CheckPlace(1, column);
  columns_[column].width = width;
}

void Sheet::SetColumnWidths(int firstColumn, int lastColumn, double width) {
  for (int c = firstColumn; c <= lastColumn; ++c) SetColumnWidth(c, width);
}

void Sheet::SetColumnsHidden(int firstColumn, int lastColumn, bool hidden) {
  for (int c = firstColumn; c <= lastColumn; ++c) {
    CheckPlace(1, c);
    columns_[c].hidden = hidden;
  }
}

void Sheet::SetColumnsAlignment(int firstColumn, int lastColumn, HorizontalAlignment alignment) {
  if (lastColumn < firstColumn) return;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    CheckPlace(1, c);
    columns_[c].alignment = alignment;
  }
  if (alignment == HorizontalAlignment::General) return;
  anyColumnAligned_ = true;
  // Cached results belong to the previous alignment call and are worked out again for this one.
  centredStyles_.clear();
  for (auto& cells : rows_)
    for (Cell& cell : cells)
      if (cell.column >= firstColumn && cell.column <= lastColumn) cell.style = WithColumnFormat(cell.column, cell.style);
}

void Sheet::AddPageBreakBefore(int row) {
  CheckPlace(row, 1);
  if (row < 2) return;  // nothing stands above the first row
  // Keeps the list sorted and free of duplicates, so asking twice for the same row counts as one
  // break.
  const auto at = std::lower_bound(pageBreaks_.begin(), pageBreaks_.end(), row);
  if (at == pageBreaks_.end() || *at != row) pageBreaks_.insert(at, row);
}

void Sheet::SetMargins(double left, double right, double top, double bottom) {
  margins_ = Margins{left, right, top, bottom};
}

void Sheet::PlacePicture(int row, int column, int xOffset, int yOffset, int width, int height,
                         std::vector<unsigned char> png, int pngWidth, int pngHeight) {
  CheckPlace(row, column);
  // A picture without a positive size is left out, which also keeps the scale divisions below from
  // dividing by zero. A width of 200 for a 400 pixel PNG gives a scale of 0.5.
  if (pngWidth <= 0 || pngHeight <= 0) return;
  pictures_.push_back({row, column, xOffset, yOffset, static_cast<double>(width) / pngWidth,
                       static_cast<double>(height) / pngHeight, std::move(png)});
}

const Sheet::Cell* Sheet::Find(int row, int column) const {
  if (row < 1 || static_cast<size_t>(row) > rows_.size()) return nullptr;
  const auto& cells = rows_[static_cast<size_t>(row - 1)];
  if (cells.empty()) return nullptr;
  // Rows are mostly filled without gaps: the place the column would have then is tried first.
  const size_t guess = static_cast<size_t>(column - cells.front().column);
  if (column >= cells.front().column && guess < cells.size() && cells[guess].column == column) return &cells[guess];
  auto at = std::lower_bound(cells.begin(), cells.end(), column,
                             [](const Cell& c, int col) { return c.column < col; });
  return at != cells.end() && at->column == column ? &*at : nullptr;
}

// Evaluation is recursive: EvaluateFormula reads cells through ValueAt, which comes back here for
// formula cells. If A1 is 2 and A2 is A1*3, reading A2 keeps 6 and marks A1 as read; writing 5 to
// A1 then starts a new generation, and the next read of A2 computes 15.
CellValue Sheet::ValueOf(const Cell& cell, int row) const {
  switch (cell.kind) {
    case Kind::Blank:
      return CellValue::Empty();
    case Kind::Number:
      return CellValue::Of(cell.number);
    case Kind::Text:
      return CellValue::OfText(std::string(texts_->Text(cell.text)));
    case Kind::Formula:
    case Kind::ArrayFormula:
      break;
  }
  const FormulaState& state = formulas_[cell.formula];
  if (state.keptIn == generation_) {
    switch (cell.kept) {
      case Kept::Empty:
        return CellValue::Empty();
      case Kept::Number:
        return CellValue::Of(state.value);
      case Kept::Boolean:
        return CellValue::OfBoolean(state.value != 0);
      case Kept::Error:
        return CellValue::OfError(static_cast<ErrorValue>(state.value));
      case Kept::Nothing:
        break;
    }
  }
  // A cell still being computed further up the call chain means a circular reference, direct or
  // through other formulas. Without this test the recursion would not end.
  for (const auto& mark : evaluating_)
    if (mark.first == row && mark.second == cell.column)
      throw FormulaError("Formül kendi hücresine başvuruyor: " + name_ + "!" + CellName(row, cell.column));
  CellValue value;
  {
    EvaluationMark mark(evaluating_, row, cell.column);
    ++computedFormulas_;
    value = EvaluateFormula(state.Text(), *this);
  }
  switch (value.kind) {
    case CellValue::Kind::Empty:
      cell.kept = Kept::Empty;
      break;
    case CellValue::Kind::Number:
      cell.kept = Kept::Number;
      state.value = value.number;
      break;
    case CellValue::Kind::Boolean:
      cell.kept = Kept::Boolean;
      state.value = value.number;
      break;
    case CellValue::Kind::Error:
      // Only a formula marked for it may hand over an error; elsewhere it is no value we can state.
      if (!(cell.flags & kAllowsError))
        throw FormulaError("Formül hesaplanamadı (" + name_ + "!" + CellName(row, cell.column) + " =" +
                           std::string(state.Text()) + "): " + value.text);
      cell.kept = Kept::Error;
      state.value = static_cast<double>(value.error);
      break;
    case CellValue::Kind::Text:
      return value;  // rare: computed afresh each time
  }
  // Set last, once kind and number are both stored. The paths that throw or return a text skip it,
  // so the next read computes the formula again.
  state.keptIn = generation_;
  return value;
}

// Reading leaves a trace that Put checks later: a flag on an existing cell, or a wider emptyRead_
// rectangle for a missing one. Places outside the sheet read as empty instead of throwing.
CellValue Sheet::ValueAt(int row, int column) const {
  const Cell* cell = Find(row, column);
  if (cell) {
    cell->flags |= kRead;
    return ValueOf(*cell, row);
  }
  if (!emptyRead_) {
    emptyRead_ = CellRange{row, column, row, column};
  } else {
    // The rectangle may cover places nobody read: empty reads at (2,3) and (10,1) give rows 2 to
    // 10 and columns 1 to 3. A write to (5,2) then starts a new generation needlessly, which costs
    // recomputation but keeps values right.
    emptyRead_->firstRow = std::min(emptyRead_->firstRow, row);
    emptyRead_->lastRow = std::max(emptyRead_->lastRow, row);
    emptyRead_->firstColumn = std::min(emptyRead_->firstColumn, column);
    emptyRead_->lastColumn = std::max(emptyRead_->lastColumn, column);
  }
  return CellValue::Empty();
}

// Reads from outside leave the same marks as reads by formulas.
CellValue Sheet::Value(int row, int column) const { return ValueAt(row, column); }

std::string Sheet::Formula(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell && (cell->kind == Kind::Formula || cell->kind == Kind::ArrayFormula)
             ? std::string(formulas_[cell->formula].Text())
             : std::string();
}

// The reference points into the shared style table, so it may dangle once a new style is added;
// copy the style if it must last longer.
const CellStyle& Sheet::Style(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell ? styles_->styles[cell->style] : kDefaultStyle;
}

// No value means no width was set, which includes a column whose entry holds only hiding or
// alignment.
std::optional<double> Sheet::ColumnWidth(int column) const {
  const auto entry = columns_.find(column);
  return entry != columns_.end() ? entry->second.width : std::nullopt;
}

bool Sheet::IsColumnHidden(int column) const {
  const auto entry = columns_.find(column);
  return entry != columns_.end() && entry->second.hidden;
}

}  // namespace reports
