#include "keys/forms/answer_key_panels.h"

#include "app/forms/ana.h"
#include "keys/forms/frame1.h"
#include "keys/forms/frame8.h"
#include "keys/forms/frm_dbs_puan.h"
#include "keys/forms/sheet_key_action.h"

namespace keysforms {

AnswerKeyPanels InstallAnswerKeyPanels(Ana& ana, const AnswerKeyHooks& hooks) {
  AnswerKeyPanels panels{new Frame1(ana), new Frame8(ana)};
  ana.subsystems.openAnswerKeys = [panels](app::Mode mode) {
    if (mode == app::Mode::Faculty)
      panels.frame1->Open();
    else
      panels.frame8->Open();
  };
  // "&Cevap Anahtarı Olarak Ata" of the sheet editors; a stored key goes on to the editor's delete.
  Ana* owner = &ana;
  ana.subsystems.takeSheetAsKey = [owner](const AnaSubsystems::SheetOnScreen& sheet) {
    std::vector<QString> rows;
    for (const std::string& row : sheet.answerRows) rows.push_back(QString::fromStdString(row));
    if (TakeSheetAsKey(owner->state, owner->prompts, owner, sheet.mode, QString::fromStdString(sheet.booklet), rows) &&
        sheet.deleteSheet)
      sheet.deleteSheet();
  };
  if (hooks.pointTable) {
    Ana* window = &ana;
    *hooks.pointTable = [window](QWidget* editor) { ShowQuestionPointTable(window->state, window->prompts, editor); };
  }
  return panels;
}

}  // namespace keysforms
