// The last guard where handlers are entered: a failure a handler lets through is told in Turkish
// and the program, its windows and its menus go on.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "app/forms/guarded_application.h"
#include "forms/ana_fixture.h"

namespace {

class GuardedApplicationTest : public AnaTest {
 protected:
  void SetUp() override {
    AnaTest::SetUp();
    Guarded().SetFaultTeller([this](const QString& message) { told.push_back(message); });
  }
  void TearDown() override {
    Guarded().SetFaultTeller(nullptr);
    AnaTest::TearDown();
  }
  static forms::GuardedApplication& Guarded() { return *static_cast<forms::GuardedApplication*>(qApp); }
  std::vector<QString> told;
};

TEST_F(GuardedApplicationTest, AFailingButtonIsToldInTurkishAndWorksAgain) {
  QPushButton button(QStringLiteral("Dene"));
  button.show();
  int pressed = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    ++pressed;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (pressed == 1) throw std::bad_alloc();
    QApplication::restoreOverrideCursor();
  });
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(told, std::vector<QString>{QStringLiteral("İşlem tamamlanamadı. Sebep: bellek yetersiz")});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(told.size(), 1u);
}

// A handler of the main window (a report button) that fails with the library's English text: the
// message is Turkish, the window keeps working.
TEST_F(GuardedApplicationTest, AFailingHandlerOfTheMainWindowLeavesItWorking) {
  Started();
  ana->show();
  ana->subsystems.reports[QStringLiteral("Command25")] = [] {
    throw std::out_of_range("vector::_M_range_check: __n (which is 3) >= this->size() (which is 0)");
  };
  ana->karneliste_Click();
  QPushButton* report = ana->findChild<QPushButton*>(QStringLiteral("Command25"));
  ASSERT_NE(report, nullptr);
  QTest::mouseClick(report, Qt::LeftButton);
  EXPECT_EQ(told,
            std::vector<QString>{QStringLiteral("İşlem tamamlanamadı. Sebep: programda beklenmeyen bir hata oluştu")});
  EXPECT_EQ(endCount, 0);
  // A timer's handler is guarded as well.
  QTimer::singleShot(0, ana.get(), [] { throw std::runtime_error("Rapor dosyası yazılamadı"); });
  QTest::qWait(20);
  EXPECT_EQ(told.back(), QStringLiteral("İşlem tamamlanamadı. Sebep: Rapor dosyası yazılamadı"));
  ana->Command5_Click();  // the panel's exit still works
  EXPECT_TRUE(ana->Frame3->isHidden());
}

}  // namespace
