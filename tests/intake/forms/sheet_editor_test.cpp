/*
 * These tests click through the sheet editor panel of the main window and compare its boxes with
 * the rows behind them. Load brings in three sheets and shows the first; handlers then move,
 * search, save, delete or open the picker on the panel's own recordset, Data1.
 * state.recordPosition carries the row to and from the picker and back in on activation. Questions
 * take their answers from a queue filled beforehand, so the order of answers must match the order
 * of clicks.
 */
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "forms/typing.h"
#include "intake/forms/frm_grid.h"
#include "sheet_editor_fixture.h"

namespace {

using namespace intake::forms;

TEST_F(SheetEditorTest, MovesAndTheirMessages) {
  Load();
  // The first sheet is current after loading, so a step back only gives the message, but the
  // buttons still change to those for a current sheet.
  panel->Image3_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("Dosyadaki İlk Kayıt"));
  EXPECT_EQ(prompts.messages.back().icon, ::forms::Icon::None);
  EXPECT_EQ(prompts.messages.back().title, ::forms::kProgramTitle);
  EXPECT_FALSE(Shown(12));
  EXPECT_FALSE(Shown(7));
  EXPECT_TRUE(Shown(10));
  EXPECT_TRUE(Shown(2));
  panel->Image4_Click();
  EXPECT_EQ(Box(0), QStringLiteral("AYŞE") + QString(16, ' '));
  // The 250 answers are shown in five boxes of 50, so a sheet full of "C" fills this one
  // completely.
  EXPECT_EQ(Box(5), QString(50, 'C'));
  panel->Image5_Click();
  EXPECT_EQ(Box(1), QStringLiteral("103") + QString(7, ' '));
  // An unsaved edit makes a reload visible: a refused step must leave it, while the successful
  // move to the first sheet replaces it.
  panel->txtFi[0]->setText(QStringLiteral("DEĞİŞTİ"));
  panel->Image4_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("Dosyadaki Son Kayıt"));
  EXPECT_EQ(Box(0), QStringLiteral("DEĞİŞTİ"));  // not refreshed
  panel->Image2_Click();
  EXPECT_EQ(Box(1), QStringLiteral("101") + QString(7, ' '));

  // An empty table.
  prompts.okCancelAnswers = {::forms::Answer::Ok, ::forms::Answer::Ok, ::forms::Answer::Ok};
  // One confirmed deletion for each of the three loaded sheets.
  for (int i = 0; i < 3; ++i) panel->Image10_Click();
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(Shown(10));
  EXPECT_FALSE(Shown(8));
  const size_t before = prompts.messages.size();
  // Each of the four moves must give exactly one message on an empty table, which the count after
  // the loop confirms.
  for (void (Frame2::*move)() : {&Frame2::Image2_Click, &Frame2::Image3_Click, &Frame2::Image4_Click,
                                 &Frame2::Image5_Click}) {
    (panel->*move)();
    EXPECT_EQ(LastMessage(), QStringLiteral("Dosyada Kayıt Bulunmamaktadır"));
    EXPECT_EQ(prompts.messages.back().icon, ::forms::Icon::Exclamation);
  }
  EXPECT_EQ(prompts.messages.size(), before + 4);
  EXPECT_FALSE(Shown(10));  // nothing changed
}

TEST_F(SheetEditorTest, ImageClicksReachTheirHandlers) {
  Load();
  // Sends a real press and release to the image for "last", to prove the wiring that the other
  // tests skip by calling the handlers.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(panel->images[5], &press);
  QApplication::sendEvent(panel->images[5], &release);
  EXPECT_EQ(Box(1), QStringLiteral("103") + QString(7, ' '));
  // The caption is hidden explicitly along with its image, so no text is left standing where a
  // button was.
  panel->images[7]->hide();
  EXPECT_TRUE(panel->images[7]->caption()->isHidden());
}

