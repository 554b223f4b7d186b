/*
 * Replaces the user during a run, so a test can drive dialogs without a window. The test fills the
 * queues first, the run takes one entry per dialog in call order, and the test then reads the
 * recorded lists. Both kinds of button question share one answer queue, and input prompts are
 * recorded among the questions too.
 */
#pragma once
// The run dialogs of a test: every message, question, file choice and status text is recorded;
// answers and chosen paths come from queues (an empty queue answers Cancel, or "" for a file).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/run_dialogs.h"

namespace apptest {

class ScriptedRunDialogs : public app::RunDialogs {
 public:
  void Message(const std::string& text, app::RunIcon, const std::string&) override { messages.push_back(text); }
  app::RunAnswer AskYesNoCancel(const std::string& text) override {
    questions.push_back(text);
    return Next(answers);
  }
  app::RunAnswer AskOkCancel(const std::string& text) override {
    questions.push_back(text);
    return Next(answers);
  }
  std::optional<std::string> Input(const std::string& prompt, const std::string&) override {
    questions.push_back(prompt);
    // An empty queue reads as a cancelled input. A queued nullopt does the same in the middle of a
    // script, before further texts.
    if (inputs.empty()) return std::nullopt;
    std::optional<std::string> typed = inputs.front();
    inputs.pop_front();
    return typed;
  }
  std::string ChooseFile(const std::string& title, const std::string&, const std::string& filter, long) override {
    fileDialogs.push_back(title + "|" + filter);
    if (paths.empty()) return "";
    std::string path = paths.front();
    paths.pop_front();
    return path;
  }
  void SetStatus(const std::string& text) override { statuses.push_back(text); }
  // Keeps only the latest state, so a test sees whether the pointer was reset at the end.
  void SetWaitPointer(bool on) override { waitPointer = on; }
  void OpenConstantsEditor() override { ++editorOpened; }

  std::vector<std::string> messages, questions, fileDialogs, statuses;
  std::deque<app::RunAnswer> answers;
  std::deque<std::optional<std::string>> inputs;
  std::deque<std::string> paths;
  bool waitPointer = false;
  int editorOpened = 0;

 private:
  static app::RunAnswer Next(std::deque<app::RunAnswer>& queue) {
    if (queue.empty()) return app::RunAnswer::Cancel;
    // Copied before pop_front, which destroys the front element.
    const app::RunAnswer a = queue.front();
    queue.pop_front();
    return a;
  }
};

}  // namespace apptest
