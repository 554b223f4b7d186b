#include "keys/forms/answer_key_panels.h"

#include "app/forms/ana.h"
#include "keys/forms/frame1.h"
#include "keys/forms/frame8.h"
#include "keys/forms/frm_dbs_puan.h"

namespace keysforms {

AnswerKeyPanels InstallAnswerKeyPanels(Ana& ana, const AnswerKeyHooks& hooks) {
  AnswerKeyPanels panels{new Frame1(ana), new Frame8(ana)};
  ana.subsystems.openAnswerKeys = [panels](app::Mode mode) {
    if (mode == app::Mode::Faculty)
      panels.frame1->Open();
    else
      panels.frame8->Open();
  };
  if (hooks.pointTable) {
    Ana* window = &ana;
    *hooks.pointTable = [window](QWidget* editor) { ShowQuestionPointTable(window->state, window->prompts, editor); };
  }
  return panels;
}

}  // namespace keysforms
