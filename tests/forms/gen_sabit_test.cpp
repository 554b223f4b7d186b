/*
 * Checks the form that edits sinav.ini, from the file to the boxes and back. A test writes the
 * file before it builds GenSabit, because the constructor reads it, fills the boxes and puts some
 * of the values into the shared settings. Clicking Command1 then writes the file, updates the
 * settings and closes the form, unless the save fails.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_state.h"
#include "app/forms/gen_sabit.h"
#include "scripted_prompts.h"
#include "support/temp_folder.h"
#include "text/lines.h"

namespace {

class GenSabitTest : public ::testing::Test {
 protected:
  GenSabitTest() { state.programFolder = folder.path(); }
  // Runs before the members are destroyed, so the process no longer has the temporary folder as
  // its working directory when that folder goes. The error_code form keeps a failure here from
  // throwing.
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  }
  void WriteSettings(const std::vector<std::string>& lines) {
    text::WriteCp1254Lines(folder.path() / "sinav.ini", lines);
  }
  TempFolder folder;
  app::AppState state;
  ScriptedPrompts prompts;
};

TEST_F(GenSabitTest, ShowsTheFileAndReappliesItsValues) {
  // Lines count by position: the name, six switches for Check[0] to Check[5], the number length,
  // then four switches for Check[6] to Check[9], the last two without a label.
  WriteSettings({"Tıp Fakültesi", "Logo= 1 ", "Isim=5", "Yuz=0", "Net=2", "Bucuk=0", "Eksi=0", " 12 ",
                 "Analiz=1", "Pratik=1", "1", "0"});
  state.settings.institutionName = "Önceki";
  state.settings.maskStudentNumbers = 0;
  GenSabit form(state, prompts);
  EXPECT_EQ(form.windowTitle(), "Genel Sabitler");
  EXPECT_EQ(form.size(), QSize(474, 532));  // 7110 x 7980 twips
  EXPECT_EQ(form.parentWidget(), nullptr);
  EXPECT_EQ(form.Frame4->title(), "Bilgiler");
  EXPECT_EQ(form.txtFields18->text(), "Tıp Fakültesi");
  EXPECT_EQ(form.txtFields18->maxLength(), 50);
  EXPECT_EQ(form.txtFields0->text(), "12");
  // The file's 1 is Checked and its 2 is PartiallyChecked, while Qt numbers these states 2 and 1,
  // so a plain cast would swap them. "Isim=5" falls back to Unchecked.
  const Qt::CheckState expected[10] = {Qt::Checked,   Qt::Unchecked, Qt::Unchecked, Qt::PartiallyChecked,
                                       Qt::Unchecked, Qt::Unchecked, Qt::Checked,   Qt::Checked,
                                       Qt::Checked,   Qt::Unchecked};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(form.Check[i]->checkState(), expected[i]) << "Check" << i + 1;
  // Hidden, yet it still carries its line of the file, here "Pratik=1".
  EXPECT_TRUE(form.Check[7]->isHidden());
  EXPECT_EQ(form.Check[8]->text(), "Öğrenci Numaraları xxx***xx şeklinde olsun");
  EXPECT_EQ(form.Command1->text(), "&Tamam");

  EXPECT_EQ(state.settings.institutionName, "Önceki");  // not changed by the form
  EXPECT_EQ(state.settings.studentNoLength, 12);
  // A switch that is on is -1 in the settings, not the 1 of the file.
  EXPECT_EQ(state.settings.maskStudentNumbers, -1);
  EXPECT_EQ(state.settings.namesFromRoster, 0);  // 5 is no state of a check box
  EXPECT_EQ(state.settings.negativeNetsInTotals, -1);  // greyed counts as on
}

TEST_F(GenSabitTest, TamamWritesTheTwelveLinesAndCloses) {
  // Only six lines are given; saving still writes all twelve.
  WriteSettings({"Pelvor", "Logo=0", "Isim=0", "Yuz=0", "Net=0", "Bucuk=0"});
  GenSabit form(state, prompts);
  form.show();
  form.txtFields18->setText("  Yeni Kurum ");
  // Leaving just Check[7] off makes its line, "Pratik= 0 ", stand out if the switches were written
  // in the wrong order.
  for (int i = 0; i < 10; ++i) form.Check[i]->setChecked(i != 7);
  form.txtFields0->setText("20");
  form.Command1->click();
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_FALSE(form.isVisible());
  // The name loses its outer spaces, and the typed 20 is saved as 10.
  EXPECT_EQ(text::ReadCp1254Lines(folder.path() / "sinav.ini"),
            (std::vector<std::string>{"Yeni Kurum", "Logo= 1 ", "Isim= 1 ", "Yuz= 1 ", "Net= 1 ", "Bucuk= 1 ",
                                      "Eksi= 1 ", " 10 ", "Analiz= 1 ", "Pratik= 0 ", " 1 ", " 1 "}));
  EXPECT_EQ(state.settings.studentNoLength, 10);
  EXPECT_EQ(state.settings.useTcNumber, -1);
}

TEST_F(GenSabitTest, AnInstitutionNameLongerThanTheBoxLimitIsShownAndSavedWhole) {
  const std::string longName = "Çukurova Üniversitesi Tıp Fakültesi Ölçme ve Değerlendirme Birimi";
  // Counted in characters, not UTF-8 bytes: the name has 65, so a QLineEdit limited to 50 would
  // cut it.
  ASSERT_GT(QString::fromStdString(longName).size(), 50);
  WriteSettings({longName, "Logo=0"});
  GenSabit form(state, prompts);
  form.show();
  EXPECT_EQ(form.txtFields18->text().toStdString(), longName);
  form.Command1->click();
  EXPECT_EQ(text::ReadCp1254Lines(folder.path() / "sinav.ini").at(0), longName);
}

TEST_F(GenSabitTest, AFailedSaveIsSaidAndTheFormStaysOpen) {
  state.programFolder = "/proc/self";  // nothing can be created there
  GenSabit form(state, prompts);
  form.show();
  form.Check[0]->setChecked(true);
  // Taken after the form is built, since building it already changes the settings.
  const app::Settings before = state.settings;
  form.Command1->click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_FALSE(prompts.messages[0].text.isEmpty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Check[0]->isChecked());
  // The settings follow only a save that worked, while the tick stays in the box for another try.
  EXPECT_EQ(state.settings.logoOn, before.logoOn);
}

}  // namespace
