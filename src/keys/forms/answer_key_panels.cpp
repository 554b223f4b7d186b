#include "keys/forms/answer_key_panels.h"

#include "app/forms/ana.h"
#include "keys/forms/frame1.h"
#include "keys/forms/frame8.h"

namespace keysforms {

AnswerKeyPanels InstallAnswerKeyPanels(Ana& ana) {
  AnswerKeyPanels panels{new Frame1(ana), new Frame8(ana)};
  ana.subsystems.openAnswerKeys = [panels](app::Mode mode) {
    if (mode == app::Mode::Faculty)
      panels.frame1->Open();
    else
      panels.frame8->Open();
  };
  return panels;
}

}  // namespace keysforms
