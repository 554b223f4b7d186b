#include "reports/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>

#include "reports/column_letters.h"
#include "text/system_reason.h"
#include "text/utf8.h"

namespace reports {

namespace {

constexpr int kLastSheetRow = 1048576;

void CheckPlace(int row, int column) {
  if (row < 1 || row > kLastSheetRow || column < 1 || column > kLastSheetColumn)
    throw std::out_of_range("Hücre sayfanın dışında: satır " + std::to_string(row) + ", sütun " +
                            std::to_string(column));
}

void CheckRange(const CellRange& range) {
  CheckPlace(range.firstRow, range.firstColumn);
  CheckPlace(range.lastRow, range.lastColumn);
}

// 0x00BBGGRR to the 0xRRGGBB of the file.
lxw_color_t FileColour(std::uint32_t windowsRgb) {
  const std::uint32_t red = windowsRgb & 0xFF, green = (windowsRgb >> 8) & 0xFF, blue = (windowsRgb >> 16) & 0xFF;
  return (red << 16) | (green << 8) | blue;
}

// Text as the file can hold it: valid UTF-8 of at most the longest cell text.
std::string CellText(std::string_view text) {
  if (text.size() <= kMaxCellTextLength && text::IsValidUtf8(text)) return std::string(text);
  return text::ToValidUtf8(text, kMaxCellTextLength);
}

// Releases the evaluation mark of a formula cell however its evaluation ends.
class EvaluationMark {
 public:
  EvaluationMark(std::vector<std::pair<int, int>>& marks, int row, int column) : marks_(marks) {
    marks_.emplace_back(row, column);
  }
  ~EvaluationMark() { marks_.pop_back(); }

