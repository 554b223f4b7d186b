/*
 * These tests drive the vocational sheet editor through the main window's menu, as a user would. A
 * test calls Start, writes DBS.dat, and calls Open to answer the file-name prompt and trigger the
 * menu entry. The editor loads the file's lines into the OSGECICI table of dbsDb, works on that
 * table, and writes the file anew when it closes. The checks therefore look at the boxes, the
 * table, the file and the main window's menu lock, which is held while the editor is open.
 */
#include "intake/forms/frm_dbsgecici.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "forms/ana_fixture.h"
#include "forms/typing.h"
#include "intake/reader_transfer.h"
#include "intake/forms/frm_grid.h"
#include "intake/forms/sheet_image.h"
#include "keys/sheet_as_key.h"
#include "text/cp1254.h"
#include "text/lines.h"
#include "text/regular_file.h"

namespace {

// The editor is not owned by the fixture: it is looked up through OpenVocationalSheetEditor
// whenever it is needed, and null means that it has closed.
class FrmDbsgeciciTest : public AnaTest {
 protected:
  // An editor left open by a test is detached from the main window and deleted before AnaTest
  // takes that window down. One that closed itself may still be waiting for its deferred deletion,
  // so those events are delivered here too, while the objects of the base fixture still exist.
  void TearDown() override {
    if (frmDBSGECICI* editor = OpenVocationalSheetEditor()) {
      editor->ForgetMainWindow();
      delete editor;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AnaTest::TearDown();
  }
  void Start(bool withExam = true) {
    Started();
    InstallVocationalSheetEditor(*ana);
    ana->dbs_Click();
    if (withExam) Choose(0);
  }
  // "&Kontrol" with `answer` typed into the file-name box; the editor when it stays open.
  frmDBSGECICI* Open(const std::optional<QString>& answer) {
    prompts.inputs = {answer};
    ana->kontrol->trigger();
    // Running the event loop briefly lets work queued by the menu entry finish before the editor
    // is looked up.
    QTest::qWait(20);
    return OpenVocationalSheetEditor();
  }
  // The lines are given in UTF-8 and stored in code page 1254, where each letter takes one byte,
  // so the column positions of the file are byte positions. An empty list gives an empty file.
  void WriteFile(const std::vector<std::string>& lines) {
    std::ofstream out(folder / "DBS.dat", std::ios::binary);
    for (const std::string& line : lines) out << text::EncodeCp1254(line) << "\r\n";
  }
  std::vector<std::string> FileLines() {
    return text::SplitLines(text::ReadFileBytes(folder / "DBS.dat"));
  }
  long Sheets() { return state.dbsDb.OpenTable("OSGECICI").RecordCount(); }
  // Builds one reader line: 20 bytes of name, 11 of number, then the booklet at offset 31 and the
  // answers from 32. The name's width is measured after encoding: "AYŞE" is five bytes in UTF-8
  // but four in the code page, so it gets 16 blanks. The name must not be empty, since the loop
  // then stops at once and adds no padding.
  static std::string Line(const std::string& name, const std::string& number, const std::string& rest) {
    std::string n = name, g = number;
    while (text::DecodeCp1254(text::EncodeCp1254(n)).size() && text::EncodeCp1254(n).size() < 20) n += ' ';
    while (g.size() < 11) g += ' ';
    return n + g + rest;
  }
};

TEST_F(FrmDbsgeciciTest, CancelOrAMissingFileClosesWithoutWriting) {
  Start();
  {
    // A row from an earlier load shows whether a cancelled or failed opening empties the table; it
    // must still be there at the end.
    data::Recordset rs = state.dbsDb.OpenTable("OSGECICI");
    rs.AddNew();
    rs.SetField("E_Adi", data::Value("ESKİ"));
    rs.Update();
  }
  EXPECT_EQ(Open(std::nullopt), nullptr);
  ASSERT_EQ(prompts.inputPrompts.size(), 1u);
  EXPECT_EQ(prompts.inputPrompts[0].text, QString(kFileNamePrompt));
  EXPECT_FALSE(ana->MenusLocked());
  // The extension is added to the typed name, so "DBS" is reported as "DBS.dat".
  EXPECT_EQ(Open(QStringLiteral("DBS")), nullptr);
  EXPECT_EQ(MessageTexts(), std::vector<QString>{QStringLiteral("DBS.dat isimli dosya bulunamadı")});
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_FALSE(std::filesystem::exists(folder / "DBS.dat"));
  EXPECT_EQ(Sheets(), 1);
}

// A file that cannot be read is named as typed, with the reason; the form closes writing nothing.
TEST_F(FrmDbsgeciciTest, AnUnreadableFileSaysWhyAndClosesWithoutWriting) {
  Start();
  // A folder of that name exists but cannot be read as a file, which leads to the read error
  // instead of the "not found" message.
  std::filesystem::create_directory(folder / "DBS.dat");
  EXPECT_EQ(Open(QStringLiteral("DBS")), nullptr);
  EXPECT_EQ(MessageTexts(),
            std::vector<QString>{QString::fromStdString(text::FileReadMessage("DBS.dat", "bu ad bir klasörün"))});
  EXPECT_FALSE(ana->MenusLocked());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "DBS.dat"));
}

