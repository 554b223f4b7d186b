/*
 * Puts a small script in place of the reader program and lets it record its working folder, which
 * must be the program folder whatever folder is current; then checks the message when the program
 * is absent.
 */
#include <QElapsedTimer>
#include <QThread>
#include <fstream>

#include "forms/ana_fixture.h"

namespace {

TEST_F(AnaTest, ReaderProgramIsStartedFromTheProgramFolder) {
  Started();
  const auto started = folder / "started.txt";
  {
    // The inner block closes the script before it is started.
    std::ofstream script(folder / "vornik.exe");
    script << "#!/bin/sh\npwd > \"" << started.string() << "\"\n";
  }
  std::filesystem::permissions(folder / "vornik.exe", std::filesystem::perms::owner_all);
  std::filesystem::current_path(std::filesystem::temp_directory_path());  // another folder is current
  ana->optik_Click();
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_FALSE(ana->MenusLocked());
  QElapsedTimer waited;
  // The program runs on its own after the click, so its output is awaited for up to ten seconds.
  waited.start();
  while (!std::filesystem::exists(started) && waited.elapsed() < 10000) QThread::msleep(20);
  ASSERT_TRUE(std::filesystem::exists(started));
  // The shell creates the file before pwd fills it, hence the short pause.
  QThread::msleep(50);
  std::ifstream in(started);
  std::string where;
  std::getline(in, where);
  EXPECT_EQ(std::filesystem::canonical(where), std::filesystem::canonical(folder.path()));

  std::filesystem::remove(folder / "vornik.exe");
  ana->optik_Click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Optik Okuyucu Programı bulunamadı."));
  EXPECT_EQ(prompts.messages[0].icon, forms::Icon::None);
}

}  // namespace
