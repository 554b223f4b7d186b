#pragma once
// What every report sheet shares: the workbook with its sheets, the logo, the header block,
// masked student numbers and the day's date.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "data/value.h"
#include "reports/workbook.h"

namespace reports {

inline constexpr const char* kLogoFileName = "logo.bmp";
// The work named when a report stops on a failure ("Rapor yapılamadı; kayıtlı bilgiler
// değiştirilmedi. Sebep: …"): a report writes no database.
inline constexpr const char* kReportWork = "Rapor";

// A new workbook with the report's sheets in order, the first active.
Workbook OpenReportWorkbook(const std::vector<std::string>& sheetNames);

// logo.bmp of the program folder, when it is a regular file holding a picture: embedded at A1,
// 17 px from the top left, 100 x 100 px. Anything else leaves the sheet without a picture.
void PlaceReportLogo(Sheet& sheet, const std::filesystem::path& programFolder);

struct ReportHeaderLabels {
  std::string report = "Rapor Adı";
  std::string date = "İlan Tarihi";
  std::string examDate = "Sınav Tarihi";
};

// Rows 3 to 5: the labels in the label column; examDescription, today and examDate in the value
// column, as text.
void WriteReportHeader(Sheet& sheet, int labelColumn, int valueColumn, const app::ExamContext& context,
                       const std::string& today, const ReportHeaderLabels& labels = {});

// Rows 3 to 5 with values of the report's own: label and value, as text.
struct ReportHeaderLine {
  std::string label, value;
};
void WriteReportHeader(Sheet& sheet, int labelColumn, int valueColumn, const std::array<ReportHeaderLine, 3>& lines);

// ABCDEFGHIJ -> ABC***IJ, ABCD -> ABC***CD, AB -> AB***AB, counted in characters; fewer than two
// characters unchanged. Callers mask only while maskStudentNumbers is on.
std::string MaskStudentNumber(std::string_view number);

// A student number field as shown: its text, masked when `mask`; Null stays Null.
data::Value ShownStudentNumber(const data::Value& number, bool mask);

// The day's date of the machine as "dd.MM.yyyy".
std::string TodayText();

}  // namespace reports
