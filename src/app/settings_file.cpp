#include "app/settings_file.h"

#include <optional>
#include <vector>

#include "app/app_error.h"
#include "text/cp1254.h"
#include "text/lines.h"
#include "text/numbers.h"
#include "text/regular_file.h"
#include "text/turkish.h"

namespace app {
namespace {

constexpr int kDefaultStudentNoLength = 10;

// The settings by line position (1-based). Lines 2-7, 9 and 10 carry a key before "=".
struct FlagLine {
  int line;
  std::int16_t Settings::*flag;
  const char* key;  // nullptr: the whole line is the value
};

constexpr std::array<FlagLine, 10> kFlagLines = {{
    {2, &Settings::logoOn, "Logo="},
    {3, &Settings::namesFromRoster, "Isim="},
    {4, &Settings::scoreOutOf100, "Yuz="},
    {5, &Settings::negativeNetsInTotals, "Net="},
    {6, &Settings::fractionalThresholds, "Bucuk="},
    {7, &Settings::negativeNetAllowed, "Eksi="},
    {9, &Settings::analysisPerBooklet, "Analiz="},
    {10, &Settings::practicalAffectsThreshold, "Pratik="},
    {11, &Settings::maskStudentNumbers, nullptr},
    {12, &Settings::useTcNumber, nullptr},
}};
constexpr int kLengthLine = 8;

using Lines = std::vector<std::string>;

const std::string* LineAt(const Lines& lines, int line) {
  return line <= static_cast<int>(lines.size()) ? &lines[line - 1] : nullptr;
}

// A keyed line's value is the text behind its first "=", or the whole line without one.
double LineValue(const std::string& line, bool keyed) {
  std::string_view value = line;
  if (keyed) {
    std::size_t equals = value.find('=');
    if (equals != std::string_view::npos) value.remove_prefix(equals + 1);
  }
  return text::ReadLeadingNumber(value);
}

// The nearest whole number, a half to the even neighbour; nullopt far outside any use.
std::optional<long long> Rounded(double value) {
  if (!(value > -1e15 && value < 1e15)) return std::nullopt;
  return text::RoundHalfEven(value);
}

std::int16_t LengthOrDefault(std::optional<long long> length) {
  if (!length || *length < 3 || *length > 14) return kDefaultStudentNoLength;
  return static_cast<std::int16_t>(*length);
}

std::int16_t LengthFromLine(const Lines& lines) {
  const std::string* line = LineAt(lines, kLengthLine);
  if (!line) return kDefaultStudentNoLength;
  return LengthOrDefault(Rounded(text::ReadLeadingNumber(*line)));
}

// The length box's text: blanks trimmed, a number as a whole, else the default.
std::int16_t LengthFromBox(std::string_view boxText) {
  std::optional<double> value = text::ParseDecimal(text::Trim(boxText));
  if (!value) return kDefaultStudentNoLength;
  return LengthOrDefault(Rounded(*value));
}

// The settings file is a few hundred bytes; anything far larger, or not a plain file, is refused
// unread (a FIFO would hang the start, a link to a device fill the memory).
Lines ReadSettingsLines(const std::filesystem::path& file) {
  Lines lines = text::SplitLines(text::ReadRegularFile(file, text::kSettingsFileCap));
  for (auto& line : lines) line = text::DecodeCp1254(line);
  return lines;
}

std::optional<Lines> TryReadLines(const std::filesystem::path& file, std::string* failure = nullptr) {
  try {
    return ReadSettingsLines(file);
  } catch (const std::exception& e) {
    if (failure) *failure = e.what();
    return std::nullopt;
  }
}

void FillFromLines(const Lines& lines, Settings& settings) {
  const std::string* first = LineAt(lines, 1);
  settings.institutionName = first ? *first : std::string();
  for (const FlagLine& entry : kFlagLines) {
    const std::string* line = LineAt(lines, entry.line);
    settings.*entry.flag = (line && LineValue(*line, entry.key != nullptr) != 0) ? -1 : 0;
  }
  settings.studentNoLength = LengthFromLine(lines);
}

// A number as the settings file holds it: a blank for the sign, the digits, a blank.
std::string SettingsNumber(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  return (n < 0 ? "-" : " ") + digits + " ";
}

}  // namespace

void WriteDefaultSettingsFile(const std::filesystem::path& folder) {
  try {
    text::WriteCp1254Lines(folder / kSettingsFileName,
                           {"Pelvor", "Logo=0", "Isim=0", "Yuz=0", "Net=0", "Bucuk=0"});
  } catch (const std::exception& e) {
    throw AppError(e.what());  // "sinav.ini dosyası yazılamadı: <reason>"
  }
}

std::string LoadSettings(const std::filesystem::path& folder, Settings& settings) {
  const std::filesystem::path file = folder / kSettingsFileName;
  std::string failure;
  std::optional<Lines> lines = TryReadLines(file, &failure);
  std::error_code ec;
  std::string notice;
  // Only a missing file gets the default one: a file that is there but cannot be read (no
  // permission, not a plain file) is never replaced, or its settings would be lost.
  if (!lines && !std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    try {
      WriteDefaultSettingsFile(folder);
    } catch (const AppError&) {
      // Nothing is reported: the program runs with every setting off.
    }
    lines = TryReadLines(file);
  } else if (!lines) {
    notice = failure + kSettingsUnreadableNotice;
  }
  FillFromLines(lines ? *lines : Lines(), settings);
  return notice;
}

SettingsFormState ReadSettingsFormState(const std::filesystem::path& folder) {
  // A missing file is not created here: every line then counts as missing.
  Lines lines = TryReadLines(folder / kSettingsFileName).value_or(Lines());
  SettingsFormState form;
  const std::string* first = LineAt(lines, 1);
  form.institutionText = first ? *first : std::string();
  for (std::size_t box = 0; box < kFlagLines.size(); ++box) {
    const FlagLine& entry = kFlagLines[box];
    const std::string* line = LineAt(lines, entry.line);
    std::optional<long long> state = line ? Rounded(LineValue(*line, entry.key != nullptr)) : 0;
    // A value a check box cannot take leaves it clear.
    form.checks[box] = (state && *state >= 0 && *state <= 2) ? static_cast<int>(*state) : 0;
  }
  form.lengthText = std::to_string(LengthFromLine(lines));
  return form;
}

void ApplySettingsFormState(const SettingsFormState& form, Settings& settings) {
  settings.studentNoLength = LengthFromBox(form.lengthText);
  for (std::size_t box = 0; box < kFlagLines.size(); ++box)
    settings.*kFlagLines[box].flag = form.checks[box] != 0 ? -1 : 0;
}

std::array<std::string, 12> SettingsFileLines(const SettingsFormState& form) {
  std::array<std::string, 12> lines;
  lines[0] = std::string(text::Trim(form.institutionText));
  for (std::size_t box = 0; box < kFlagLines.size(); ++box) {
    const FlagLine& entry = kFlagLines[box];
    lines[entry.line - 1] = std::string(entry.key ? entry.key : "") + SettingsNumber(form.checks[box]);
  }
  lines[kLengthLine - 1] = SettingsNumber(LengthFromBox(form.lengthText));
  return lines;
}

void SaveSettings(const std::filesystem::path& folder, const SettingsFormState& form, Settings& settings) {
  std::array<std::string, 12> lines = SettingsFileLines(form);
  try {
    text::WriteCp1254Lines(folder / kSettingsFileName, Lines(lines.begin(), lines.end()));
  } catch (const std::exception& e) {
    throw AppError(std::string("Genel sabitler kaydedilemedi: ") + e.what());
  }
  ApplySettingsFormState(form, settings);
}

}  // namespace app
