/*
 * Binds the faculty constants window to EditorBoxes, which holds the values and their rules while
 * the widgets mirror them. Operator input goes through OperatorEdited, OperatorClickedCheck and
 * eventFilter into boxes_; changes come back through the listener to Show, which writes boxes,
 * checks and lists with their signals blocked so that the write is not taken for input. Activation
 * runs LoadEditor, Command1 saves, Command5 picks a workbook and Command6 imports from it.
 * Database handles, import path and file dialog sit in the shared object; Form_Unload releases the
 * handles before it calls closed_.
 */
#include "constants/forms/frm_sabitler.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <filesystem>

#include "app/forms/box_text.h"
#include "app/forms/cls_dialog.h"
#include "app/forms/form_units.h"
#include "app/forms/upper_case_typing.h"
#include "app/forms/window_activation.h"
#include "constants/constants_save.h"
#include "constants/practical_import.h"
#include "data/db_error.h"
#include "text/cp1254.h"

using constants::BoxArray;
using constants::Control;

ConstantsEditorShared::ConstantsEditorShared(app::AppState& state)
    : importDialog(std::make_unique<clsDialog>(state.dialogDefaultExt)) {}
// Deleting the clsDialog held by unique_ptr needs its complete type, which is included here.
ConstantsEditorShared::~ConstantsEditorShared() = default;

namespace {

// A state other than ticked or greyed shows as unchecked.
Qt::CheckState QtState(int state) {
  return state == constants::kTicked ? Qt::Checked
         : state == constants::kGreyed ? Qt::PartiallyChecked
                                       : Qt::Unchecked;
}

}  // namespace

frmSABITLER::frmSABITLER(app::AppState& state, forms::Prompts& prompts, ConstantsEditorShared& shared,
                         std::function<void()> closed)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      prompts_(prompts),
      shared_(shared),
      closed_(std::move(closed)) {
  setObjectName("frmSABITLER");
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(kEditorCaption);
  forms::SetFormFont(this);
  forms::SetBackground(this, forms::FacultyColour());
  setFixedSize(forms::Px(kWidthTwips), forms::Px(kHeightTwips));

  // Load sets recalcEnabled to false, and EditorBoxes is given that flag next, so the load comes
  // first.
  Form_Load();
  boxes_ = std::make_unique<constants::EditorBoxes>(shared_.editorState.recalcEnabled,
                                                    state_.settings.fractionalThresholds != 0);
  BuildHeader();
  BuildGrid();
  BuildPracticalFrame();
  BuildBottomBar();
  // Set after the widgets are built, because Show dereferences them.
  boxes_->SetListener([this](const constants::ControlRef& ref) { Show(ref); });

  activation_ = new WindowActivationWatch(this, [this] { Form_Activate(); });
}

frmSABITLER::~frmSABITLER() { Form_Unload(); }

// ---------------------------------------------------------------- life

void frmSABITLER::Form_Load() { shared_.editorState.Load(state_.programFolder); }

void frmSABITLER::Form_Activate() {
  ++activations_;
  constants::LoadInputs inputs{state_.context.currentExamNo, state_.context.institutionName, shared_.today};
  // The values are written into boxes_, not into the widgets; these follow through the listener.
  constants::LoadEditor(*boxes_, shared_.editorState, inputs, state_.context.thresholdFlags);
}

void frmSABITLER::WindowBecameActive(QWidget* previouslyActive) {
  // A move of activation that does not come from another window causes no reload.
  if (WindowActivationWatch::ComesFromOtherWindow(this, previouslyActive)) Form_Activate();
}

void frmSABITLER::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  activation_->Shown();
}

void frmSABITLER::Form_Unload() {
  // Reached from closeEvent and again from the destructor; the second call ends here.
  if (unloaded_) return;
  hide();
  unloaded_ = true;
  // Every handle goes, so that the maintenance finds sinav.mdb free; the next Load opens afresh.
  shared_.editorState.Release();
  // Comes last, so that the callback already finds the handles released and the window hidden.
  if (closed_) closed_();
}

void frmSABITLER::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

// Esc closes as the exit button does, so that closeEvent and the unload run.
void frmSABITLER::reject() { Command2_Click(); }

// ---------------------------------------------------------------- buttons

void frmSABITLER::Tell(const QString& text, const QString& title, forms::Icon icon) {
  prompts_.Message(this, text, title, icon);
}

void frmSABITLER::Command1_Click() {
  // The editor closes only when everything was stored; a refusal leaves it open with the edits.
  if (std::optional<std::string> refusal = constants::SaveConstants(*boxes_, shared_.editorState, state_)) {
    QString text = QString::fromStdString(*refusal);
    text.replace(QChar('\r'), QChar('\n'));
    Tell(text);
    return;
  }
  close();
}