 private:
  std::vector<std::pair<int, int>>& marks_;
};

const CellStyle kDefaultStyle{};

}  // namespace

std::uint16_t StyleTable::IdOf(const CellStyle& style) {
  if (style.IsDefault()) return 0;
  const auto found = ids.find(style);
  if (found != ids.end()) return found->second;
  const auto id = static_cast<std::uint16_t>(styles.size());
  styles.push_back(style);
  ids.emplace(style, id);
  return id;
}

// ---- Sheet

void Sheet::Put(int row, int column, Kind kind, std::uint16_t style, std::uint32_t textIndex, double number) {
  CheckPlace(row, column);
  if (anyColumnAligned_) style = WithColumnFormat(column, style);
  if (static_cast<size_t>(row) > rows_.size()) rows_.resize(static_cast<size_t>(row));
  auto& cells = rows_[static_cast<size_t>(row - 1)];
  const Cell cell{static_cast<std::uint16_t>(column), kind, style, textIndex, number};
  if (cells.empty() || cells.back().column < column) {
    cells.push_back(cell);
    return;
  }
  auto at = std::lower_bound(cells.begin(), cells.end(), column,
                             [](const Cell& c, int col) { return c.column < col; });
  if (at != cells.end() && at->column == column) *at = cell;
  else cells.insert(at, cell);
}

std::uint16_t Sheet::WithColumnFormat(int column, std::uint16_t style) {
  const auto entry = columns_.find(column);
  if (entry == columns_.end() || entry->second.alignment == HorizontalAlignment::General) return style;
  if (styles_->styles[style].alignment != HorizontalAlignment::General) return style;
  const auto known = centredStyles_.find(style);
  if (known != centredStyles_.end()) return known->second;
  CellStyle merged = styles_->styles[style];
  merged.alignment = entry->second.alignment;
  const std::uint16_t id = styles_->IdOf(merged);
  centredStyles_.emplace(style, id);
  return id;
}

void Sheet::SetText(int row, int column, std::string_view text, const CellStyle& style) {
  if (text.empty()) return;
  texts_.push_back(CellText(text));
  Put(row, column, Kind::Text, styles_->IdOf(style), static_cast<std::uint32_t>(texts_.size() - 1), 0);
}

void Sheet::SetNumber(int row, int column, double value, const CellStyle& style) {
  Put(row, column, Kind::Number, styles_->IdOf(style), 0, value);
}

void Sheet::SetField(int row, int column, const data::Value& value, const CellStyle& style) {
  if (value.IsText()) SetText(row, column, value.AsText(), style);
  else if (value.IsNumber() || value.IsDate()) SetNumber(row, column, value.AsDouble(), style);
  else if (!style.IsDefault()) SetBlank(row, column, style);
}

void Sheet::SetFormula(int row, int column, std::string_view formula, const CellStyle& style) {
  texts_.push_back(NormalizeFormula(formula));
  Put(row, column, Kind::Formula, styles_->IdOf(style), static_cast<std::uint32_t>(texts_.size() - 1), 0);
}

void Sheet::SetArrayFormula(int row, int column, std::string_view formula, const CellStyle& style) {
  texts_.push_back(NormalizeFormula(formula));
  Put(row, column, Kind::ArrayFormula, styles_->IdOf(style), static_cast<std::uint32_t>(texts_.size() - 1), 0);
}

void Sheet::SetBlank(int row, int column, const CellStyle& style) {
  Put(row, column, Kind::Blank, styles_->IdOf(style), 0, 0);
}

template <typename Change>
void Sheet::RestyleRange(const CellRange& range, Change change) {
  CheckRange(range);
  const int r1 = std::min(range.firstRow, range.lastRow), r2 = std::max(range.firstRow, range.lastRow);
  const int c1 = std::min(range.firstColumn, range.lastColumn), c2 = std::max(range.firstColumn, range.lastColumn);
  std::map<std::uint16_t, std::uint16_t> changed;  // style id -> id after the change
  const auto changedId = [&](std::uint16_t id) {
    const auto known = changed.find(id);
    if (known != changed.end()) return known->second;
    CellStyle style = styles_->styles[id];
    change(style);
    const std::uint16_t to = styles_->IdOf(style);
    changed.emplace(id, to);
    return to;
  };
  if (static_cast<size_t>(r2) > rows_.size()) rows_.resize(static_cast<size_t>(r2));
  for (int r = r1; r <= r2; ++r) {
    auto& cells = rows_[static_cast<size_t>(r - 1)];
    // The row's cells of the rectangle and blank cells between them, merged in column order.
    std::vector<Cell> merged;
    merged.reserve(cells.size() + static_cast<size_t>(c2 - c1 + 1));
    auto at = std::lower_bound(cells.begin(), cells.end(), c1, [](const Cell& c, int col) { return c.column < col; });
    merged.insert(merged.end(), cells.begin(), at);
    for (int c = c1; c <= c2; ++c) {
      if (at != cells.end() && at->column == c) {
        Cell cell = *at++;
        cell.style = changedId(cell.style);
        merged.push_back(cell);
      } else {
        std::uint16_t style = changedId(0);
        if (anyColumnAligned_) style = WithColumnFormat(c, style);
        merged.push_back(Cell{static_cast<std::uint16_t>(c), Kind::Blank, style, 0, 0});
      }
    }
    merged.insert(merged.end(), at, cells.end());
    cells.swap(merged);
  }
}

void Sheet::SetFontSize(const CellRange& range, double size) {
  RestyleRange(range, [size](CellStyle& style) { style.fontSize = size; });
}

void Sheet::AddBorders(const CellRange& range, std::uint8_t sides) {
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
  centredStyles_.clear();
  for (auto& cells : rows_)
    for (Cell& cell : cells)
      if (cell.column >= firstColumn && cell.column <= lastColumn) cell.style = WithColumnFormat(cell.column, cell.style);
}

void Sheet::AddPageBreakBefore(int row) {
  CheckPlace(row, 1);
  if (row < 2) return;  // nothing stands above the first row
  const auto at = std::lower_bound(pageBreaks_.begin(), pageBreaks_.end(), row);
  if (at == pageBreaks_.end() || *at != row) pageBreaks_.insert(at, row);
}

void Sheet::SetMargins(double left, double right, double top, double bottom) {
  margins_ = Margins{left, right, top, bottom};
}

void Sheet::PlacePicture(int row, int column, int xOffset, int yOffset, int width, int height,
                         std::vector<unsigned char> png, int pngWidth, int pngHeight) {
  CheckPlace(row, column);
  if (pngWidth <= 0 || pngHeight <= 0) return;
  pictures_.push_back({row, column, xOffset, yOffset, static_cast<double>(width) / pngWidth,
                       static_cast<double>(height) / pngHeight, std::move(png)});
}

const Sheet::Cell* Sheet::Find(int row, int column) const {
  if (row < 1 || static_cast<size_t>(row) > rows_.size()) return nullptr;
  const auto& cells = rows_[static_cast<size_t>(row - 1)];
  auto at = std::lower_bound(cells.begin(), cells.end(), column,
                             [](const Cell& c, int col) { return c.column < col; });
  return at != cells.end() && at->column == column ? &*at : nullptr;
}

CellValue Sheet::ValueOf(const Cell& cell, int row) const {
  switch (cell.kind) {
    case Kind::Blank:
      return CellValue::Empty();
    case Kind::Number:
      return CellValue::Of(cell.number);
    case Kind::Text:
      return CellValue::OfText(texts_[cell.textIndex]);
    case Kind::Formula:
    case Kind::ArrayFormula:
      break;
  }
  for (const auto& mark : evaluating_)
    if (mark.first == row && mark.second == cell.column)
      throw FormulaError("Formül kendi hücresine başvuruyor: " + name_ + "!" + CellName(row, cell.column));
  EvaluationMark mark(evaluating_, row, cell.column);
  return EvaluateFormula(texts_[cell.textIndex], *this);
}

CellValue Sheet::ValueAt(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell ? ValueOf(*cell, row) : CellValue::Empty();
}

CellValue Sheet::Value(int row, int column) const { return ValueAt(row, column); }

std::string Sheet::Formula(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell && (cell->kind == Kind::Formula || cell->kind == Kind::ArrayFormula) ? texts_[cell->textIndex]
                                                                                   : std::string();
}

const CellStyle& Sheet::Style(int row, int column) const {
  const Cell* cell = Find(row, column);
  return cell ? styles_->styles[cell->style] : kDefaultStyle;
}

std::optional<double> Sheet::ColumnWidth(int column) const {
  const auto entry = columns_.find(column);
  return entry != columns_.end() ? entry->second.width : std::nullopt;
}

bool Sheet::IsColumnHidden(int column) const {
  const auto entry = columns_.find(column);
  return entry != columns_.end() && entry->second.hidden;
}

// ---- Workbook

namespace {

[[noreturn]] void WriteFailed(const std::filesystem::path& path, const std::string& reason) {
  throw WorkbookError(std::string(kWorkbookNotWrittenMessage) + path.string() + "\r" + reason);
}

void Check(lxw_error result, const std::filesystem::path& path) {
  if (result != LXW_NO_ERROR) WriteFailed(path, lxw_strerror(result));
}

lxw_format* MakeFormat(lxw_workbook* file, const CellStyle& style) {
  lxw_format* format = workbook_add_format(file);
  if (!format) return nullptr;
  if (!style.numberFormat.empty()) format_set_num_format(format, style.numberFormat.c_str());
  if (style.fill) {
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, FileColour(*style.fill));
  }
  if (style.fontSize > 0) format_set_font_size(format, style.fontSize);
  if (style.borders & kBorderLeft) format_set_left(format, LXW_BORDER_THIN);
  if (style.borders & kBorderRight) format_set_right(format, LXW_BORDER_THIN);
  if (style.borders & kBorderTop) format_set_top(format, LXW_BORDER_THIN);
  if (style.borders & kBorderBottom) format_set_bottom(format, LXW_BORDER_THIN);
  if (style.alignment == HorizontalAlignment::Center) format_set_align(format, LXW_ALIGN_CENTER);
  return format;
}

}  // namespace