TEST_F(SheetEditorTest, NewSheetSaveAndClear) {
  Load();
  panel->Image7_Click();
  EXPECT_EQ(panel->EditorState().newSheetMode, 1);
  for (int image : {10, 12, 7, 2, 3, 4, 5}) EXPECT_FALSE(Shown(image)) << image;
  EXPECT_TRUE(Shown(8));
  EXPECT_TRUE(Shown(6));
  EXPECT_TRUE(Box(0).isEmpty());
  panel->txtFi[0]->setText(QStringLiteral("YENİ"));
  panel->txtFi[1]->setText(QStringLiteral("104"));
  // Booklet and group are left empty on purpose; the save must supply "A" and a blank for them.
  panel->txtFi[4]->setText(QString(30, 'A'));
  panel->Image8_Click();
  EXPECT_EQ(Rows(), 4);
  // The new row becomes current: three sheets were loaded, so it is at position 3.
  EXPECT_EQ(panel->Data1().AbsolutePosition(), 3);
  EXPECT_EQ(Field(3, "E_Adi"), "YENİ");
  EXPECT_EQ(Field(3, "E_Kit"), "A");
  EXPECT_EQ(Field(3, "E_Grno1"), " ");
  // The answers are stored at full width: 30 letters and 220 blanks make 250. The box shows the
  // first 50 of them, 30 letters and 20 blanks.
  EXPECT_EQ(Field(3, "E_CevSos"), std::string(30, 'A') + std::string(220, ' '));
  EXPECT_EQ(Box(4), QString(30, 'A') + QString(20, ' '));
  EXPECT_EQ(panel->EditorState().newSheetMode, 0);
  EXPECT_FALSE(Shown(10));
  EXPECT_FALSE(Shown(8));
  EXPECT_TRUE(Shown(12));
  EXPECT_TRUE(Shown(2));

  // Being the last row as well, the new sheet has no successor.
  panel->Image4_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("Dosyadaki Son Kayıt"));
  panel->Image9_Click();
  EXPECT_TRUE(Box(0).isEmpty());
  EXPECT_EQ(panel->Data1().AbsolutePosition(), 3);  // the current sheet stays
  EXPECT_FALSE(Shown(8));
}

TEST_F(SheetEditorTest, RefusedSavesKeepTheFilledBoxes) {
  Load();
  // Only the missing name causes the refusal. Booklet and answers have defaults, which are filled
  // into the boxes before the check and stay there, while the row keeps its old name.
  panel->txtFi[0]->clear();
  panel->txtFi[2]->clear();
  panel->txtFi[4]->clear();
  panel->Image8_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("Eksik bilgi girişi yaptınız"));
  EXPECT_EQ(Box(2), QStringLiteral("A"));
  EXPECT_EQ(Box(4), QString(50, ' '));
  EXPECT_EQ(Box(8), QStringLiteral("Kullanılmıyor"));
  EXPECT_EQ(Field(0, "E_Adi"), "AHMET" + std::string(15, ' '));
  // The main window is active again after the message box: the filled boxes stay.
  ana->Form_Activate();
  EXPECT_EQ(Box(2), QStringLiteral("A"));
  EXPECT_TRUE(Box(0).isEmpty());

  // A number longer than L (10).
  panel->txtFi[0]->setText(QStringLiteral("AHMET"));
  // Eleven characters, one more than the layout allows. The name is back, so this check is
  // reached.
  panel->txtFi[1]->setText(QStringLiteral("12345678901"));
  panel->Image8_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("Fakülte No en çok 10 karakter olabilir."));
  EXPECT_EQ(Field(0, "E_Grno"), "101" + std::string(7, ' '));

  // With the identity number in use, one longer than 11.
  panel->txtFi[1]->setText(QStringLiteral("1"));
  state.settings.useTcNumber = -1;
  panel->txtFi[8]->setText(QStringLiteral("123456789012"));
  panel->Image8_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("TC No en çok 11 karakter olabilir."));

  // After another window of the program, the activation shows the sheet again.
  QWidget other;
  // Activating a widget outside the main window marks that another window was in between, so the
  // next activation does reload, from the position set below.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&other, &activate);
  state.recordPosition = 2;
  ana->Form_Activate();
  EXPECT_EQ(Box(0), QStringLiteral("MEHMET") + QString(14, ' '));
  // With the identity number in use the box shows the stored blanks and can be edited, instead of
  // the "not used" text.
  EXPECT_EQ(Box(8), QString(11, ' '));
  EXPECT_TRUE(panel->txtFi[8]->isEnabled());
}

