#include <QObject>
#include <QPointer>

#include "app/forms/ana.h"
#include "constants/forms/frm_sabitd.h"
#include "constants/forms/frm_sabitler.h"

namespace {

// Keeps the editor's run-long state as a child of the main window, so it lives as long as it.
QPointer<frmSABITLER>& OpenEditor() {
  static QPointer<frmSABITLER> editor;
  return editor;
}

class SharedHolder : public QObject {
 public:
  explicit SharedHolder(Ana& ana) : QObject(&ana), shared(ana.state) {}
  // An editor still open goes with the main window, without calling back into it.
  ~SharedHolder() override {
    if (frmSABITLER* editor = OpenEditor().data()) {
      editor->ForgetMainWindow();
      delete editor;
    }
    if (frmSABITd* editor = OpenVocationalConstantsEditor()) {
      editor->ForgetMainWindow();
      delete editor;
    }
  }
  ConstantsEditorShared shared;
};

}  // namespace

frmSABITLER* OpenConstantsEditor() {
  frmSABITLER* editor = OpenEditor().data();
  return editor && !editor->Unloaded() ? editor : nullptr;
}

FrmSabitlerActions& InstallConstantsEditor(Ana& ana) {
  auto* holder = new SharedHolder(ana);
  Ana* window = &ana;
  ana.subsystems.openConstantsEditor = [window, holder](app::Mode mode) {
    if (mode != app::Mode::Faculty) {
      ShowVocationalConstantsEditor(window->state, window->prompts, [window] { window->EditorClosed(); });
      return;
    }
    if (frmSABITLER* open = OpenConstantsEditor()) {
      open->activateWindow();
      return;
    }
    auto* editor = new frmSABITLER(window->state, window->prompts, holder->shared,
                                   [window] { window->EditorClosed(); });
    OpenEditor() = editor;
    editor->show();
  };
  return holder->shared.actions;
}