TEST_F(FrmDbsgeciciTest, LoadsEditsAndWritesTheFileBackOnceAtEachClosing) {
  Start();
  // The empty line in the middle makes no sheet, so three lines give two rows.
  WriteFile({Line("AYŞE", "100", " ABC"), "", Line("ALİ", "200", "B")});
  frmDBSGECICI* editor = Open(QStringLiteral("DBS"));
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(ana->MenusLocked());
  EXPECT_EQ(Sheets(), 2);
  EXPECT_EQ(editor->txtFields[0]->text(), "AYŞE                ");
  EXPECT_EQ(editor->txtFields[3]->text(), "A");  // a blank booklet becomes A
  EXPECT_EQ(editor->txtFields[4]->text(), "ABC");
  // Moves on to the second sheet; the edit below must come back in the second line of the file and
  // leave the first alone.
  editor->Image4_Click();
  editor->txtFields[0]->clear();
  // Typed as key events, because the upper-casing under test acts on typing: "veli" becomes "VELİ"
  // with the dotted capital.
  TypeText(editor->txtFields[0], QStringLiteral("veli"));
  EXPECT_EQ(editor->txtFields[0]->text(), "VELİ");
  editor->Image8_Click();
  EXPECT_TRUE(prompts.messages.empty());
  editor->Image1_Click();
  EXPECT_EQ(OpenVocationalSheetEditor(), nullptr);
  EXPECT_FALSE(ana->MenusLocked());
  const std::vector<std::string> lines = FileLines();
  ASSERT_EQ(lines.size(), 2u);
  // A written line has full width whatever was read: 20 for the name, 11 for the number, 1 for the
  // booklet and 100 for the answers make 132.
  EXPECT_EQ(lines[0].size(), 132u);
  EXPECT_EQ(text::DecodeCp1254(lines[1].substr(0, 20)), "VELİ                ");
  EXPECT_EQ(lines[1].substr(31, 1), "B");
}

TEST_F(FrmDbsgeciciTest, AfterTheGridOfAnEmptyTableEveryButtonShows) {
  Start();
  WriteFile({});
  frmDBSGECICI* editor = Open(QStringLiteral("DBS"));
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(Sheets(), 0);
  const auto shown = [editor](int image) { return !editor->Image[static_cast<size_t>(image)]->isHidden(); };
  EXPECT_FALSE(shown(8));
  EXPECT_FALSE(shown(10));
  // The picker is modal, so Image11_Click does not return until it closes. The timer is set
  // beforehand and fires inside the picker's own event loop.
  QTimer::singleShot(0, [] {
    if (auto* picker = qobject_cast<intake::forms::FrmGrid*>(QApplication::activeModalWidget())) picker->cmdClose_Click();
  });
  editor->Image11_Click();
  // Two of the buttons were hidden for the empty table; coming back from the picker shows the
  // whole row again, even though there is still no sheet.
  for (int image = 1; image <= 12; ++image) EXPECT_TRUE(shown(image)) << "Image" << image;
  EXPECT_EQ(editor->txtFields[0]->text(), "");
}