TEST_F(SheetEditorTest, SaveWithoutACurrentRowSaysSo) {
  Load();
  // The rows vanish behind the panel's back; MoveFirst then leaves Data1 without a current row
  // while the save button is still shown.
  state.sinavDb.DeleteAllRows("OSGECICI");
  panel->Data1().MoveFirst();
  panel->txtFi[0]->setText(QStringLiteral("X"));
  panel->txtFi[2]->clear();
  panel->Image8_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("Dosyada Kayıt Bulunmamaktadır"));
  EXPECT_EQ(prompts.messages.back().icon, ::forms::Icon::Exclamation);
  // The missing row is noticed before defaults are filled in, so the empty booklet does not become
  // "A".
  EXPECT_TRUE(Box(2).isEmpty());
  EXPECT_TRUE(Shown(8));
  EXPECT_EQ(Rows(), 0);
}

TEST_F(SheetEditorTest, DeletionAsksWithThePrefix) {
  Load();
  // The prefix ends in a carriage return, which reaches the question as a line feed.
  state.deletePromptPrefix = "Cevap Anahtarı olarak atama tamam.\r";
  // No answer is queued for this first question, and nothing is deleted. The prefix is used up all
  // the same, so the second question stands alone.
  panel->Image10_Click();
  ASSERT_EQ(prompts.okCancelQuestions.size(), 1u);
  EXPECT_EQ(prompts.okCancelQuestions[0].text, QStringLiteral("Cevap Anahtarı olarak atama tamam.\nBu kayıt silinecek"));
  EXPECT_EQ(prompts.okCancelQuestions[0].icon, ::forms::Icon::Exclamation);
  EXPECT_EQ(state.deletePromptPrefix, "");
  EXPECT_EQ(Rows(), 3);
  prompts.okCancelAnswers.push_back(::forms::Answer::Ok);
  // Deleting the last of three sheets leaves no following one, so the sheet before it is shown.
  panel->Image5_Click();
  panel->Image10_Click();
  EXPECT_EQ(prompts.okCancelQuestions[1].text, QStringLiteral("Bu kayıt silinecek"));
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Box(0), QStringLiteral("AYŞE") + QString(16, ' '));  // the one before the last
}

TEST_F(SheetEditorTest, SearchesByNameAndNumber) {
  Load();
  panel->txtFi[0]->setText(QStringLiteral("a"));
  panel->Image12_Click();
  EXPECT_EQ(Box(0), QStringLiteral("AHMET") + QString(15, ' '));
  // A running name search goes on with its first text: "a" finds AHMET, then AYŞE, whatever the
  // box says now. The third click finds nothing more and ends the search.
  panel->txtFi[0]->setText(QStringLiteral("ignored"));
  panel->Image12_Click();
  EXPECT_EQ(Box(1), QStringLiteral("102") + QString(7, ' '));
  panel->Image12_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("Aradığınız Kayıt Bulunamadı"));
  EXPECT_FALSE(panel->EditorState().nameSearchActive);
  panel->txtFi[1]->setText(QStringLiteral("103"));
  panel->Image6_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("Aradığınız Kayıt Bulunamadı"));  // the blanks of the column count
  // The number must match the column at its full width of 10, so "103" needs its seven blanks.
  panel->txtFi[1]->setText(QStringLiteral("103") + QString(7, ' '));
  panel->Image6_Click();
  EXPECT_EQ(Box(0), QStringLiteral("MEHMET") + QString(14, ' '));
  state.sinavDb.DeleteAllRows("OSGECICI");
  panel->Image6_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("Dosyada kayıt bulunmamaktadır"));
  EXPECT_TRUE(Box(0).isEmpty());
}

TEST_F(SheetEditorTest, TypingUpperCasesTakesOnlyTheCodePageAndEscEnds) {
  Load();
  panel->txtFi[0]->clear();
  // Turkish casing is expected: "i" gives "İ" and "ı" gives "I". The euro sign belongs to code
  // page 1254 and is accepted.
  TypeText(panel->txtFi[0], QStringLiteral("ali ışık€"));
  EXPECT_EQ(Box(0), QStringLiteral("ALİ IŞIK€"));
  panel->txtFi[0]->clear();
  // Characters outside the code page are refused on insertion, so the box stays empty and the
  // reader file can hold whatever it contains.
  panel->txtFi[0]->insert(QStringLiteral("名前"));
  EXPECT_TRUE(Box(0).isEmpty());
  EXPECT_EQ(endCount, 0);
  PressKey(panel->txtFi[4], Qt::Key_Escape, QEvent::KeyPress);
  EXPECT_EQ(endCount, 1);
}

