/*
 * Carries a run's requests to the operator through the main window: std::string texts become
 * QString, the run's icons and the forms' answers are translated between two sets of enums, and
 * the window's prompts object shows the boxes. One flag keeps setting and restoring the wait
 * pointer paired. The progress callbacks keep their figures in the window's progressTotal and
 * progressDone, so a phase has to begin with a call whose done is 0 before later calls can show a
 * percentage.
 */
#include "app/forms/ana_run_dialogs.h"

#include <QApplication>

#include "app/forms/progress_panel.h"

namespace {

// The logic puts a carriage return between the lines of a message.
QString Shown(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // The pair goes first: were single returns replaced before it, "a\r\nb" would become "a\n\nb"
  // and show an empty line.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  return shown;
}

// Cancel leaves the switch by break, so a value outside the four cases also ends as Cancel, the
// answer that agrees to nothing.
app::RunAnswer FromAnswer(forms::Answer answer) {
  switch (answer) {
    case forms::Answer::Yes: return app::RunAnswer::Yes;
    case forms::Answer::No: return app::RunAnswer::No;
    case forms::Answer::Ok: return app::RunAnswer::Ok;
    case forms::Answer::Cancel: break;
  }
  return app::RunAnswer::Cancel;
}

forms::Icon ToIcon(app::RunIcon icon) {
  switch (icon) {
    case app::RunIcon::Exclamation: return forms::Icon::Exclamation;
    case app::RunIcon::Stop: return forms::Icon::Stop;
    case app::RunIcon::None: break;
  }
  return forms::Icon::None;
}

}  // namespace

AnaRunDialogs::~AnaRunDialogs() {
  // An override cursor belongs to the whole application, so one still set by this object would
  // outlive it.
  if (waitPointer_) QApplication::restoreOverrideCursor();
}

void AnaRunDialogs::Message(const std::string& text, app::RunIcon icon, const std::string& title) {
  ana_.prompts.Message(&ana_, Shown(text), title.empty() ? forms::kProgramTitle : QString::fromStdString(title),
                       ToIcon(icon));
}

app::RunAnswer AnaRunDialogs::AskYesNoCancel(const std::string& text) {
  return FromAnswer(ana_.prompts.AskYesNoCancel(&ana_, Shown(text)));
}

app::RunAnswer AnaRunDialogs::AskOkCancel(const std::string& text) {
  return FromAnswer(ana_.prompts.AskOkCancel(&ana_, Shown(text)));
}

std::optional<std::string> AnaRunDialogs::Input(const std::string& prompt, const std::string& defaultText) {
  const auto typed = ana_.prompts.Input(&ana_, Shown(prompt), forms::kProgramTitle, QString::fromStdString(defaultText));
  // A missing answer stays nullopt, so the caller can tell it from an empty text that was typed.
  if (!typed) return std::nullopt;
  return typed->toStdString();
}

std::string AnaRunDialogs::ChooseFile(const std::string& title, const std::string& folder, const std::string& filter,
                                      long flags) {
  return ana_.prompts
      .ShowOpen(ana_.fileDialog, &ana_, QString::fromStdString(title), QString::fromStdString(folder),
                QString::fromStdString(filter), flags)
      .toStdString();
}

void AnaRunDialogs::SetStatus(const std::string& text) { ana_.SetStatus(QString::fromStdString(text)); }

void AnaRunDialogs::SetWaitPointer(bool on) {
  // Qt stacks override cursors: setting twice and restoring once would leave the wait pointer on,
  // so a repeated value does nothing.
  if (on == waitPointer_) return;
  if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
  waitPointer_ = on;
}

void AnaRunDialogs::OpenConstantsEditor() { ana_.sabit_Click(); }

app::ProgressCallback AnaRunDialogs::Progress() { return ProgressPassing(true); }

app::ProgressCallback AnaRunDialogs::ProgressWithoutEvents() { return ProgressPassing(false); }

app::ProgressCallback AnaRunDialogs::ProgressPassing(bool events) {
  // The callback holds this object's address and must not be called after the object is destroyed.
  return [this, events](double done, double total) {
    // Read before the update below, to be compared with the figure afterwards.
    const int shown = ana_.Frame5->ShownPercent();
    if (done == 0) {
      ana_.HideProgressPanel();
      ana_.progressTotal = total;
      ana_.progressDone = 0;
      ana_.ShowProgressPanel();
    } else {
      ana_.progressDone = done;
      ana_.ShowProgressPercent();
    }
    // repaint() draws at once, without the event loop. Steps that leave the figure unchanged skip
    // it, so frequent calls cost little.
    if (events) QCoreApplication::processEvents();
    else if (done == 0 || ana_.Frame5->ShownPercent() != shown) ana_.Frame5->repaint();
  };
}