Workbook::Workbook(const std::vector<std::string>& sheetNames) : styles_(std::make_unique<StyleTable>()) {
  for (const std::string& name : sheetNames) sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*styles_, name)));
}

void Workbook::Save(const std::filesystem::path& path) const {
  errno = 0;
  lxw_workbook* file = workbook_new(path.c_str());
  if (!file) {
    const int reason = errno;
    WriteFailed(path, reason ? text::SystemReason(reason) : std::string("bellek yetersiz"));
  }
  try {
    std::vector<lxw_format*> formats(styles_->styles.size(), nullptr);
    for (size_t id = 1; id < styles_->styles.size(); ++id) {
      formats[id] = MakeFormat(file, styles_->styles[id]);
      if (!formats[id]) WriteFailed(path, "bellek yetersiz");
    }
    // Column formats: the default style with the column's alignment.
    std::map<HorizontalAlignment, lxw_format*> columnFormats;
    for (const auto& sheetPointer : sheets_) {
      const Sheet& sheet = *sheetPointer;
      lxw_worksheet* out = workbook_add_worksheet(file, sheet.name_.c_str());
      if (!out) WriteFailed(path, "geçersiz sayfa adı: " + sheet.name_);
      // One entry per run of neighbouring columns alike in width, hiding and alignment.
      for (auto it = sheet.columns_.begin(); it != sheet.columns_.end();) {
        auto end = std::next(it);
        int last = it->first;
        while (end != sheet.columns_.end() && end->first == last + 1 && end->second == it->second) {
          last = end->first;
          ++end;
        }
        const Sheet::ColumnEntry& entry = it->second;
        lxw_format* format = nullptr;
        if (entry.alignment != HorizontalAlignment::General) {
          lxw_format*& made = columnFormats[entry.alignment];
          if (!made) {
            CellStyle style;
            style.alignment = entry.alignment;
            made = MakeFormat(file, style);
          }
          format = made;
        }
        lxw_row_col_options options{};
        options.hidden = entry.hidden ? 1 : 0;
        Check(worksheet_set_column_opt(out, static_cast<lxw_col_t>(it->first - 1), static_cast<lxw_col_t>(last - 1),
                                       entry.width.value_or(LXW_DEF_COL_WIDTH), format, &options),
              path);
        it = end;
      }
      if (sheet.margins_)
        worksheet_set_margins(out, sheet.margins_->left, sheet.margins_->right, sheet.margins_->top,
                              sheet.margins_->bottom);
      if (!sheet.pageBreaks_.empty()) {
        // The rows as the file counts them (from 0), the first ones up to the limit, ended by 0.
        std::vector<lxw_row_t> breaks;
        for (int row : sheet.pageBreaks_) {
          if (static_cast<int>(breaks.size()) == kMaxPageBreaks) break;
          breaks.push_back(static_cast<lxw_row_t>(row - 1));
        }
        breaks.push_back(0);
        Check(worksheet_set_h_pagebreaks(out, breaks.data()), path);
      }
      for (size_t r = 0; r < sheet.rows_.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        for (const Sheet::Cell& cell : sheet.rows_[r]) {
          const auto col = static_cast<lxw_col_t>(cell.column - 1);
          lxw_format* format = formats[cell.style];
          switch (cell.kind) {
            case Sheet::Kind::Blank:
              Check(worksheet_write_blank(out, row, col, format), path);
              break;
            case Sheet::Kind::Number:
              Check(worksheet_write_number(out, row, col, cell.number, format), path);
              break;
            case Sheet::Kind::Text:
              Check(worksheet_write_string(out, row, col, sheet.texts_[cell.textIndex].c_str(), format), path);
              break;
            case Sheet::Kind::Formula:
            case Sheet::Kind::ArrayFormula: {
              const CellValue value = sheet.ValueOf(cell, static_cast<int>(r + 1));
              const std::string& formula = sheet.texts_[cell.textIndex];
              if (cell.kind == Sheet::Kind::ArrayFormula) {
                if (value.kind == CellValue::Kind::Text)
                  throw FormulaError("Dizi formülünün değeri metin olamaz: " + formula);
                Check(worksheet_write_array_formula_num(out, row, col, row, col, ("{=" + formula + "}").c_str(),
                                                        format, value.number),
                      path);
              } else if (value.kind == CellValue::Kind::Text) {
                Check(worksheet_write_formula_str(out, row, col, formula.c_str(), format, CellText(value.text).c_str()),
                      path);
              } else {
                Check(worksheet_write_formula_num(out, row, col, formula.c_str(), format, value.number), path);
              }
              break;
            }
          }
        }
      }
      for (const Sheet::Picture& picture : sheet.pictures_) {
        lxw_image_options options{};
        options.x_offset = picture.xOffset;
        options.y_offset = picture.yOffset;
        options.x_scale = picture.xScale;
        options.y_scale = picture.yScale;
        Check(worksheet_insert_image_buffer_opt(out, static_cast<lxw_row_t>(picture.row - 1),
                                                static_cast<lxw_col_t>(picture.column - 1), picture.png.data(),
                                                picture.png.size(), &options),
              path);
      }
    }
  } catch (...) {
    // Nothing is written under the name when the content cannot be stated.
    lxw_workbook_free(file);
    throw;
  }
  errno = 0;
  const lxw_error result = workbook_close(file);
  if (result != LXW_NO_ERROR) {
    const int reason = errno;
    WriteFailed(path, reason ? text::SystemReason(reason) : std::string(lxw_strerror(result)));
  }
}

}  // namespace reports
