// The workbook's sheet order, its chart sheets and Save: every sheet made in the file in the
// workbook's order, in one place, each worksheet's rows written in order.
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>

#include "reports/column_letters.h"
#include "reports/workbook.h"
#include "text/system_reason.h"

namespace reports {

namespace {

// Puts the path and the reason into one message, parted by a carriage return. The methods below
// report each failure of the writer through it.
[[noreturn]] void WriteFailed(const std::filesystem::path& path, const std::string& reason) {
  throw WorkbookError(std::string(kWorkbookNotWrittenMessage) + path.string() + "\r" + reason);
}

// The writer's error in Turkish, with the system's reason where it has one.
std::string ReasonOf(lxw_error result, int systemError) {
  // Holds the colon as well, so the cases below append it untested: with error number 0 it is
  // empty and the message ends after the writer's own words.
  const std::string system = systemError ? ": " + text::SystemReason(systemError) : std::string();
  switch (result) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return text::kOutOfMemoryReason;
    case LXW_ERROR_CREATING_XLSX_FILE:
      // Here the system's reason replaces the writer's wording instead of following it.
      return systemError ? text::SystemReason(systemError) : std::string("dosya oluşturulamadı");
    case LXW_ERROR_CREATING_TMPFILE:
      return "geçici dosya oluşturulamadı" + system;
    case LXW_ERROR_READING_TMPFILE:
      return "geçici dosya okunamadı" + system;
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return "dosyaya yazılamadı" + system;
    default:
      // Nothing the reports do leads here; the number tells the writer's error apart.
      return "dosya yazıcısının " + std::to_string(static_cast<int>(result)) + " numaralı hatası";
  }
}

// Passes 0 as the system error, because errno is not captured around these calls and an older
// value could name an unrelated cause.
void Check(lxw_error result, const std::filesystem::path& path) {
  if (result != LXW_NO_ERROR) WriteFailed(path, ReasonOf(result, 0));
}

// 0x00BBGGRR to the 0xRRGGBB of the file.
lxw_color_t FileColour(std::uint32_t windowsRgb) {
  // The lowest byte is red: 0x00FF8000 splits into red 0x00, green 0x80 and blue 0xFF, and comes
  // back as 0x0080FF.
  const std::uint32_t red = windowsRgb & 0xFF, green = (windowsRgb >> 8) & 0xFF, blue = (windowsRgb >> 16) & 0xFF;
  return (red << 16) | (green << 8) | blue;
}

// Sets just the properties the style holds, leaving the library's defaults for the rest. The
// workbook owns the format and frees it with itself, so callers keep plain pointers.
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

// A sheet name as a reference holds it: quoted unless letters, digits and "_" only.
std::string SheetInReference(const std::string& name) {
  // The test goes byte by byte, so a name with a Turkish letter fails it and is quoted, as is an
  // empty name.
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (plain) return name;
  std::string quoted = "'";
  // An apostrophe inside quotes is doubled, or it would end the name early: Ali's becomes
  // 'Ali''s'.
  for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// Row and column count from 1, as in the sheets; the library's calls below count from 0 instead.
std::string AbsoluteCell(int row, int column) { return "$" + ColumnLetters(column) + "$" + std::to_string(row); }

}  // namespace

// ---- Chart sheets

void ChartSheet::SetTitle(std::string_view title) { title_ = CellText(title); }

// Makes one series per row of the range, whichever corners it is given by: rows 5 to 3 over
// columns 2 to 8 give three series, for rows 3, 4 and 5. Earlier series are dropped together with
// their label settings, so labels are asked for after the source.
void ChartSheet::SetSourceByRows(const Sheet& sheet, const CellRange& range) {
  const int r1 = std::min(range.firstRow, range.lastRow), r2 = std::max(range.firstRow, range.lastRow);
  const int c1 = std::min(range.firstColumn, range.lastColumn), c2 = std::max(range.firstColumn, range.lastColumn);
  // Both corners are checked before the old series are cleared, so a throw here leaves the chart
  // as it was.
  CheckCellPlace(r1, c1);
  CheckCellPlace(r2, c2);
  series_.clear();
  for (int r = r1; r <= r2; ++r) series_.push_back({sheet.Name(), CellRange{r, c1, r, c2}, false});
}

// Series count from 1 in the order of their rows; a number outside the present series is ignored.
void ChartSheet::ShowValueLabels(int series) {
  if (series >= 1 && series <= static_cast<int>(series_.size())) series_[static_cast<size_t>(series - 1)].valueLabels = true;
}

// ---- Workbook

Workbook::Workbook(const std::vector<std::string>& sheetNames)
    : styles_(std::make_unique<StyleTable>()), texts_(std::make_unique<TextPool>()) {
  // All sheets share one style table and one text pool, which is why Save can make one set of
  // formats for the whole file.
  for (const std::string& name : sheetNames) {
    // The index is taken before the sheet is added, so it is the place the sheet is about to get
    // in sheets_.
    order_.push_back({false, sheets_.size()});
    sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*styles_, *texts_, name)));
  }
}

