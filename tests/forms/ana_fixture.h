#pragma once
// A main window over a program folder of its own, made from the delivered empty databases, with
// scripted message boxes and an "end the program" that only counts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QToolBar>
#include <filesystem>
#include <memory>

#include "app/app_state.h"
#include "app/forms/ana.h"
#include "scripted_prompts.h"
#include "support/temp_folder.h"

// Writes the databases and files of the program folder as the installation delivers them.
void CreateDeliveredProgramFolder(const std::filesystem::path& folder);

class AnaTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateDeliveredProgramFolder(folder.path()); }
  void TearDown() override {
    ana.reset();
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  }

  // The load only; false when it ended the program.
  bool Load() {
    ana = std::make_unique<Ana>(state, prompts, [this] { ++endCount; });
    return ana->Form_Load(folder.path());
  }

  // The load and the faculty switch that follows a successful login.
  Ana& Started() {
    EXPECT_TRUE(Load());
    state.ilkgecis = false;
    ana->OSS_Click();
    return *ana;
  }

  // Chooses item `index` of the exam chooser (0 = "Yeni Sınav") and presses "Tamam".
  void Choose(int index) {
    if (ana->Frame13->isHidden()) ana->sinavdegis_Click();
    ana->Combo12->setCurrentIndex(index);
    ana->Command44->click();
  }

  std::vector<QString> MessageTexts() const {
    std::vector<QString> texts;
    for (const ShownMessage& m : prompts.messages) texts.push_back(m.text);
    return texts;
  }

  static QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }

  TempFolder folder;
  app::AppState state;
  ScriptedPrompts prompts;
  int endCount = 0;
  std::unique_ptr<Ana> ana;
};

inline const QString kNotYetAvailable = QStringLiteral("Bu bölüm henüz kullanılamıyor.");
