#pragma once
// Puts the answer-key panels on the main window and fills its "&Cevap Anahtarları" entry: the
// program and the form tests both go through this.
class Ana;

namespace keysforms {

class Frame1;
class Frame8;

struct AnswerKeyPanels {
  Frame1* frame1;
  Frame8* frame8;
};

AnswerKeyPanels InstallAnswerKeyPanels(Ana& ana);

}  // namespace keysforms
