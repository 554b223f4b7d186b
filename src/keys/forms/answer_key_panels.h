#pragma once
// Puts the answer-key panels on the main window and fills its "&Cevap Anahtarları" entry, the
// sheet editors' sheet-as-key action and the hooks other forms hold for this part: the program
// and the form tests both go through this.
#include <QWidget>
#include <functional>

class Ana;

namespace keysforms {

class Frame1;
class Frame8;

struct AnswerKeyPanels {
  Frame1* frame1;
  Frame8* frame8;
};

// What other forms offer to be filled: "Tablo" of the constants editor (shown over the editor).
struct AnswerKeyHooks {
  std::function<void(QWidget* editor)>* pointTable = nullptr;
};

AnswerKeyPanels InstallAnswerKeyPanels(Ana& ana, const AnswerKeyHooks& hooks = {});

}  // namespace keysforms