TEST_F(FrmDbsgeciciTest, EscClearsAndWritesTheFile) {
  Start();
  WriteFile({Line("AYŞE", "100", "A")});
  frmDBSGECICI* editor = Open(QStringLiteral("DBS"));
  ASSERT_NE(editor, nullptr);
  // With the loaded file gone, a file found after Esc can only have been written by the closing.
  std::filesystem::remove(folder / "DBS.dat");
  QTest::keyClick(editor->txtFields[1], Qt::Key_Escape);
  EXPECT_EQ(OpenVocationalSheetEditor(), nullptr);
  EXPECT_EQ(FileLines().size(), 1u);
  EXPECT_FALSE(ana->MenusLocked());
}

TEST_F(FrmDbsgeciciTest, AFailedWriteKeepsTheEditorOpen) {
  Start();
  WriteFile({Line("AYŞE", "100", "A")});
  frmDBSGECICI* editor = Open(QStringLiteral("DBS"));
  ASSERT_NE(editor, nullptr);
  std::filesystem::remove(folder / "DBS.dat");
  // A folder with something in it takes the file's place, so it can be neither opened for writing
  // nor simply replaced.
  std::filesystem::create_directories(folder / "DBS.dat" / "dolu");
  editor->Image1_Click();
  EXPECT_EQ(MessageTexts(), std::vector<QString>{QString::fromStdString(intake::ReaderFileWriteMessage(
                                "DBS.dat", "bu ad bir klasöre ait, dosyaya değil"))});
  EXPECT_EQ(OpenVocationalSheetEditor(), editor);
  EXPECT_TRUE(ana->MenusLocked());
  // The row is still in the table, so nothing entered is lost and the closing can be tried again.
  EXPECT_EQ(Sheets(), 1);
}

TEST_F(FrmDbsgeciciTest, TheSheetAsKeyStoresTheRowsAndAsksTheDeleteQuestion) {
  Start();
  // In the first line "B" is the booklet and "ABCD" the answers, so the key belongs in the column
  // sozel_b. The second line is the sheet that remains after the deletion.
  WriteFile({Line("ANAHTAR", "1", "BABCD"), Line("İKİNCİ", "2", "xA")});
  frmDBSGECICI* editor = Open(QStringLiteral("DBS"));
  ASSERT_NE(editor, nullptr);
  // The answer is queued before the click because the question is asked, and the sheet deleted,
  // within Command24_Click.
  prompts.okCancelAnswers = {forms::Answer::Ok};
  editor->Command24_Click();
  ASSERT_EQ(prompts.okCancelQuestions.size(), 1u);
  EXPECT_EQ(prompts.okCancelQuestions[0].text,
            QString(keys::kSheetKeyAssignedMessage) + "\n" + kDeleteSheetQuestion);
  EXPECT_EQ(Sheets(), 1);
  data::Recordset cevap = state.dbsDb.OpenTable("Cevap");
  cevap.FindFirst({{"s_no", data::Criterion::Op::Equals, data::Value(state.context.currentVocationalExamNo)}});
  ASSERT_FALSE(cevap.NoMatch());
  // The key is padded to the full 100 answers: 4 letters and 96 blanks.
  EXPECT_EQ(cevap.Field("sozel_b").AsText(), "ABCD" + std::string(96, ' '));
  // The prefix is used up by the one question, so a later ordinary deletion does not repeat it.
  EXPECT_TRUE(state.deletePromptPrefix.empty());
  // "Tablo": the picked row is shown when the picker has closed.
  editor->Image2_Click();
  QTimer::singleShot(0, [] {
    if (auto* picker = qobject_cast<intake::forms::FrmGrid*>(QApplication::activeModalWidget())) {
      picker->MoveLast();
      picker->cmdClose_Click();
    }
  });
  editor->Image11_Click();
  EXPECT_EQ(editor->txtFields[1]->text(), "2          ");
  // A booklet that is no letter A to E: nothing happens.
  editor->txtFields[3]->setText("x");
  editor->Command24_Click();
  EXPECT_EQ(prompts.okCancelQuestions.size(), 1u);
}

}  // namespace
