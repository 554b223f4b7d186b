#pragma once
// Message and input boxes for the form tests: every message is recorded, questions and input
// boxes take their answers from queues (an empty queue answers Cancel).
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/forms/cls_dialog.h"
#include "app/forms/prompts.h"

struct ShownMessage {
  QString text;
  QString title;
  forms::Icon icon = forms::Icon::None;
};

class ScriptedPrompts : public forms::Prompts {
 public:
  void Message(QWidget*, const QString& text, const QString& title, forms::Icon icon) override {
    if (whileShown) whileShown();
    messages.push_back({text, title, icon});
  }
  // Answers from `okCancelAnswers` (an empty queue answers Cancel).
  forms::Answer AskOkCancel(QWidget*, const QString& text, const QString& title,
                            forms::Icon icon) override {
    if (whileShown) whileShown();
    okCancelQuestions.push_back({text, title, icon});
    if (okCancelAnswers.empty()) return forms::Answer::Cancel;
    const forms::Answer a = okCancelAnswers.front();
    okCancelAnswers.pop_front();
    return a;
  }
  forms::Answer AskYesNoCancel(QWidget*, const QString& text, const QString&) override {
    if (whileShown) whileShown();
    questions.push_back(text);
    if (answers.empty()) return forms::Answer::Cancel;
    const forms::Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<QString> Input(QWidget*, const QString& prompt, const QString& title,
                               const QString&) override {
    if (whileShown) whileShown();
    inputPrompts.push_back({prompt, title});
    if (inputs.empty()) return std::nullopt;
    const std::optional<QString> typed = inputs.front();
    inputs.pop_front();
    return typed;
  }

  // Answers as the dialog would: the next queued path ("" = cancelled), kept as its last path.
  QString ShowOpen(clsDialog& dialog, QWidget*, const QString& title, const QString&, const QString&,
                   long) override {
    if (whileShown) whileShown();
    openTitles.push_back(title);
    if (openPaths.empty()) return QString();
    const QString path = openPaths.front();
    openPaths.pop_front();
    if (!path.isEmpty()) dialog.SetFileName(path);
    return path;
  }

  std::vector<ShownMessage> messages;
  std::vector<QString> questions;
  std::vector<ShownMessage> inputPrompts;
  std::deque<forms::Answer> answers;
  std::vector<ShownMessage> okCancelQuestions;
  std::deque<forms::Answer> okCancelAnswers;
  std::deque<std::optional<QString>> inputs;
  std::vector<QString> openTitles;
  std::deque<QString> openPaths;
  std::function<void()> whileShown;  // runs while each box is up
};
