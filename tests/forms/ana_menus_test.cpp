/*
 * Compares the main window's menus and toolbar with tables of expected names, captions, keys and
 * visibility, then works them to check the lock, full screen and the windows they open. Each test
 * begins with Started() and acts on the shared ana, with prompts, state and endCount recording
 * what the window did. The menu entries, the toolbar keys and the _Click methods lead to the same
 * commands, so the tests use whichever is handiest. Panels take a lock that must be given back
 * before the window can be closed.
 */
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "ana_fixture.h"
#include "app/forms/gen_sabit.h"

namespace {

// One expected menu entry. The pointers refer to string literals, which live as long as the
// program, so nothing has to be copied or freed.
struct Item {
  const char* name;
  const char* caption;  // "-" a separator
  bool visible;
};

// Reads a menu into plain tuples, so that a single comparison covers order, names, captions and
// visibility, and a missing or extra entry fails as well. QAction::isVisible reports the action's
// own setting, so the menu need not be open on screen.
std::vector<std::tuple<QString, QString, bool>> ItemsOf(const QMenu* menu) {
  std::vector<std::tuple<QString, QString, bool>> items;
  for (const QAction* a : menu->actions())
    items.emplace_back(a->objectName(), a->isSeparator() ? QString("-") : a->text(), a->isVisible());
  return items;
}

// Builds the same tuple type as ItemsOf, with "-" matching the dash that ItemsOf puts in place of
// a separator's text. The captions go through fromUtf8 because they hold Turkish letters.
std::vector<std::tuple<QString, QString, bool>> Expected(std::initializer_list<Item> table) {
  std::vector<std::tuple<QString, QString, bool>> items;
  for (const Item& i : table) items.emplace_back(i.name, QString::fromUtf8(i.caption), i.visible);
  return items;
}

TEST_F(AnaTest, TheMenuBarHoldsEveryItemWithItsCaption) {
  Started();
  const QList<QAction*> top = ana->menuBar()->actions();
  // An assert, because the lines below index top[0] to top[2] and would read past the end of a
  // shorter list.
  ASSERT_EQ(top.size(), 3);
  EXPECT_EQ(top[0]->text(), "&Sınav");
  EXPECT_EQ(top[1]->text(), "&Bilgi");
  EXPECT_EQ(top[2]->text(), "&Raporlar");
  EXPECT_EQ(top[0]->objectName(), "sinav");
  EXPECT_EQ(top[1]->objectName(), "bilgi");
  EXPECT_EQ(top[2]->objectName(), "raporlar1");

  EXPECT_EQ(ItemsOf(ana->sinav), Expected({{"OSS", "&Tıp Fakültesi", true},
                                           {"dbs", "&Yüksekokul", true},
                                           {"sep1", "-", true},
                                           {"grupgir", "&Grup Bilgi Girişi", true},
                                           {"dosduz", "Dosya Dü&zenleme", true},
                                           {"sinavdegis", "Sınav &No Değiştir", true},
                                           {"sinavsil", "Sına&v Sil", true},
                                           {"sep2", "-", true},
                                           {"ipucu", "İ&pucu", false},
                                           {"gensab", "Genel Sa&bitler", true},
                                           {"sep3", "-", true},
                                           {"cikis", "Çı&kış", true}}));
  EXPECT_EQ(ItemsOf(ana->bilgi), Expected({{"cevap", "&Cevap Anahtarları", true},
                                           {"sabit", "&Sabit bilgiler", true},
                                           {"optik", "&Optik Okuyucu", true},
                                           {"kontrol", "&Kontrol", true},
                                           {"degerlendirme", "&Değerlendirme", true}}));
  // Two of the nine reports are visible. The other seven must still be present as hidden actions,
  // in this order.
  EXPECT_EQ(ItemsOf(ana->raporlar1),
            Expected({{"karneliste", "&Karne ve Listeler", true},
                      {"fre1", "&Soru Analizi (Genel)", true},
                      {"fre2", "Soru &Analizi (Alt alta)", false},
                      {"OgrFrek", "Soru Analizi (Öğrenci)", false},
                      {"pugrgraf", "Puanlara Göre Karşılaştırmalı Grup &Grafiği", false},
                      {"degrgraf", "Derslere Göre Karşılaştırmalı Gru&p Grafiği", false},
                      {"grbbaz_tum", "Grup Bazında Tüm Sınavlar Listesi", false},
                      {"ogrbaztum", "Öğrenci &Bazında Tüm Sınavlar Listesi", false},
                      {"grbaztum", "Grup Ba&zında Tüm Sınavlar Listesi", false}}));
  // The table above compares visibility only; fre2 must also be disabled.
  EXPECT_FALSE(ana->fre2->isEnabled());
  EXPECT_TRUE(ana->OSS->isCheckable());
  EXPECT_TRUE(ana->OSS->isChecked());
}

TEST_F(AnaTest, TheToolbarHasSeventeenPositionsWithTheirKeysAndTooltips) {
  Started();
  struct Position {
    int position;
    const char* key;  // nullptr: separator
    const char* tooltip;
  };
  // Positions count from 1 and a separator takes one too: "cikis" is the ninth button but stands
  // at position 15.
  const Position table[] = {
      {1, nullptr, nullptr},          {2, "Degis", "Sınav No Değiştir"}, {3, nullptr, nullptr},
      {4, "OptikOku", ""},            {5, "cevap", ""},                  {6, "sabit", ""},
      {7, "kontrol", ""},             {8, "deger", "Değerlendirme"},     {9, nullptr, nullptr},
      {10, "karne", "Listeler"},      {11, nullptr, nullptr},            {12, nullptr, nullptr},
      {13, nullptr, nullptr},         {14, "duzen", "Dosya Düzenleme"},  {15, "cikis", "Çıkış"},
      {16, nullptr, nullptr},         {17, "fullscr", "Ekranı Kapla"},
  };
  EXPECT_EQ(ana->Toolbar1->actions().size(), 17);
  // At 15 twips to the pixel, 660 / 15 = 44. Panel positions elsewhere are counted from below this
  // height.
  EXPECT_EQ(ana->Toolbar1->height(), 44);  // 660 twips
  for (const Position& p : table) {
    SCOPED_TRACE(p.position);
    QAction* button = ana->ToolbarButton(p.position);
    ASSERT_NE(button, nullptr);
    if (!p.key) {
      EXPECT_TRUE(button->isSeparator());
      continue;
    }
    EXPECT_EQ(button->data().toString(), p.key);
    // An action without a tooltip falls back to its text, so an expected "" also rules out a
    // caption showing through as the tooltip.
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(p.tooltip));
    // Either way only the icon is seen on the button, which is why the icon may not be missing.
    EXPECT_TRUE(button->text().isEmpty() || ana->Toolbar1->toolButtonStyle() == Qt::ToolButtonIconOnly);
    EXPECT_FALSE(button->icon().isNull());
  }
}

