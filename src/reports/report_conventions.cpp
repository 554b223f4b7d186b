/*
 * Gives the report builders the steps their sheets have in common; no state is kept between calls.
 * The logo is optional: a missing file or one that ReadPictureAsPng cannot decode leaves the sheet
 * untouched. Both header overloads end in the one that takes lines, and ShownStudentNumber applies
 * MaskStudentNumber only when asked.
 */
#include "reports/report_conventions.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "reports/picture.h"
#include "text/characters.h"

namespace reports {

Workbook OpenReportWorkbook(const std::vector<std::string>& sheetNames) { return Workbook(sheetNames); }

void PlaceReportLogo(Sheet& sheet, const std::filesystem::path& programFolder) {
  const std::filesystem::path logo = programFolder / kLogoFileName;
  std::error_code error;
  // With the error code passed in, a failed lookup counts as no logo instead of throwing.
  if (!std::filesystem::is_regular_file(logo, error)) return;
  const auto picture = ReadPictureAsPng(logo);
  if (!picture) return;
  // 13 pt is 17 px and 75 pt is 100 px at 96 dpi.
  sheet.PlacePicture(1, 1, 17, 17, 100, 100, picture->png, picture->width, picture->height);
}

void WriteReportHeader(Sheet& sheet, int labelColumn, int valueColumn, const app::ExamContext& context,
                       const std::string& today, const ReportHeaderLabels& labels) {
  WriteReportHeader(sheet, labelColumn, valueColumn,
                    {{{labels.report, context.examDescription}, {labels.date, today}, {labels.examDate, context.examDate}}});
}

void WriteReportHeader(Sheet& sheet, int labelColumn, int valueColumn, const std::array<ReportHeaderLine, 3>& lines) {
  int row = 3;
  for (const ReportHeaderLine& line : lines) {
    sheet.SetText(row, labelColumn, line.label);
    sheet.SetText(row, valueColumn, line.value);
    ++row;
  }
}

std::string MaskStudentNumber(std::string_view number) {
  const auto characters = text::SplitCharacters(number);
  const size_t n = characters.size();
  // n is unsigned, so n - 2 below would wrap round for a shorter number.
  if (n < 2) return std::string(number);
  std::string masked;
  for (size_t i = 0; i < 3 && i < n; ++i) masked += characters[i];
  masked += "***";
  masked += characters[n - 2];
  masked += characters[n - 1];
  return masked;
}

data::Value ShownStudentNumber(const data::Value& number, bool mask) {
  // Null goes back before AsText is called; any other value comes out as text, masked or not.
  if (number.IsNull()) return number;
  return data::Value(mask ? MaskStudentNumber(number.AsText()) : number.AsText());
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[40];
  // tm_mon counts from 0 and tm_year from 1900: 2 and 124 give 03 and 2024.
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  return buffer;
}

}  // namespace reports