void frmSABITLER::Command2_Click() { close(); }

void frmSABITLER::Command3_Click() { Tell(kNotPreparedMessage, kNotPreparedTitle, forms::Icon::Stop); }

void frmSABITLER::Command5_Click() {
  // Pairs of description and pattern, with a null character after each part. They are joined as
  // QChar(0), since a QString keeps embedded nulls where a plain literal would end at the first.
  const QString filter = QStringLiteral("Excel Dosyaları") + QChar(0) + QStringLiteral("*.xls") + QChar(0) +
                         QStringLiteral("Tüm Dosyalar") + QChar(0) + QStringLiteral("*.*") + QChar(0);
  const QString path = prompts_.ShowOpen(*shared_.importDialog, this, kOpenTitle, QString(), filter, 0);
  // Stored before the checks, so a cancelled dialog also empties the path that Command6 would
  // import from.
  shared_.editorState.importFilePath = path.toStdString();
  if (path.isEmpty()) return;
  // With an error code exists does not throw; a path that cannot be examined counts as not found.
  std::error_code ignored;
  if (!std::filesystem::exists(std::filesystem::path(path.toStdString()), ignored)) {
    Tell(path + QString::fromUtf8(constants::kFileNotFoundSuffix));
    return;
  }
  std::vector<constants::ComboEntry> columns;
  QString failure;
  try {
    const std::vector<std::string> names = constants::WorkbookColumnNames(path.toStdString());
    // The slot of an entry is its zero-based column position: the third name carries 2.
    for (std::size_t i = 0; i < names.size(); ++i) columns.push_back({names[i], static_cast<int>(i)});
  } catch (const data::DbError& e) {
    failure = QString::fromUtf8(e.what());
  }
  // When reading the names failed, columns is still empty, so both lists are emptied before the
  // failure is told.
  boxes_->SetComboEntries(2, columns);
  boxes_->SetComboEntries(3, columns);
  if (!failure.isEmpty()) Tell(failure);
}

void frmSABITLER::Command6_Click() {
  // Each entry carries its course slot or column position.
  auto chosen = [this](int combo) -> std::optional<int> {
    // The position in the list is not the value wanted: the slot of the entry there is passed on,
    // and nothing chosen stays nullopt.
    const std::optional<int> position = boxes_->ComboCurrent(combo);
    if (!position) return std::nullopt;
    return boxes_->ComboEntries(combo).at(*position).slot;
  };
  const constants::ImportRequest request{state_.programFolder, shared_.editorState.importFilePath,
                                         state_.context.currentExamNo, chosen(1), chosen(2), chosen(3)};
  QString message = QString::fromStdString(constants::ImportPracticalPoints(request));
  // An empty result means there is nothing to tell the operator.
  if (message.isEmpty()) return;
  message.replace(QChar('\r'), QChar('\n'));
  Tell(message);
}

void frmSABITLER::Command9_Click() {
  if (!shared_.actions.pointTable) {
    Tell(kNotYetAvailableMessage);
    return;
  }
  shared_.actions.pointTable(this);
  // The table was modal over the editor: the editor is active again, whatever the window manager says.
  Form_Activate();
}

// ---------------------------------------------------------------- binding

int frmSABITLER::TypingLimit(BoxArray array, int index) {
  switch (array) {
    // Counts take 3 characters, thresholds 4: index 14 is the count of row 15 and gives 3, index
    // 15 is the threshold of row 1 and gives 4.
    case BoxArray::TxtFields: return constants::RowOfCountBox(index) ? 3 : 4;
    case BoxArray::TxtFields1:
      switch (index) {
        case constants::kExamNumberBox: return 4;
        case constants::kDateBox: return 10;
        case constants::kInstitutionBox:
        case constants::kDescriptionBox: return 50;
        case constants::kPenaltyBox: return 1;
        default: return 10;
      }
    case BoxArray::Text1: return 20;
    case BoxArray::Text3: return 2;
    // 0 stands for no limit; OperatorEdited then leaves the maximum length alone.
    default: return 0;
  }
}

QLineEdit* frmSABITLER::Box(BoxArray array, int index) const {
  switch (array) {
    case BoxArray::TxtFields: return txtFields.at(index);
    case BoxArray::TxtFields1: return txtFields1.at(index);
    case BoxArray::Text1: return Text1.at(index);
    case BoxArray::Text2: return Text2.at(index);
    case BoxArray::Text3: return Text3.at(index);
    case BoxArray::Text4: return Text4.at(index);
    case BoxArray::Text5: return Text5.at(index);
  }
  return nullptr;
}

