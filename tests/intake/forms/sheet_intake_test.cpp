/*
 * Drives the sheet editor panel through its click handlers and checks what the user would see:
 * messages, menu locking, text boxes, table rows and the file on disk. Kontrol runs a load with
 * the given path; after a good load the panel is shown and the menus stay locked until it closes.
 * Edits go to the table first and reach the file only through the write-back click, so leaving by
 * Command40_Click keeps the file as it was. Tests of a refused load first call Load and close the
 * panel, so that there are rows to lose.
 */
#include <QApplication>
#include <QLabel>

#include "app/forms/form_units.h"

#include "intake/reader_transfer.h"
#include "text/regular_file.h"
#include "sheet_editor_fixture.h"

namespace {

using namespace intake::forms;

TEST_F(SheetEditorTest, CancelledDialogLeavesTheTableAndUnlocks) {
  Load();
  panel->Command40_Click();
  // An empty path stands for a dialog closed without a choice. The three rows of the earlier load
  // must survive, and no message appears because cancelling is not an error.
  Kontrol(QString());
  EXPECT_EQ(prompts.openTitles.back(), QStringLiteral("Dosya Aç"));
  EXPECT_EQ(state.constantsMissing, 1);
  EXPECT_EQ(state.readerFilePath, "");
  EXPECT_TRUE(panel->isHidden());
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(prompts.messages.size(), 0u);
}

TEST_F(SheetEditorTest, MissingFileIsNamedAndChangesNothing) {
  Load();
  panel->Command40_Click();
  const QString missing = QString::fromStdString((folder / "yok.dat").string());
  Kontrol(missing);
  EXPECT_EQ(LastMessage(), missing + kFileNotFoundText);
  EXPECT_EQ(prompts.messages.back().icon, ::forms::Icon::None);
  EXPECT_EQ(state.constantsMissing, 1);
  EXPECT_TRUE(panel->isHidden());
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_EQ(Rows(), 3);
}

TEST_F(SheetEditorTest, UnreadableFileSaysWhyAndChangesNothing) {
  Load();
  panel->Command40_Click();
  // A folder exists, so this takes a different path from the missing file: opening is attempted
  // and the message carries the reason.
  const QString aFolder = QString::fromStdString(folder.path().string());
  Kontrol(aFolder);
  EXPECT_EQ(LastMessage(), QString::fromStdString(text::FileReadMessage(aFolder.toStdString(), "bu ad bir klasörün")));
  EXPECT_EQ(state.constantsMissing, 1);
  EXPECT_TRUE(panel->isHidden());
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SheetEditorTest, FileWithoutSheetsEmptiesTheTable) {
  Load();
  panel->Command40_Click();
  // Two bare line ends read without error but give no sheet. Unlike a refused file, this load
  // counts as done and replaces the three old rows with none.
  Kontrol(QString::fromStdString(WriteFile("\r\n\r\n", "bos.dat").string()));
  EXPECT_EQ(LastMessage(), kNoSheetsInFileMessage);
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(panel->isHidden());
  EXPECT_FALSE(ana->MenusLocked());
  // A load that ends without sheets leaves 0 here, while cancelled, missing and unreadable files
  // leave 1.
  EXPECT_EQ(state.constantsMissing, 0);
}

TEST_F(SheetEditorTest, LoadShowsTheFirstSheetUnderThePath) {
  const QString path = QString::fromStdString(ThreeSheets().string());
  Kontrol(path);
  EXPECT_FALSE(panel->isHidden());
  EXPECT_EQ(panel->title(), path);
  // Each operand is converted before the subtraction; if Px rounds, Px(840) - Px(660) need not
  // equal Px(180).
  EXPECT_EQ(panel->pos(), QPoint(::forms::Px(10), ::forms::Px(840) - ::forms::Px(660)));
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_EQ(state.readerFilePath, path.toStdString());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Boxes keep the blanks of the file's columns: 5 letters and 15 blanks fill the 20 of the name,
  // 3 digits and 7 blanks the 10 of the number.
  EXPECT_EQ(Box(0), QStringLiteral("AHMET") + QString(15, ' '));
  EXPECT_EQ(Box(1), QStringLiteral("101") + QString(7, ' '));
  EXPECT_EQ(Box(2), QStringLiteral("B"));
  EXPECT_EQ(Box(4), QStringLiteral("ABCDE"));
  EXPECT_EQ(Box(8), QStringLiteral("Kullanılmıyor"));
  EXPECT_FALSE(panel->txtFi[8]->isEnabled());
  EXPECT_FALSE(panel->lblLabels[1]->isEnabled());
  EXPECT_EQ(panel->lblLabels[1]->text(), QStringLiteral("TC No"));
  for (int image : {2, 3, 4, 5, 6, 7, 8, 10, 12}) EXPECT_TRUE(Shown(image)) << image;
  EXPECT_EQ(Field(1, "E_Kit"), "A");  // a blank booklet becomes A
  EXPECT_EQ(Field(0, "E_Grno1"), "");
  EXPECT_EQ(panel->images[11]->caption()->text(), QStringLiteral("Tablo"));
  EXPECT_EQ(panel->Command24->text(), QStringLiteral("&Cevap Anahtarı Olarak Ata"));
  EXPECT_EQ(panel->Command40->text(), QStringLiteral("Kaydetmeden Çık"));
}

TEST_F(SheetEditorTest, IdentityNumberInUse) {
  Panel();
  // The setting must be on before Kontrol, because the identity number moves the booklet and
  // answer columns 11 places to the right.
  state.settings.useTcNumber = -1;
  // Only the second line carries an identity number and a booklet, so the first sheet shows 11
  // blanks and the next one shows the number and D.
  Kontrol(QString::fromStdString(WriteFile(SheetLine("A", "1", "", "") + "\r\n" +
                                           SheetLine("B", "2", "", "") + "12345678901" + "D" + "\r\n")
                                     .string()));
  EXPECT_TRUE(panel->txtFi[8]->isEnabled());
  EXPECT_TRUE(panel->lblLabels[1]->isEnabled());
  EXPECT_EQ(Box(8), QString(11, ' '));
  panel->Image4_Click();
  EXPECT_EQ(Box(8), QStringLiteral("12345678901"));
  EXPECT_EQ(Box(2), QStringLiteral("D"));
}

TEST_F(SheetEditorTest, VocationalModeIsNotYetAvailable) {
  Panel();
  ana->dbs_Click();
  ana->kontrol_Click();
  EXPECT_EQ(LastMessage(), kNotYetAvailable);
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_TRUE(panel->isHidden());
}

TEST_F(SheetEditorTest, WriteBackRewritesTheFileAndCloses) {
  const auto path = ThreeSheets();
  Kontrol(QString::fromStdString(path.string()));
  panel->txtFi[0]->setText(QStringLiteral("AHMET YILMAZ"));
  // The typed name must pass through Image8_Click before Image1_Click writes the table to the
  // file.
  panel->Image8_Click();
  panel->Image1_Click();
  EXPECT_TRUE(panel->isHidden());
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_FALSE(panel->Data1().IsOpen());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  std::ifstream in(path, std::ios::binary);
  std::string first;
  std::getline(in, first);
  // Write-back fills the answers to 250 columns, here 5 letters and 245 blanks. getline removes
  // only the LF, so the CR is still part of the line.
  EXPECT_EQ(first, SheetLine("AHMET YILMAZ", "101", "B", "ABCDE" + std::string(245, ' ')) + "\r");
}

TEST_F(SheetEditorTest, FailedWriteBackKeepsTheEditorOpen) {
  const auto sub = folder / "alt";
  std::filesystem::create_directory(sub);
  const auto path = WriteFile(SheetLine("A", "1", "A", "") + "\r\n", "alt/okuma.dat");
  Kontrol(QString::fromStdString(path.string()));
  // The file's folder disappears after the load, so the write has nowhere to go. The panel, the
  // lock and the row must stay, or the user's corrections would be lost.
  std::filesystem::remove_all(sub);
  panel->Image1_Click();
  EXPECT_TRUE(LastMessage().startsWith(QString::fromStdString(path.string()) +
                                       QString::fromUtf8(intake::kWriteFailedText)))
      << LastMessage().toStdString();
  EXPECT_FALSE(panel->isHidden());
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_EQ(Box(0), QStringLiteral("A") + QString(19, ' '));
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SheetEditorTest, LeavingWithoutWritingKeepsTheFile) {
  const auto path = ThreeSheets();
  Kontrol(QString::fromStdString(path.string()));
  panel->Image10_Click();  // Cancel
  // Only the second click has an answer queued. The first counts as Cancel, so one sheet of three
  // is deleted and two remain in the table, while the file still starts with AHMET.
  prompts.okCancelAnswers.push_back(::forms::Answer::Ok);
  panel->Image10_Click();
  panel->Command40_Click();
  EXPECT_TRUE(panel->isHidden());
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_EQ(Rows(), 2);
  std::ifstream in(path, std::ios::binary);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 5), "AHMET");
}