TEST_F(SheetEditorTest, TableHandsThePickedSheetBack) {
  Load();
  panel->Image4_Click();
  // -2 differs from every row and from the picker's -1, so it shows up if the picker was not
  // opened or got no position.
  long handedOver = -2;
  // Replacing the hook runs the exchange without a window: the panel puts its position in before
  // the call and reads the result after it.
  panel->showGridPicker = [&] {
    handedOver = state.recordPosition.value_or(-2);
    state.recordPosition = 2;
  };
  panel->Image11_Click();
  EXPECT_EQ(handedOver, 1);
  EXPECT_EQ(Box(0), QStringLiteral("MEHMET") + QString(14, ' '));
  EXPECT_EQ(panel->Data1().AbsolutePosition(), 2);
  // After "Yeni Kayıt" a picked sheet is saved as a new row.
  panel->Image7_Click();
  panel->showGridPicker = [&] { state.recordPosition = 0; };
  panel->Image11_Click();
  panel->Image8_Click();
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(Field(3, "E_Grno"), "101" + std::string(7, ' '));
  // A picker that hands back no row leaves the current one.
  panel->showGridPicker = [&] { state.recordPosition = -1; };
  panel->Image11_Click();
  EXPECT_EQ(panel->Data1().AbsolutePosition(), 3);
}

TEST_F(SheetEditorTest, TableOpensTheFacultyPicker) {
  Load();
  panel->Image5_Click();
  // Without a replaced hook the real modal picker opens and blocks Image11_Click, so the choice is
  // made from a timer running in its event loop.
  QTimer::singleShot(0, [&] {
    auto* grid = qobject_cast<FrmGrid*>(QApplication::activeModalWidget());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->objectName(), QStringLiteral("FrmGrid"));
    EXPECT_EQ(grid->parentWidget(), ana.get());
    // The panel stood on its last sheet, and the picker opens on the same row.
    EXPECT_EQ(grid->CurrentRow(), 2);
    grid->MoveFirst();
    grid->cmdClose->click();
  });
  panel->Image11_Click();
  EXPECT_EQ(state.recordPosition, 0);
  EXPECT_EQ(Box(1), QStringLiteral("101") + QString(7, ' '));
}

TEST_F(SheetEditorTest, SheetAsKeyHook) {
  Load();
  // Without a key handler installed the button only says that the part is not available.
  panel->Command24_Click();
  EXPECT_EQ(LastMessage(), QStringLiteral("Bu bölüm henüz kullanılamıyor."));
  AnaSubsystems::SheetOnScreen seen;
  ana->subsystems.takeSheetAsKey = [&](const AnaSubsystems::SheetOnScreen& sheet) {
    // Copied, because the checks run after the handler has returned.
    seen = sheet;
    state.deletePromptPrefix = "Cevap Anahtarı olarak atama tamam.\r";
    // The prefix is set before the deletion is requested, so the one question both reports the
    // assignment and asks about the row.
    sheet.deleteSheet();
  };
  // Typed but not saved: the handler must get what is on the screen. This box is the fifth answer
  // row although it precedes the others in the array, so the "E" arrives as answerRows[4] and box
  // 4 as answerRows[0].
  panel->txtFi[3]->setText(QStringLiteral("E"));
  panel->Command24_Click();
  EXPECT_EQ(seen.booklet, "B");
  ASSERT_EQ(seen.answerRows.size(), 5u);
  EXPECT_EQ(seen.answerRows[0], "ABCDE");
  EXPECT_EQ(seen.answerRows[4], "E");
  EXPECT_EQ(prompts.okCancelQuestions.back().text,
            QStringLiteral("Cevap Anahtarı olarak atama tamam.\nBu kayıt silinecek"));
}

}  // namespace
