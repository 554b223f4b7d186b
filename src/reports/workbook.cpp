#include "reports/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>

#include "reports/column_letters.h"
#include "text/system_reason.h"

namespace reports {

namespace {

constexpr int kLastSheetRow = 1048576;

void CheckPlace(int row, int column) {
  if (row < 1 || row > kLastSheetRow || column < 1 || column > kLastSheetColumn)
    throw std::out_of_range("Hücre sayfanın dışında: satır " + std::to_string(row) + ", sütun " +
                            std::to_string(column));
}

// 0x00BBGGRR to the 0xRRGGBB of the file.
lxw_color_t FileColour(std::uint32_t windowsRgb) {
  const std::uint32_t red = windowsRgb & 0xFF, green = (windowsRgb >> 8) & 0xFF, blue = (windowsRgb >> 16) & 0xFF;
  return (red << 16) | (green << 8) | blue;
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

void Sheet::SetText(int row, int column, std::string_view text, const CellStyle& style) {
  if (text.empty()) return;
  texts_.emplace_back(text);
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

void Sheet::SetBlank(int row, int column, const CellStyle& style) {
  Put(row, column, Kind::Blank, styles_->IdOf(style), 0, 0);
}

void Sheet::SetColumnWidth(int column, double width) {
  CheckPlace(1, column);
  widths_[column] = width;
}

void Sheet::SetColumnWidths(int firstColumn, int lastColumn, double width) {
  for (int c = firstColumn; c <= lastColumn; ++c) SetColumnWidth(c, width);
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
  return cell && cell->kind == Kind::Formula ? texts_[cell->textIndex] : std::string();
}

// ---- Workbook

Workbook::Workbook(const std::vector<std::string>& sheetNames) : styles_(std::make_unique<StyleTable>()) {
  for (const std::string& name : sheetNames) sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*styles_, name)));
}

void Workbook::Save(const std::filesystem::path& path) const {
  errno = 0;
  lxw_workbook* file = workbook_new(path.c_str());
  if (!file) {
    const int reason = errno;
    throw WorkbookError(std::string(kWorkbookNotWrittenMessage) + path.string() + "\r" +
                        (reason ? text::SystemReason(reason) : std::string("bellek yetersiz")));
  }
  std::vector<lxw_format*> formats(styles_->styles.size(), nullptr);
  for (size_t id = 1; id < styles_->styles.size(); ++id) {
    const CellStyle& style = styles_->styles[id];
    lxw_format* format = workbook_add_format(file);
    if (!style.numberFormat.empty()) format_set_num_format(format, style.numberFormat.c_str());
    if (style.fill) {
      format_set_pattern(format, LXW_PATTERN_SOLID);
      format_set_bg_color(format, FileColour(*style.fill));
    }
    if (style.fontSize > 0) format_set_font_size(format, style.fontSize);
    formats[id] = format;
  }
  try {
    for (const auto& sheetPointer : sheets_) {
      const Sheet& sheet = *sheetPointer;
      lxw_worksheet* out = workbook_add_worksheet(file, sheet.name_.c_str());
      if (!out) throw WorkbookError(std::string(kWorkbookNotWrittenMessage) + path.string() +
                                    "\rgeçersiz sayfa adı: " + sheet.name_);
      // One entry per run of neighbouring columns of the same width.
      for (auto it = sheet.widths_.begin(); it != sheet.widths_.end();) {
        auto end = std::next(it);
        int last = it->first;
        while (end != sheet.widths_.end() && end->first == last + 1 && end->second == it->second) {
          last = end->first;
          ++end;
        }
        worksheet_set_column(out, static_cast<lxw_col_t>(it->first - 1), static_cast<lxw_col_t>(last - 1),
                             it->second, nullptr);
        it = end;
      }
      for (size_t r = 0; r < sheet.rows_.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        for (const Sheet::Cell& cell : sheet.rows_[r]) {
          const auto col = static_cast<lxw_col_t>(cell.column - 1);
          lxw_format* format = formats[cell.style];
          switch (cell.kind) {
            case Sheet::Kind::Blank:
              worksheet_write_blank(out, row, col, format);
              break;
            case Sheet::Kind::Number:
              worksheet_write_number(out, row, col, cell.number, format);
              break;
            case Sheet::Kind::Text:
              worksheet_write_string(out, row, col, sheet.texts_[cell.textIndex].c_str(), format);
              break;
            case Sheet::Kind::Formula: {
              const CellValue value = sheet.ValueOf(cell, static_cast<int>(r + 1));
              const char* formula = sheet.texts_[cell.textIndex].c_str();
              if (value.kind == CellValue::Kind::Text)
                worksheet_write_formula_str(out, row, col, formula, format, value.text.c_str());
              else
                worksheet_write_formula_num(out, row, col, formula, format, value.number);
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
        worksheet_insert_image_buffer_opt(out, static_cast<lxw_row_t>(picture.row - 1),
                                          static_cast<lxw_col_t>(picture.column - 1), picture.png.data(),
                                          picture.png.size(), &options);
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
    throw WorkbookError(std::string(kWorkbookNotWrittenMessage) + path.string() + "\r" +
                        (reason ? text::SystemReason(reason) : std::string(lxw_strerror(result))));
  }
}

}  // namespace reports