std::vector<std::string> Workbook::SheetNames() const {
  std::vector<std::string> names;
  for (const Place& place : order_) names.push_back(place.chart ? charts_[place.index]->Name() : sheets_[place.index]->Name());
  return names;
}

ChartSheet& Workbook::AddChartSheet(int position) {
  const std::vector<std::string> taken = SheetNames();
  std::string name;
  // Starts after the number of chart sheets and goes up past names in use: with no chart sheet yet
  // but a worksheet called Grafik1, the new one is Grafik2.
  for (int n = static_cast<int>(charts_.size()) + 1;; ++n) {
    name = "Grafik" + std::to_string(n);
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) break;
  }
  // A negative position means the front and one past the end means the end. A chart put at 0
  // becomes the sheet Save makes active.
  const size_t at = std::min(static_cast<size_t>(std::max(position, 0)), order_.size());
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at), Place{true, charts_.size()});
  charts_.push_back(std::unique_ptr<ChartSheet>(new ChartSheet(name)));
  // The vector holds pointers, so this reference stays good when later chart sheets make the
  // vector grow.
  return *charts_.back();
}

// Writes the parts of one workbook into the file being made.
class WorkbookFile {
 public:
  WorkbookFile(lxw_workbook* file, const std::filesystem::path& path, const StyleTable& styles)
      : file_(file), path_(path) {
    // Slot 0 stays null, which the library takes as its default format; the loop therefore starts
    // at 1. Cells use their style number as the index.
    formats_.assign(styles.styles.size(), nullptr);
    for (size_t id = 1; id < styles.styles.size(); ++id) {
      formats_[id] = MakeFormat(file, styles.styles[id]);
      if (!formats_[id]) WriteFailed(path, "bellek yetersiz");
    }
  }

  void Worksheet(const Sheet& sheet, bool active) {
    // Cleared first, so that a value found after a failure comes from this call and not from an
    // earlier one.
    errno = 0;
    lxw_worksheet* out = workbook_add_worksheet(file_, sheet.name_.c_str());
    if (!out) {
      // Written row by row, a worksheet starts with its temporary file.
      const int reason = errno;
      // The name is tested only after the failure, to tell a refused name from a lack of memory or
      // a temporary file that could not be made. errno was copied before, since this call may
      // change it.
      if (workbook_validate_sheet_name(file_, sheet.name_.c_str()) != LXW_NO_ERROR)
        WriteFailed(path_, "geçersiz sayfa adı: " + sheet.name_);
      WriteFailed(path_, ReasonOf(reason == ENOMEM || reason == 0 ? LXW_ERROR_MEMORY_MALLOC_FAILED
                                                                  : LXW_ERROR_CREATING_TMPFILE,
                                  reason));
    }
    if (active) worksheet_activate(out);
    Columns(sheet, out);
    if (sheet.margins_)
      worksheet_set_margins(out, sheet.margins_->left, sheet.margins_->right, sheet.margins_->top, sheet.margins_->bottom);
    if (!sheet.pageBreaks_.empty()) {
      // The rows as the file counts them (from 0), the first ones up to the limit, ended by 0.
      std::vector<lxw_row_t> breaks;
      // A break given as row 21 is passed as 20, which the library places between rows 20 and 21.
      for (int row : sheet.pageBreaks_) {
        if (static_cast<int>(breaks.size()) == kMaxPageBreaks) break;
        breaks.push_back(static_cast<lxw_row_t>(row - 1));
      }
      breaks.push_back(0);
      Check(worksheet_set_h_pagebreaks(out, breaks.data()));
    }
    // Rows go out in rising order because in constant memory mode the library flushes a row once a
    // later one begins, and cells for a flushed row are lost.
    for (size_t r = 0; r < sheet.rows_.size(); ++r)
      for (const Sheet::Cell& cell : sheet.rows_[r]) WriteCell(sheet, out, static_cast<int>(r + 1), cell);
    for (const Sheet::Picture& picture : sheet.pictures_) {
      // Fields not set below stay zero, which leaves them at the library's defaults.
      lxw_image_options options{};
      options.x_offset = picture.xOffset;
      options.y_offset = picture.yOffset;
      options.x_scale = picture.xScale;
      options.y_scale = picture.yScale;
      Check(worksheet_insert_image_buffer_opt(out, static_cast<lxw_row_t>(picture.row - 1),
                                              static_cast<lxw_col_t>(picture.column - 1), picture.png.data(),
                                              picture.png.size(), &options));
    }
  }