void frmSABITLER::ShowText(BoxArray array, int index) {
  QLineEdit* box = Box(array, index);
  if (!box) return;
  const QString text = QString::fromStdString(boxes_->Text(array, index));
  // An equal text is not written again, so the cursor and selection stay put when the box already
  // shows what boxes_ holds.
  if (box->text() == text) return;
  const QSignalBlocker blocker(box);
  forms::WriteBoxText(box, text, TypingLimit(array, index));
}

void frmSABITLER::ShowCombo(int combo) {
  QComboBox* list = combo == 1 ? Combo1 : combo == 2 ? Combo2 : Combo3;
  const QSignalBlocker blocker(list);
  const std::vector<constants::ComboEntry>& entries = boxes_->ComboEntries(combo);
  // The list is rebuilt only when its count, a text or a slot differs from the entries.
  bool same = list->count() == static_cast<int>(entries.size());
  for (int i = 0; same && i < list->count(); ++i)
    same = list->itemText(i).toStdString() == entries[i].text && list->itemData(i).toInt() == entries[i].slot;
  if (!same) {
    list->clear();
    for (const constants::ComboEntry& entry : entries)
      list->addItem(QString::fromStdString(entry.text), entry.slot);
  }
  // Follows the rebuild, because clear drops the selection; -1 shows no entry as chosen.
  list->setCurrentIndex(boxes_->ComboCurrent(combo).value_or(-1));
}

void frmSABITLER::Show(const constants::ControlRef& ref) {
  switch (ref.control) {
    case Control::Box: ShowText(ref.array, ref.index); break;
    case Control::Check1: {
      const QSignalBlocker blocker(Check1);
      Check1->setCheckState(QtState(boxes_->Check1()));
      // The enabled state is mirrored along with the tick, as the rules can change either.
      Check1->setEnabled(boxes_->Check1Enabled());
      break;
    }
    case Control::Check2: {
      const QSignalBlocker blocker(Check2);
      Check2->setCheckState(QtState(boxes_->Check2()));
      break;
    }
    case Control::Check3: {
      const QSignalBlocker blocker(Check3[ref.index]);
      Check3[ref.index]->setCheckState(QtState(boxes_->Check3(ref.index)));
      break;
    }
    case Control::LblLabels17: lblLabels17->setEnabled(boxes_->Label17Enabled()); break;
    case Control::LblLabels42: lblLabels42->setText(QString::fromStdString(boxes_->TotalCaption())); break;
    case Control::Combo: ShowCombo(ref.index); break;
  }
}

void frmSABITLER::OperatorEdited(BoxArray array, int index, const QString& text) {
  QLineEdit* box = Box(array, index);
  const int limit = TypingLimit(array, index);
  // setMaxLength cuts a longer text, so the limit is put back only once the text fits. With a
  // limit of 3, a text of 5 characters keeps the present maximum until it is shortened to 3.
  if (limit && text.size() <= limit) box->setMaxLength(limit);
  boxes_->WriteText(array, index, text.toStdString());
}

void frmSABITLER::OperatorClickedCheck(QCheckBox* box) {
  // A click gives clear or ticked; only the load greys a box.
  auto next = [](int state) { return state == constants::kTicked ? constants::kClear : constants::kTicked; };
  if (box == Check1) {
    boxes_->WriteCheck1(next(boxes_->Check1()));
    // Qt has already changed the tick by itself, so the box is drawn again from the state that
    // boxes_ holds after the write.
    Show({Control::Check1});
  } else if (box == Check2) {
    boxes_->WriteCheck2(next(boxes_->Check2()));
  } else {
    // The place in Check3 is the index in boxes_; the caller must pass Check1, Check2 or a member
    // of Check3, since another box would give an index past the end.
    const int index = static_cast<int>(std::find(Check3.begin(), Check3.end(), box) - Check3.begin());
    boxes_->WriteCheck3(index, next(boxes_->Check3(index)));
  }
}

bool frmSABITLER::eventFilter(QObject* watched, QEvent* event) {
  const auto found = std::find(txtFields.begin(), txtFields.end(), watched);
  // The special handling is for the count and threshold boxes; other watched objects go to the
  // base class.
  if (found == txtFields.end()) return QDialog::eventFilter(watched, event);
  const int index = static_cast<int>(found - txtFields.begin());
  // The loss of focus is reported to boxes_ and then still passed on, so that the line edit
  // handles it too.
  if (event->type() == QEvent::FocusOut) boxes_->txtFields_LostFocus(index);
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString typed = key->text();
  // Keys that give no single character, such as the arrows, go to the box unchanged.
  if (typed.size() != 1) return false;
  const int code = text::Cp1254CodeOf(typed.at(0).unicode());
  // A character without a code in code page 1254 is not offered to the key rule and reaches the
  // box as typed.
  if (code < 0) return false;
  // The box's own key handling says what the typed character becomes.
  return RetypeAs(watched, this, *key, code, boxes_->txtFields_KeyPress(index, code));
}
