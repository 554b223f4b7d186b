#pragma once
// sinav.ini: twelve settings by line position, Windows-1254, CR LF, written whole through a
// temporary file. The words before "=" are never compared.
#include <array>
#include <filesystem>
#include <string>

#include "app/app_state.h"

namespace app {

inline constexpr const char* kSettingsFileName = "sinav.ini";

// Put after the reading failure in the notice of LoadSettings.
inline constexpr const char* kSettingsUnreadableNotice = ". Program bütün ayarlar kapalı olarak çalışıyor.";

// Fills every member of `settings` from folder/sinav.ini (a regular file of at most
// text::kSettingsFileCap bytes, opened without blocking). When there is no such file, the
// six-line default file is written first and then read; when that fails, or the file is there but
// cannot be read (it is then left as it is), every flag is off, studentNoLength is 10 and
// institutionName is empty. Returns the notice to show once when the file is there but cannot be
// read (the reason followed by kSettingsUnreadableNotice), else "". Never throws.
std::string LoadSettings(const std::filesystem::path& folder, Settings& settings);

// Creates or replaces folder/sinav.ini with "Pelvor", "Logo=0", "Isim=0", "Yuz=0", "Net=0",
// "Bucuk=0". Throws AppError when it cannot be written.
void WriteDefaultSettingsFile(const std::filesystem::path& folder);

// The boxes of the general-settings form GenSabit.
struct SettingsFormState {
  std::string institutionText;  // txtFields(18), "Kurum Adı"
  // Check1..Check10 (index 0..9): 0 clear, 1 ticked, 2 greyed. Check1-6 are lines 2-7, Check7 and
  // Check8 lines 9 and 10 (Check8 hidden), Check9 and Check10 lines 11 and 12.
  std::array<int, 10> checks{};
  std::string lengthText = "10";  // txtFields(0): the student-number length
};

// What the form's load puts in its boxes: read from folder/sinav.ini; a file that cannot be read
// is not created, every line then counts as missing (boxes clear, institution empty, length 10).
SettingsFormState ReadSettingsFormState(const std::filesystem::path& folder);

// The form's re-application to memory (institutionName excepted): studentNoLength from the length
// text (10 unless 3..14), each flag on (-1) when its box is not clear.
void ApplySettingsFormState(const SettingsFormState& form, Settings& settings);

// "&Tamam": writes the twelve lines from the boxes (numbers as " 1 ", line 8 the length rounded,
// 10 unless 3..14) and then applies them as ApplySettingsFormState does. When the file cannot be
// written, throws AppError (Turkish message) and leaves `settings` unchanged.
void SaveSettings(const std::filesystem::path& folder, const SettingsFormState& form, Settings& settings);

// The twelve lines SaveSettings writes, in UTF-8 (exposed for the form's tests).
std::array<std::string, 12> SettingsFileLines(const SettingsFormState& form);

}  // namespace app
