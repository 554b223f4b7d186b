// The question analysis workbook ("&Soru Analizi (Genel)"): the stored Frekans in the order of its
// index Kitap on sheet "Sayfa 1", one framed block per booklet letter and course (title, the 18
// headers, a row per question), each block after the first on a new page; the key option's two
// cells grey, a question whose key option drew under 5 % dark red across its row.
#include <array>
#include <optional>

#include "analysis/analysis_reports.h"
#include "reports/report_conventions.h"

namespace analysis {
namespace {

using reports::CellStyle;
using reports::Sheet;

constexpr int kColumns = 18;
constexpr std::array<double, kColumns> kWidths = {4.29, 4.29, 4.43, 5.86, 4.29, 5.86, 4.29, 5.86, 4.29,
                                                  5.86, 4.29, 5.86, 4.29, 5.86, 4.29, 5.86, 4.43, 4.43};
constexpr std::array<const char*, kColumns> kHeaders = {"S.No", "Doğru", "A", "%", "B",    "%", "C",    "%",     "D",
                                                        "%",    "E",     "%", "Boş", "%", "Geç.", "%", "Zor.", "Ayır."};
// The fields of columns 3 to 18 in order: a count and its percentage each, then Zorluk and Ayirici.
constexpr std::array<const char*, 16> kFigureFields = {"a", "yuzdeA", "b", "yuzdeB", "c", "yuzdeC", "d", "yuzdeD",
                                                       "e", "yuzdeE", "Bos", "yuzdeBos", "gecersiz", "yuzdeG",
                                                       "Zorluk", "Ayirici"};
constexpr const char* kPercentFormat = "#0.00";
constexpr std::uint32_t kKeyGrey = reports::WindowsRgb(206, 206, 206);
constexpr std::uint32_t kLowKeyRed = reports::WindowsRgb(192, 0, 0);
constexpr double kLowKeyShare = 5;
// In inches: 18, 8, 27 and 27 points.
constexpr double kLeftMargin = 0.25, kRightMargin = 8.0 / 72, kTopMargin = 0.375, kBottomMargin = 0.375;

// The key character in upper case, "" without one.
std::string ShownKey(const data::Value& key) {
  std::string shown = key.IsNull() ? std::string() : key.AsText();
  for (char& c : shown)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return shown;
}

// Columns 3 to 18 hold a figure each; which of them take the percentage format.
bool IsPercentColumn(int column) { return column % 2 == 0 || column >= 17; }

class BlockWriter {
 public:
  explicit BlockWriter(Sheet& sheet) : sheet_(sheet) {}

  void Row(data::Recordset& frekans, const std::array<int, 4 + kFigureFields.size()>& fields) {
    const std::string booklet = frekans.Field(fields[0]).AsText();
    const std::string course = frekans.Field(fields[1]).AsText();
    if (booklet + course != blockKey_ || !open_) StartBlock(booklet, course);
    const int r = nextRow_++;
    const std::string key = ShownKey(frekans.Field(fields[3]));
    std::array<data::Value, kFigureFields.size()> figures;
    for (size_t f = 0; f < figures.size(); ++f) figures[f] = frekans.Field(fields[4 + f]);
    // The key option "A" to "E": its count and percentage columns.
    const int keyColumn = key.size() == 1 && key[0] >= 'A' && key[0] <= 'E' ? 3 + 2 * (key[0] - 'A') : 0;
    const data::Value* keyShare = keyColumn ? &figures[static_cast<size_t>(keyColumn - 2)] : nullptr;
    const bool low = keyShare && keyShare->IsNumber() && keyShare->AsDouble() < kLowKeyShare;
    const auto style = [&](int column) {
      CellStyle cell = column >= 3 && IsPercentColumn(column) ? reports::NumberFormat(kPercentFormat) : CellStyle{};
      if (low) cell.fill = kLowKeyRed;
      else if (keyColumn && (column == keyColumn || column == keyColumn + 1)) cell.fill = kKeyGrey;
      return cell;
    };
    sheet_.SetField(r, 1, frekans.Field(fields[2]), style(1));
    sheet_.SetText(r, 2, key, style(2));  // no key: an empty cell, framed below
    for (int column = 3; column <= kColumns; ++column)
      sheet_.SetField(r, column, figures[static_cast<size_t>(column - 3)], style(column));
  }

  // The frame of the block: header and question rows, A to R, every side of every cell.
  void CloseBlock() {
    if (!open_) return;
    sheet_.AddBorders({titleRow_ + 1, 1, nextRow_ - 1, kColumns}, reports::kBorderAllSides);
    open_ = false;
  }

 private:
  void StartBlock(const std::string& booklet, const std::string& course) {
    if (open_) {
      CloseBlock();
      sheet_.AddPageBreakBefore(nextRow_);
    }
    open_ = true;
    blockKey_ = booklet + course;
    titleRow_ = nextRow_;
    sheet_.SetText(nextRow_++, 1, "Ders: " + course + " Kitapçık: " + booklet);
    for (int column = 1; column <= kColumns; ++column) sheet_.SetText(nextRow_, column, kHeaders[static_cast<size_t>(column - 1)]);
    ++nextRow_;
  }

  Sheet& sheet_;
  bool open_ = false;
  std::string blockKey_;
  int titleRow_ = 2;
  int nextRow_ = 2;
};

}  // namespace

std::optional<reports::Workbook> BuildItemAnalysisWorkbook(reports::ReportRequest& request) {
  reports::PrologueResult prologue =
      reports::ReportPrologue(request, {1, 3, 4, 6}, reports::SecondTable::PracticalPoints, reports::FirstTable::ItemAnalysis);
  if (prologue.stopped) return std::nullopt;
  reports::Workbook workbook = reports::OpenReportWorkbook({"Sayfa 1"});
  Sheet& sheet = workbook.SheetAt(0);
  sheet.SetMargins(kLeftMargin, kRightMargin, kTopMargin, kBottomMargin);
  sheet.SetText(1, 1, "Tarih: ");
  for (int column = 1; column <= kColumns; ++column) sheet.SetColumnWidth(column, kWidths[static_cast<size_t>(column - 1)]);

  data::Recordset& frekans = prologue.results;
  const long total = frekans.RecordCount();
  if (total < 1) return workbook;
  std::array<int, 4 + kFigureFields.size()> fields{};
  fields[0] = frekans.FieldPosition("Kitap");
  fields[1] = frekans.FieldPosition("SozelSayisal");
  fields[2] = frekans.FieldPosition("SoruNo");
  fields[3] = frekans.FieldPosition("dogru");
  for (size_t f = 0; f < kFigureFields.size(); ++f) fields[4 + f] = frekans.FieldPosition(kFigureFields[f]);
  const app::ProgressCallback& progress = request.progress;
  if (progress) progress(0, static_cast<double>(total));
  BlockWriter blocks(sheet);
  double done = 0;
  for (frekans.MoveFirst(); !frekans.Eof(); frekans.MoveNext()) {
    if (progress) progress(++done, static_cast<double>(total));
    blocks.Row(frekans, fields);
  }
  blocks.CloseBlock();
  return workbook;
}

}  // namespace analysis