// Locking twice and unlocking once must leave everything enabled: the lock is a flag, not a
// counter, so one unlock releases it for every holder.
TEST_F(AnaTest, TheLockIsNotCountedAndCoversTheTopMenusTheToolbarAndTheChooser) {
  Started();
  // Reads the five widgets afresh at each call, so the same lambda serves before, during and after
  // the lock.
  const auto enabled = [&] {
    return std::vector<bool>{ana->bilgi->menuAction()->isEnabled(), ana->sinav->menuAction()->isEnabled(),
                             ana->raporlar1->menuAction()->isEnabled(), ana->Toolbar1->isEnabled(),
                             ana->Frame13->isEnabled()};
  };
  const std::vector<bool> all(5, true), none(5, false);
  EXPECT_EQ(enabled(), all);
  ana->LockMainMenus();
  ana->LockMainMenus();
  EXPECT_EQ(enabled(), none);
  // True means that the closing is refused, so the result follows the lock.
  EXPECT_TRUE(ana->Form_QueryUnload());
  ana->UnlockMainMenus();
  EXPECT_EQ(enabled(), all);
  ana->UnlockMainMenus();  // harmless
  EXPECT_EQ(enabled(), all);
  EXPECT_FALSE(ana->Form_QueryUnload());
}

TEST_F(AnaTest, ClosingIsRefusedWhileTheMenusAreLocked) {
  Started();
  ana->show();
  // Opening the report panel takes the lock, and its Command5 gives it back. The refusal in
  // between is silent: the window just stays, without a message.
  ana->karneliste_Click();
  EXPECT_FALSE(ana->close());
  EXPECT_TRUE(ana->isVisible());
  EXPECT_TRUE(prompts.messages.empty());
  ana->Command5->click();
  EXPECT_TRUE(ana->close());
  EXPECT_FALSE(ana->isVisible());
}