TEST_F(SheetEditorTest, MaintenanceAfterAndDuringTheEditor) {
  Load();
  panel->Image4_Click();
  ana->subsystems.releaseDataControls();
  EXPECT_FALSE(panel->Data1().IsOpen());
  ana->subsystems.reattachDataControls();
  // Positions count from 0, so 1 is the second sheet, reached by Image4_Click before the release.
  // Reattaching has to restore the place as well as the connection.
  EXPECT_EQ(panel->Data1().AbsolutePosition(), 1);
  panel->Command40_Click();
  ana->dosduz_Click();
  EXPECT_EQ(ana->staLabel->text(), QStringLiteral("Dosya Düzenleme işlemi tamamlandı.")) << LastMessage().toStdString();
  EXPECT_FALSE(panel->Data1().IsOpen());
  Load();
  EXPECT_EQ(Box(1), QStringLiteral("101") + QString(7, ' '));
}

TEST_F(SheetEditorTest, SampleFileCorrectedAndWrittenBack) {
  const auto path = folder / "sample_reader.dat";
  // Work on a copy, because writing back overwrites the file that was loaded.
  std::filesystem::copy_file(std::filesystem::path(SINAV_FIXTURES) / "sample_reader.dat", path);
  Kontrol(QString::fromStdString(path.string()));
  EXPECT_EQ(panel->title(), QString::fromStdString(path.string()));
  EXPECT_EQ(Box(0), QStringLiteral("YILMAZ AYŞE") + QString(9, ' '));
  panel->Image4_Click();
  panel->txtFi[0]->setText(QStringLiteral("KAYA MEHMET ALİ"));
  panel->Image8_Click();
  panel->Image1_Click();
  EXPECT_FALSE(ana->MenusLocked());
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  // The second line holds the corrected sheet. İ is the single byte DD in Windows-1254, so the 15
  // letters and blanks of the name take 15 bytes and 5 blanks fill the column.
  EXPECT_EQ(line.substr(0, 20), "KAYA MEHMET AL\xDD     ");
  EXPECT_EQ(line.size(), 282u);  // 281 and the CR
}

}  // namespace