  void Chartsheet(const ChartSheet& chartSheet, bool active) {
    lxw_chartsheet* out = workbook_add_chartsheet(file_, chartSheet.name_.c_str());
    if (!out) WriteFailed(path_, "geçersiz sayfa adı: " + chartSheet.name_);
    // A chart sheet whose source was not set ends the whole save here, with its name in the
    // reason.
    if (chartSheet.series_.empty()) WriteFailed(path_, "grafiğin verisi yok: " + chartSheet.name_);
    lxw_chart* chart = workbook_add_chart(file_, LXW_CHART_COLUMN);
    if (!chart) WriteFailed(path_, "bellek yetersiz");
    if (!chartSheet.title_.empty()) chart_title_set_name(chart, chartSheet.title_.c_str());
    for (const ChartSheet::Series& series : chartSheet.series_) {
      // Row 3, columns 2 to 5 of a sheet named Ocak Raporu give ='Ocak Raporu'!$B$3:$E$3. A series
      // lies in a single row, so comparing columns is enough to see a lone cell, which gets no
      // second corner.
      std::string values = "=" + SheetInReference(series.sheet) + "!" +
                           AbsoluteCell(series.cells.firstRow, series.cells.firstColumn);
      if (series.cells.lastColumn != series.cells.firstColumn)
        values += ":" + AbsoluteCell(series.cells.lastRow, series.cells.lastColumn);
      // Without a category range the points are numbered 1, 2, 3 along the axis.
      lxw_chart_series* made = chart_add_series(chart, nullptr, values.c_str());
      if (!made) WriteFailed(path_, "bellek yetersiz");
      if (series.valueLabels) chart_series_set_labels(made);
    }
    if (!chartSheet.legend_) chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    Check(chartsheet_set_chart(out, chart));
    if (active) chartsheet_activate(out);
  }

 private:
  // This member hides the free function of the same name, so the call has to be qualified.
  void Check(lxw_error result) const { reports::Check(result, path_); }

