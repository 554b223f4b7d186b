/*
 * Binds the shared key panel to the faculty mode with five rows and adds the button that derives
 * the other booklets' keys. The derivation works on the texts on screen and leaves the boxes as
 * they are.
 */
#include "keys/forms/frame1.h"

#include "app/forms/ana.h"
#include "app/forms/wrapping_button.h"
#include "keys/key_derivation.h"

namespace keysforms {

// The base constructor has made the widgets by the time these members copy its pointers.
Frame1::Frame1(Ana& ana)
    : KeyEditorPanel(ana, app::Mode::Faculty, {"Frame1", {0, 2, 1, 3, 4}, "Combo1", "Command1", "Command2"}),
      Combo1(chooser),
      Command1(saveButton),
      Command2(exitButton),
      Label10(warning) {
  Label10->setObjectName("Label10");
  Command16 = new forms::WrappingButton(QStringLiteral("Sabitlere göre BCDE kitapçıklarının cevaplarını otomatik yaz"), this);
  Command16->setObjectName("Command16");
  Command16->setGeometry(Command2->geometry().right() + 12, Command2->y(), 300, 40);
  connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
}

// The swap of 1 and 2 is its own inverse: txtFields(1) gives rows[2], the box the base named
// "txtFields(1)". Other indexes give null.
QLineEdit* Frame1::txtFields(int index) const {
  static constexpr int kRowOfIndex[5] = {0, 2, 1, 3, 4};
  return index >= 0 && index < 5 ? rows[static_cast<std::size_t>(kRowOfIndex[index])] : nullptr;
}

void Frame1::Command16_Click() {
  ana_.SetStatus(QString());
  keys::DerivationResult result = keys::DeriveAndStoreKeys(ana_.state, RowTexts());
  if (!result.message.empty()) ana_.ShowMessage(QString::fromStdString(result.message));
}

}  // namespace keysforms