TEST_F(AnaTest, ToolbarKeysAreMatchedExactlyWithCase) {
  Started();
  ana->Command45->click();  // hide the chooser
  // The chooser is hidden and endCount is 0 at this point, so a key wrongly taken for "Degis"
  // would show the chooser and one taken for "cikis" would raise the count.
  for (const char* nothing : {"detay", "DEGIS", "degis", "oss", "", "Cikis"}) {
    ana->Toolbar1_ButtonClick(nothing);
    EXPECT_TRUE(ana->Frame13->isHidden()) << nothing;
    EXPECT_EQ(endCount, 0) << nothing;
  }
  ana->Toolbar1_ButtonClick("Degis");
  EXPECT_FALSE(ana->Frame13->isHidden());

  // Leaves the faculty mode first; OSS is checked from the start, so "Oss" would otherwise have
  // nothing to change.
  ana->dbs_Click();
  ana->Toolbar1_ButtonClick("Oss");
  EXPECT_TRUE(ana->OSS->isChecked());

  ana->Toolbar1_ButtonClick("karne");
  EXPECT_FALSE(ana->Frame3->isHidden());
  // Gives back the lock that "karne" took.
  ana->Command5->click();

  // The end callback only counts here and the window lives on, so the toolbar key and the menu
  // entry can be tried one after the other.
  ana->Toolbar1_ButtonClick("cikis");
  EXPECT_EQ(endCount, 1);
  ana->cikis->trigger();
  EXPECT_EQ(endCount, 2);
}

TEST_F(AnaTest, TheFullScreenButtonTogglesAndItsTooltipFollowsTheWindow) {
  Started();
  ana->show();
  QAction* full = ana->ToolbarButton(17);
  ana->Toolbar1_ButtonClick("fullscr");
  EXPECT_TRUE(ana->isMaximized());
  EXPECT_EQ(full->toolTip(), "Önceki boyut");
  ana->Toolbar1_ButtonClick("fullscr");
  EXPECT_FALSE(ana->isMaximized());
  EXPECT_EQ(full->toolTip(), "Ekranı kapla");
  // Leaving the maximised state brings back the design size: 11205 / 15 = 747 and 9210 / 15 = 614.
  EXPECT_EQ(ana->size(), QSize(747, 614));  // 11205 x 9210 twips

  // The pointer over the toolbar refreshes the tooltip from the window state.
  full->setToolTip("Ekranı Kapla");
  // The event goes to the tool button that shows the action, the widget the pointer would enter.
  // The text set above has a capital K and so differs from both refreshed texts; the check fails
  // if the event does nothing.
  QWidget* button = ana->Toolbar1->widgetForAction(full);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(button, &enter);
  EXPECT_EQ(full->toolTip(), "Ekranı kapla");
  // Maximised without the button this time, so the tooltip has to come from the window's state and
  // not from the number of clicks.
  ana->showMaximized();
  QApplication::sendEvent(button, &enter);
  EXPECT_EQ(full->toolTip(), "Önceki boyut");
}

TEST_F(AnaTest, TheTipsWindowHasItsCaptionAndText) {
  Started();
  // The tips window is modal, so the click further down returns only after it has closed. The
  // timer is therefore queued first and fires inside the window's own event loop, where it can
  // check the contents and press the button.
  QTimer::singleShot(0, [] {
    QWidget* tips = QApplication::activeModalWidget();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->windowTitle(), "İpucu");
    auto* text = tips->findChild<QPlainTextEdit*>("Text1");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->toPlainText().startsWith("İpuçları : "));
    auto* ok = tips->findChild<QPushButton*>("Command1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "&Tamam");
    ok->click();
  });
  ana->Toolbar1_ButtonClick("ipucu");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace

namespace {

TEST_F(AnaTest, TheGeneralSettingsFormIsModelessWithoutOwnerAndOpensOnce) {
  Started();
  ana->gensab->trigger();
  ana->gensab->trigger();
  std::vector<GenSabit*> forms;
  // The form has no parent and cannot be found through ana, so all top-level windows are searched.
  // Only visible ones count: the second trigger must not have opened another.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* g = qobject_cast<GenSabit*>(w); g && g->isVisible()) forms.push_back(g);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0]->parentWidget(), nullptr);
  EXPECT_FALSE(forms[0]->isModal());
  // Unlike the panels, this form takes no lock, so the main window stays usable beside it.
  EXPECT_FALSE(ana->MenusLocked());
  // No parent would take the form down with the window, and left open it would count in a later
  // search.
  forms[0]->close();
}

}  // namespace
