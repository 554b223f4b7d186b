/*
 * Checks how sinav.ini is read, shown in the settings form and written back. LoadSettings turns
 * the lines into Settings, where a flag is 0 for off and -1 for on, and ReadSettingsFormState
 * turns them into box states 0, 1 and 2. ApplySettingsFormState carries a form into Settings, and
 * SaveSettings also writes the file. Many tests preset a field to a value other than the expected
 * one, so that a field left untouched would be noticed.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include "app/app_error.h"
#include "support/temp_folder.h"
#include "text/lines.h"

namespace app {
namespace {

// Raw bytes, so that line ends and Windows-1254 codes are compared exactly as stored.
std::string FileBytes(const std::filesystem::path& p) { return text::ReadFileBytes(p); }

// GoogleTest builds a new fixture for every test, so each starts in a folder of its own without a
// sinav.ini until WriteFile or the tested code creates one.
class SettingsFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path File() const { return folder.path() / "sinav.ini"; }
  void WriteFile(std::string_view bytes) const { text::WriteFileAtomically(File(), bytes); }
};

TEST_F(SettingsFileTest, MissingFileWritesTheSixDefaultLinesAndReadsThem) {
  Settings s;
  s.logoOn = -1;
  LoadSettings(folder.path(), s);
  EXPECT_EQ(FileBytes(File()), "Pelvor\r\nLogo=0\r\nIsim=0\r\nYuz=0\r\nNet=0\r\nBucuk=0\r\n");
  EXPECT_EQ(s.institutionName, "Pelvor");
  EXPECT_EQ(s.logoOn, 0);
  EXPECT_EQ(s.useTcNumber, 0);
  // The default file stops after six lines, so the length comes from the built-in default and not
  // from the file.
  EXPECT_EQ(s.studentNoLength, 10);
}

TEST_F(SettingsFileTest, UnwritableFileLeavesEverySettingOff) {
  std::filesystem::create_directory(File());  // can be neither read nor replaced
  Settings s;
  s.institutionName = "Eski";
  s.maskStudentNumbers = -1;
  s.studentNoLength = 12;
  LoadSettings(folder.path(), s);
  // Differs from a missing file: when the defaults can be neither read nor written, the name stays
  // empty instead of taking the default one.
  EXPECT_EQ(s.institutionName, "");
  EXPECT_EQ(s.maskStudentNumbers, 0);
  EXPECT_EQ(s.studentNoLength, 10);
  EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverReplaced) {
  // sinav.ini leads to a folder: it cannot be read, and whatever it is stays as it was.
  std::filesystem::create_directory(folder.path() / "ayarlar");
  std::filesystem::create_directory_symlink(folder.path() / "ayarlar", File());
  Settings s;
  s.logoOn = -1;
  LoadSettings(folder.path(), s);
  // is_symlink looks at the link itself. Replacing the file by a rename would put a plain file in
  // its place, and this check would fail.
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(s.logoOn, 0);
  EXPECT_EQ(s.institutionName, "");
  EXPECT_EQ(s.studentNoLength, 10);
}

TEST_F(SettingsFileTest, EachLineIsReadByItsPosition) {
  // Keys are never compared; a line without "=" is its own value; blanks around numbers are fine.
  WriteFile("Kurum \xDE" "ube\r\nLogo= 1 \r\nXyz=0\r\n1\r\nNet=abc\r\nBucuk=-2\r\nEksi=0.4\r\n 12 \r\n"
            "Analiz=1=0\r\nPratik=0\r\n -1 \r\n2\r\nfazla=1\r\n");
  Settings s;
  LoadSettings(folder.path(), s);
  // The file holds the single byte 0xDE, and the setting holds the same letter in UTF-8.
  EXPECT_EQ(s.institutionName, "Kurum Şube");
  EXPECT_EQ(s.logoOn, -1);
  EXPECT_EQ(s.namesFromRoster, 0);
  EXPECT_EQ(s.scoreOutOf100, -1);
  // "abc" is no number and counts as 0, so the flag is off, while the -2 on the next line is not 0
  // and turns its flag on.
  EXPECT_EQ(s.negativeNetsInTotals, 0);
  EXPECT_EQ(s.fractionalThresholds, -1);
  EXPECT_EQ(s.negativeNetAllowed, -1);  // 0.4 is not 0
  EXPECT_EQ(s.studentNoLength, 12);
  EXPECT_EQ(s.analysisPerBooklet, -1);  // the value behind the first "="
  EXPECT_EQ(s.practicalAffectsThreshold, 0);
  EXPECT_EQ(s.maskStudentNumbers, -1);
  EXPECT_EQ(s.useTcNumber, -1);
}

// The range is checked after rounding. 14.5 goes to the even 14 and is kept, 2.5 goes to 2 and
// falls back to 10, but 2.6 becomes 3 and is accepted. Text that is no number, or one too large
// for a double, also gives 10.
TEST_F(SettingsFileTest, LengthLineRoundsHalfEvenAndKeepsThreeToFourteen) {
  const std::pair<const char*, int> cases[] = {
      {"2", 10}, {"3", 3}, {"14", 14}, {"15", 10}, {"abc", 10}, {"", 10},
      {"12.5", 12}, {"13.5", 14}, {"2.5", 10}, {"14.5", 14}, {"2.6", 3}, {" 1E1 ", 10}, {"1e400", 10}};
  for (const auto& [line, expected] : cases) {
    // Seven lines stand in front because the length is found by its position as the eighth line.
    WriteFile(std::string("X\r\nLogo=0\r\nIsim=0\r\nYuz=0\r\nNet=0\r\nBucuk=0\r\nEksi=0\r\n") + line + "\r\n");
    Settings s;
    LoadSettings(folder.path(), s);
    EXPECT_EQ(s.studentNoLength, expected) << "line 8: " << line;
  }
}

TEST_F(SettingsFileTest, ShortFileGivesDefaultsForMissingLines) {
  // The last line has no line end and must still be read.
  WriteFile("Ad\r\nLogo=1");
  Settings s;
  s.useTcNumber = -1;
  LoadSettings(folder.path(), s);
  EXPECT_EQ(s.institutionName, "Ad");
  EXPECT_EQ(s.logoOn, -1);
  EXPECT_EQ(s.useTcNumber, 0);
  EXPECT_EQ(s.studentNoLength, 10);
}

TEST_F(SettingsFileTest, FormStateFromTheFile) {
  WriteFile("Kurum\r\nLogo=1\r\nIsim=5\r\nYuz=2\r\nNet=-1\r\nBucuk=1.5\r\nEksi=0\r\n13\r\nAnaliz=1\r\nPratik=2\r\n 1 \r\n0\r\n");
  SettingsFormState form = ReadSettingsFormState(folder.path());
  EXPECT_EQ(form.institutionText, "Kurum");
  EXPECT_EQ(form.checks, (std::array<int, 10>{1, 0, 2, 0, 2, 0, 1, 2, 1, 0}));
  EXPECT_EQ(form.lengthText, "13");
}

// Unlike LoadSettings, reading for the form must not write a default file. The form gets clear
// boxes and the length 10.
TEST_F(SettingsFileTest, FormStateWithoutFileCreatesNothing) {
  SettingsFormState form = ReadSettingsFormState(folder.path());
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(form.institutionText, "");
  EXPECT_EQ(form.checks, (std::array<int, 10>{}));
  EXPECT_EQ(form.lengthText, "10");
}

TEST_F(SettingsFileTest, ApplyingTheFormLeavesTheInstitutionAlone) {
  Settings s;
  s.institutionName = "Eski";
  s.maskStudentNumbers = -1;
  SettingsFormState form;
  form.institutionText = "Yeni";
  form.checks = {0, 1, 2, 0, 0, 0, 0, 0, 0, 1};
  form.lengthText = "12";
  ApplySettingsFormState(form, s);
  // The name typed into the form reaches the file on saving but is not copied into the running
  // settings.
  EXPECT_EQ(s.institutionName, "Eski");
  EXPECT_EQ(s.logoOn, 0);
  EXPECT_EQ(s.namesFromRoster, -1);
  EXPECT_EQ(s.scoreOutOf100, -1);  // greyed counts as on
  EXPECT_EQ(s.maskStudentNumbers, 0);
  EXPECT_EQ(s.useTcNumber, -1);
  EXPECT_EQ(s.studentNoLength, 12);
}

TEST_F(SettingsFileTest, SaveWritesTheTwelveLinesByteForByte) {
  SettingsFormState form;
  form.institutionText = "  Tıp Fakültesi ";
  form.checks.fill(1);
  form.checks[7] = 2;  // the hidden Check8 passes its state through
  form.lengthText = " 12 ";
  Settings s;
  SaveSettings(folder.path(), form, s);
  EXPECT_EQ(FileBytes(File()),
            "T\xFDp Fak\xFC" "ltesi\r\nLogo= 1 \r\nIsim= 1 \r\nYuz= 1 \r\nNet= 1 \r\nBucuk= 1 \r\nEksi= 1 \r\n"
            " 12 \r\nAnaliz= 1 \r\nPratik= 2 \r\n 1 \r\n 1 \r\n");
  EXPECT_EQ(s.studentNoLength, 12);
  // A fresh object is loaded to show that the blanks around the numbers do no harm on the way
  // back.
  Settings back;
  LoadSettings(folder.path(), back);
  EXPECT_EQ(back.institutionName, "Tıp Fakültesi");
  EXPECT_EQ(back.logoOn, -1);
  EXPECT_EQ(back.negativeNetAllowed, -1);
  EXPECT_EQ(back.useTcNumber, -1);
  EXPECT_EQ(back.studentNoLength, 12);
}

// The written line and the applied setting must agree for every input. 11.5 rounds to the even 12,
// and "12abc" counts as no number at all, so it becomes 10 rather than 12.
TEST_F(SettingsFileTest, SaveTurnsABadLengthIntoTen) {
  const std::pair<const char*, const char*> cases[] = {
      {"abc", " 10 "}, {"", " 10 "}, {"20", " 10 "}, {"2", " 10 "}, {"3", " 3 "}, {"11.5", " 12 "}, {"12abc", " 10 "}};
  for (const auto& [box, line] : cases) {
    SettingsFormState form;
    form.lengthText = box;
    EXPECT_EQ(SettingsFileLines(form)[7], line) << box;
    Settings s;
    ApplySettingsFormState(form, s);
    EXPECT_EQ(" " + std::to_string(s.studentNoLength) + " ", line) << box;
  }
}

// The two readers differ here: 5 is not 0, so the running setting is on, but a box has no state 5
// and is shown clear. Writing that form back stores 0.
TEST_F(SettingsFileTest, AFlagOutsideTheBoxRangeIsWrittenBackClear) {
  WriteFile("K\r\nLogo=0\r\nIsim=5\r\nYuz=0\r\n");
  Settings s;
  LoadSettings(folder.path(), s);
  EXPECT_EQ(s.namesFromRoster, -1);
  SettingsFormState form = ReadSettingsFormState(folder.path());
  EXPECT_EQ(form.checks[1], 0);
  EXPECT_EQ(SettingsFileLines(form)[2], "Isim= 0 ");
}

TEST_F(SettingsFileTest, FailedSaveKeepsTheSettingsAndTheFile) {
  WriteFile("Eski\r\n");
  Settings s;
  s.logoOn = 0;
  s.studentNoLength = 11;
  SettingsFormState form;
  form.institutionText = "日本";  // no Windows-1254 code: nothing can be written
  form.checks.fill(1);
  form.lengthText = "12";
  EXPECT_THROW(SaveSettings(folder.path(), form, s), AppError);
  // The settings may change only after the file has been written, so a failed save leaves both as
  // they were.
  EXPECT_EQ(s.logoOn, 0);
  EXPECT_EQ(s.studentNoLength, 11);
  EXPECT_EQ(FileBytes(File()), "Eski\r\n");

  form.institutionText = "Yeni";
  // The name can be encoded this time; the save fails because the folder "yok" does not exist.
  EXPECT_THROW(SaveSettings(folder.path() / "yok", form, s), AppError);
  EXPECT_EQ(s.logoOn, 0);
}

}  // namespace
}  // namespace app
