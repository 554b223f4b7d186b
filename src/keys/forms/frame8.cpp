/*
 * Binds the shared key panel to the vocational mode with two rows and adds a caption beside the
 * chooser.
 */
#include "keys/forms/frame8.h"

#include "app/forms/ana.h"

namespace keysforms {

Frame8::Frame8(Ana& ana)
    : KeyEditorPanel(ana, app::Mode::Vocational, {"Frame8", {10, 11}, "Combo5", "Command18", "Command19"}),
      Combo5(chooser),
      Command18(saveButton),
      Command19(exitButton) {
  auto* caption = new QLabel(QStringLiteral("Test"), this);
  caption->setObjectName("testCaption");
  caption->move(chooser->geometry().right() + 24, 12);
}

// Index 10 is rows[0] and 11 is rows[1]; others give null.
QLineEdit* Frame8::txtFields(int index) const {
  return index == 10 || index == 11 ? rows[static_cast<std::size_t>(index - 10)] : nullptr;
}

}  // namespace keysforms
