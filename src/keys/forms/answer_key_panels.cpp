/*
 * Creates the two answer-key panels and fills the main window's callbacks for opening them and for
 * taking a sheet as the key. The callbacks hold plain pointers, so the window and the panels must
 * outlive each call.
 */
#include "keys/forms/answer_key_panels.h"

#include "app/forms/ana.h"
#include "keys/forms/frame1.h"
#include "keys/forms/frame8.h"
#include "keys/forms/frm_dbs_puan.h"
#include "keys/forms/sheet_key_action.h"

namespace keysforms {

AnswerKeyPanels InstallAnswerKeyPanels(Ana& ana, const AnswerKeyHooks& hooks) {
  // KeyEditorPanel parents each to the window's central widget, so Qt deletes them; the struct
  // owns nothing.
  AnswerKeyPanels panels{new Frame1(ana), new Frame8(ana)};
  ana.subsystems.openAnswerKeys = [panels](app::Mode mode) {
    if (mode == app::Mode::Faculty)
      panels.frame1->Open();
    else
      panels.frame8->Open();
  };
  Ana* window = &ana;
  // The sheet editors' "&Cevap Anahtarı Olarak Ata": the delete question follows a stored key only.
  ana.subsystems.takeSheetAsKey = [window](const AnaSubsystems::SheetOnScreen& sheet) {
    if (TakeSheetAsKey(window->state, window->prompts, window, sheet.mode, sheet.booklet, sheet.answerRows) &&
        sheet.deleteSheet)
      sheet.deleteSheet();
  };
  // Null when the caller has no such hook to fill.
  if (hooks.pointTable) {
    *hooks.pointTable = [window](QWidget* editor) { ShowQuestionPointTable(window->state, window->prompts, editor); };
  }
  return panels;
}

}  // namespace keysforms
