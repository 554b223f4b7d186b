/*
 * Runs the dialog that edits the constants of the current vocational exam, one open editor at a
 * time. The boxes are built from the kVocationalBoxes table, and their contents travel as one
 * VocationalTexts value: Texts gathers it, the editor object loads or saves it, ShowTexts writes
 * it back. Activation reloads the boxes, and a save that is not refused closes the window. The
 * exit button, Esc, the window's close and the destructor lead to Form_Unload, which does its work
 * once.
 */
#include "constants/forms/frm_sabitd.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/forms/box_text.h"
#include "app/forms/form_units.h"
#include "app/forms/upper_case_typing.h"
#include "app/forms/window_activation.h"

namespace {

using constants::kVocationalBoxes;

// QPointer turns null when the dialog is deleted, so the pointer kept here does not dangle after
// WA_DeleteOnClose.
QPointer<frmSABITd>& OpenEditor() {
  static QPointer<frmSABITd> editor;
  return editor;
}

constexpr int kLabelLeft = 240, kBoxLeft = 3360, kFirstTop = 240, kLineStep = 480, kBoxWidth = 3600;

}  // namespace

frmSABITd* OpenVocationalConstantsEditor() {
  // A closed editor may still await its deletion; Unloaded keeps it from being taken for an open
  // one.
  frmSABITd* editor = OpenEditor().data();
  return editor && !editor->Unloaded() ? editor : nullptr;
}

void ShowVocationalConstantsEditor(app::AppState& state, forms::Prompts& prompts, std::function<void()> closed) {
  if (frmSABITd* open = OpenVocationalConstantsEditor()) {
    // The open editor keeps its own callback; the one passed in now is dropped.
    open->activateWindow();
    return;
  }
  auto* editor = new frmSABITd(state, prompts, std::move(closed));
  OpenEditor() = editor;
  editor->show();
}

frmSABITd::frmSABITd(app::AppState& state, forms::Prompts& prompts, std::function<void()> closed)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      prompts_(prompts),
      closed_(std::move(closed)) {
  setObjectName("frmSABITd");
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Sabitlerin Girilmesi"));
  forms::SetFormFont(this);
  auto* typing = new UpperCaseTyping(this);
  int top = kFirstTop;
  for (const constants::VocationalBox& box : kVocationalBoxes) {
    const auto i = static_cast<size_t>(box.index);
    lblLabels[i] = new QLabel(QString::fromUtf8(box.caption), this);
    lblLabels[i]->setObjectName(QStringLiteral("lblLabels(%1)").arg(box.index));
    forms::PlaceTwips(lblLabels[i], kLabelLeft, top + 45, kBoxLeft - kLabelLeft - 60, 255);
    txtFields[i] = new QLineEdit(this);
    txtFields[i]->setObjectName(QStringLiteral("txtFields(%1)").arg(box.index));
    txtFields[i]->setMaxLength(box.typingLimit);
    typing->Watch(txtFields[i]);
    forms::PlaceTwips(txtFields[i], kBoxLeft, top, kBoxWidth, 330);
    // Command1 is read when Enter is pressed, so the button may be created after this loop.
    connect(txtFields[i], &QLineEdit::returnPressed, this, [this] { Command1->click(); });
    top += kLineStep;
  }
  txtFields[constants::kVocationalExamNumberBox]->setEnabled(false);
  Command1 = new QPushButton(QStringLiteral("Kay&det"), this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  forms::PlaceTwips(Command1, kBoxLeft, top + 120, 1575, 495);
  Command2 = new QPushButton(QStringLiteral("Çı&kış"), this);
  Command2->setObjectName("Command2");
  forms::PlaceTwips(Command2, kBoxLeft + kBoxWidth - 1575, top + 120, 1575, 495);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // top has moved past the last row, so the height follows the number of boxes; the width is 3360
  // + 3600 + 360 = 7320 twips.
  setFixedSize(forms::Px(kBoxLeft + kBoxWidth + 360), forms::Px(top + 120 + 495 + 360));

  activation_ = new WindowActivationWatch(this, [this] { Form_Activate(); });
  // Form_Activate uses editor_, so it has to exist before the window is first shown.
  Form_Load();
}

frmSABITd::~frmSABITd() { Form_Unload(); }

void frmSABITd::Form_Load() { editor_ = std::make_unique<constants::VocationalConstantsEditor>(state_.programFolder); }

void frmSABITd::Form_Activate() {
  ++activations_;
  // The present texts go in, so a box that Activate leaves alone keeps its content.
  constants::VocationalTexts texts = Texts();
  editor_->Activate(state_.context.currentVocationalExamNo, texts);
  ShowTexts(texts);
}

void frmSABITd::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  activation_->Shown();
}

void frmSABITd::Form_Unload() {
  // closeEvent and the destructor both come here; the flag keeps closed_ from running twice.
  if (unloaded_) return;
  hide();
  // Set before closed_ runs, so that the callback no longer finds this editor open.
  unloaded_ = true;
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (editor_) editor_->Close();
  if (closed_) closed_();
}

void frmSABITd::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

// Esc takes the way of the exit button, so that closeEvent and the unload run.
void frmSABITd::reject() { Command2_Click(); }

void frmSABITd::Command1_Click() {
  // A box its field refuses keeps the form open with the edits; a stored save closes silently.
  if (std::optional<std::string> refusal = editor_->Save(state_.context.currentVocationalExamNo, Texts(), state_.context)) {
    prompts_.Message(this, QString::fromStdString(*refusal), forms::kProgramTitle, forms::Icon::Exclamation);
    return;
  }
  close();
}

void frmSABITd::Command2_Click() { close(); }

constants::VocationalTexts frmSABITd::Texts() const {
  constants::VocationalTexts texts;
  for (const constants::VocationalBox& box : kVocationalBoxes)
    texts[static_cast<size_t>(box.index)] = txtFields[static_cast<size_t>(box.index)]->text().toStdString();
  return texts;
}

void frmSABITd::ShowTexts(const constants::VocationalTexts& texts) {
  for (const constants::VocationalBox& box : kVocationalBoxes) {
    QLineEdit* field = txtFields[static_cast<size_t>(box.index)];
    forms::WriteBoxText(field, QString::fromStdString(texts[static_cast<size_t>(box.index)]), box.typingLimit);
  }
}