  // One entry per run of neighbouring columns alike in width, hiding and alignment.
  void Columns(const Sheet& sheet, lxw_worksheet* out) {
    // Relies on columns_ being walked in rising column order. Columns 2, 3 and 4 alike and then 6
    // give two calls, for 1 to 3 and for 5 alone, counted from 0.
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
        // The default style with the column's alignment.
        lxw_format*& made = columnFormats_[entry.alignment];
        // The reference is to the map's own slot, so a format made here is found again by later
        // columns and later sheets.
        if (!made) {
          CellStyle style;
          style.alignment = entry.alignment;
          made = MakeFormat(file_, style);
        }
        format = made;
      }
      lxw_row_col_options options{};
      options.hidden = entry.hidden ? 1 : 0;
      // A column without a width of its own gets the default one, so its hiding or alignment can
      // still be written.
      Check(worksheet_set_column_opt(out, static_cast<lxw_col_t>(it->first - 1), static_cast<lxw_col_t>(last - 1),
                                     entry.width.value_or(LXW_DEF_COL_WIDTH), format, &options));
      it = end;
    }
  }

  void WriteCell(const Sheet& sheet, lxw_worksheet* out, int sheetRow, const Sheet::Cell& cell) {
    const auto row = static_cast<lxw_row_t>(sheetRow - 1);
    const auto col = static_cast<lxw_col_t>(cell.column - 1);
    // Null for style 0, which means the default format.
    lxw_format* format = formats_[cell.style];
    switch (cell.kind) {
      case Sheet::Kind::Blank:
        // The library skips a blank cell that has no format, so only styled blanks reach the file.
        Check(worksheet_write_blank(out, row, col, format));
        return;
      case Sheet::Kind::Number:
        Check(worksheet_write_number(out, row, col, cell.number, format));
        return;
      case Sheet::Kind::Text:
        // No length is passed: the library reads up to a NUL, so each text in the pool must end
        // with one.
        Check(worksheet_write_string(out, row, col, sheet.texts_->Text(cell.text).data(), format));
        return;
      case Sheet::Kind::Formula:
      case Sheet::Kind::ArrayFormula:
        break;
    }
    // The value is stored beside the formula as its result, which a reader can show without
    // recalculating.
    const CellValue value = sheet.ValueOf(cell, sheetRow);
    const char* formula = sheet.formulas_[cell.formula].text;
    if (cell.kind == Sheet::Kind::ArrayFormula) {
      // The call below takes a number as the result, so a text cannot be stored. This leaves as a
      // FormulaError, which Save passes on after freeing the workbook.
      if (value.kind == CellValue::Kind::Text)
        throw FormulaError("Dizi formülünün değeri metin olamaz: " + std::string(formula));
      // Both corners are the same cell: the array formula covers one cell.
      Check(worksheet_write_array_formula_num(out, row, col, row, col, ("{=" + std::string(formula) + "}").c_str(),
                                              format, value.number));
    } else if (value.kind == CellValue::Kind::Text || value.kind == CellValue::Kind::Error) {
      // An error value stands in as its text: the writer stores no error result.
      Check(worksheet_write_formula_str(out, row, col, formula, format, CellText(value.text).c_str()));
    } else {
      Check(worksheet_write_formula_num(out, row, col, formula, format, value.number));
    }
  }

  lxw_workbook* file_;
  // A reference, so the path must outlive this object; Save's parameter does.
  const std::filesystem::path& path_;
  // Indexed by style number and owned by the workbook.
  std::vector<lxw_format*> formats_;
  std::map<HorizontalAlignment, lxw_format*> columnFormats_;
};

void Workbook::Save(const std::filesystem::path& path, Writing writing) const {
  // The temporary files go beside the file: where there is room for it, there is for them.
  std::string folder = path.parent_path().string();
  // A bare name such as rapor.xlsx has no parent path; its folder is the current one.
  if (folder.empty()) folder = ".";
  lxw_workbook_options options{};
  options.constant_memory = writing == Writing::RowByRow ? LXW_TRUE : LXW_FALSE;
  // Points into folder, which is therefore not const and lives until Save returns.
  options.tmpdir = folder.data();
  errno = 0;
  lxw_workbook* file = workbook_new_opt(path.c_str(), &options);
  if (!file) {
    const int reason = errno;
    WriteFailed(path, reason ? text::SystemReason(reason) : std::string(text::kOutOfMemoryReason));
  }
  try {
    WorkbookFile out(file, path, *styles_);
    // Sheets are ordered as made in the file; the first is the active one.
    for (size_t k = 0; k < order_.size(); ++k) {
      const Place& place = order_[k];
      if (place.chart) out.Chartsheet(*charts_[place.index], k == 0);
      else out.Worksheet(*sheets_[place.index], k == 0);
    }
  } catch (...) {
    // Nothing is written under the name when the content cannot be stated.
    lxw_workbook_free(file);
    // Rethrown unchanged, so the caller still sees whether it was a WorkbookError or a
    // FormulaError.
    throw;
  }
  errno = 0;
  // Closing assembles the file and frees the workbook even when it fails. It stays outside the try
  // block, where the handler would free it a second time.
  const lxw_error result = workbook_close(file);
  if (result != LXW_NO_ERROR) WriteFailed(path, ReasonOf(result, errno));
}

}  // namespace reports
