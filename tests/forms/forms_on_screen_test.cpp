// Every form of the program on a 1280 x 800 screen: the window with its frame fits, and every
// control lies inside the window, in the frames and panels that hold it, shown or not.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "ana_fixture.h"
#include "app/forms/frm_ipucu.h"
#include "app/forms/frm_login.h"
#include "app/forms/gen_sabit.h"
#include "constants/forms/frm_sabitd.h"
#include "constants/forms/frm_sabitler.h"
#include "intake/forms/frm_dbsgecici.h"
#include "intake/forms/frm_grid.h"
#include "intake/forms/frm_gruplar.h"
#include "intake/forms/sheet_intake.h"
#include "keys/forms/answer_key_panels.h"
#include "keys/forms/frm_dbs_puan.h"
#include "reports/forms/report_panel.h"

namespace {

constexpr QSize kScreen(1280, 800);
// What a window manager adds: a title bar and a border round the window.
constexpr int kTitleBarPx = 32, kBorderPx = 4;

bool IsControl(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w);
}

// The controls of `form`'s own window that lie outside it, by name or caption.
std::string ControlsOffTheForm(QWidget* form) {
  QStringList off;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (w->window() != form || !IsControl(w)) continue;
    const QRect place(w->mapTo(form, QPoint(0, 0)), w->size());
    if (form->rect().contains(place)) continue;
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    const auto* label = qobject_cast<const QLabel*>(w);
    off << (!w->objectName().isEmpty() ? w->objectName() : button ? button->text() : label ? label->text() : "?");
  }
  return off.join(", ").toStdString();
}

class FormsOnScreenTest : public AnaTest {};

TEST_F(FormsOnScreenTest, EveryFormFitsA1280By800Screen) {
  Ana& main = Started();
  intake::forms::InstallSheetIntake(main);
  keysforms::InstallAnswerKeyPanels(main);
  reports_forms::InstallReports(main);
  ConstantsEditorShared shared(state);
  const std::function<std::unique_ptr<QWidget>()> none;
  const struct {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;  // none: the main window itself
  } forms[] = {
      {"Ana", none},
      {"frmLogin", [&] {
         auto login = std::make_unique<frmLogin>(nullptr, state, prompts, [] {});
         login->Command1_Click();  // at its largest, with the new password's boxes
         return login;
       }},
      {"GenSabit", [&] { return std::make_unique<GenSabit>(state, prompts); }},
      {"frmIpucu", [&] { return std::make_unique<frmIpucu>(&main); }},
      {"frmSABITLER", [&] { return std::make_unique<frmSABITLER>(state, prompts, shared, [] {}); }},
      {"frmSABITd", [&] { return std::make_unique<frmSABITd>(state, prompts, [] {}); }},
      {"frmDBSGECICI", [&] { return std::make_unique<frmDBSGECICI>(state, prompts, [] {}); }},
      {"frmGruplar", [&] { return std::make_unique<frmGruplar>(state, prompts, &main); }},
      {"frmDBSPuan", [&] { return std::make_unique<keysforms::frmDBSPuan>(state, prompts, &main); }},
      {"FrmGrid", [&] {
         auto grid = std::make_unique<intake::forms::FrmGrid>(&main, state, prompts, intake::forms::FrmGrid::Faculty());
         grid->setGeometry(QRect(QPoint(0, 0), kScreen - QSize(2 * kBorderPx, kTitleBarPx + kBorderPx)));
         return grid;
       }},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.name);
    std::unique_ptr<QWidget> made = f.make ? f.make() : nullptr;
    QWidget* form = made ? made.get() : &main;
    EXPECT_LE(form->width() + 2 * kBorderPx, kScreen.width());
    EXPECT_LE(form->height() + kTitleBarPx + kBorderPx, kScreen.height());
    EXPECT_EQ(ControlsOffTheForm(form), "");
  }
}

}  // namespace
