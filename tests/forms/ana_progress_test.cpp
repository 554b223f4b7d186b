/*
 * Tests the progress panel Frame5: how two numbers become the shown percentage, and how often the
 * digits are painted. A caller first opens the panel with ShowProgressPanel, which sets the digits
 * to 0, then sets progressDone and progressTotal and calls ShowProgressPercent for each step. An
 * update that cannot be shown leaves the digits as they were.
 */
#include <QCoreApplication>
#include <QLabel>

#include "ana_fixture.h"
#include "app/forms/form_units.h"
#include "app/forms/progress_panel.h"

namespace {

TEST_F(AnaTest, TheProgressPanelShowsTheCutDownPercentage) {
  Started();
  forms::ProgressPanel& panel = *ana->Frame5;
  ana->ShowProgressPanel();
  EXPECT_FALSE(panel.isHidden());
  EXPECT_EQ(panel.ShownPercent(), 0);
  EXPECT_EQ(forms::BackgroundOf(&panel), QColor(255, 192, 128));
  // As with the other panels the toolbar's height comes off the top: 5640 / 15 = 376 and 376 - 44
  // = 332.
  EXPECT_EQ(panel.geometry(), QRect(8, 332, 121, 113));  // left 120, top 5640; 1815 x 1695

  struct Case {
    double done, total;
    int shown;  // what the panel shows afterwards
  } cases[] = {
      {29, 100, 28}, {1, 3, 33}, {2, 3, 66}, {3, 3, 66}, {6, 7, 85}, {1, 200, 0}, {199, 200, 99},
      {250, 200, 99}, {5, 0, 99},  // above the total, and a total of 0: unchanged
  };
  // The cases share one panel and depend on their order, since an ignored update shows the digits
  // of the case before. 29 / 100 * 100 is a little under 29 in doubles and is cut to 28; 3 of 3 is
  // ignored, so the 66 of 2 of 3 stays.
  for (const Case& c : cases) {
    ana->progressDone = c.done;
    ana->progressTotal = c.total;
    ana->ShowProgressPercent();
    EXPECT_EQ(panel.ShownPercent(), c.shown) << c.done << " of " << c.total;
  }
  ana->HideProgressPanel();
  EXPECT_TRUE(panel.isHidden());
  EXPECT_EQ(panel.ShownPercent(), 99);  // the digits stay until the next showing

  ana->dbs_Click();
  ana->ShowProgressPanel();
  EXPECT_EQ(panel.ShownPercent(), 0);
  EXPECT_EQ(forms::BackgroundOf(&panel), QColor(0, 192, 192));
}

}  // namespace

namespace {

class PaintCounter : public QObject {
 public:
  int paints = 0;
  // Returning false lets the event go on to the widget, so counting does not stop the painting.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(AnaTest, TheDigitsRepaintOnlyWhenTheShownPercentageChanges) {
  Started();
  ana->Command45->click();
  ana->show();
  ana->ShowProgressPanel();
  // Lets the first paints of the new window pass before the filter is installed, so that they are
  // not counted.
  QCoreApplication::processEvents();
  PaintCounter ones;
  // The ones digit is watched because it changes with every new percentage.
  ana->Frame5->Image13_10->installEventFilter(&ones);
  ana->progressTotal = 2000;
  for (int i = 1; i <= 2000; ++i) {
    ana->progressDone = i;
    ana->ShowProgressPercent();
    // Qt merges waiting repaints of a widget into one. Handling the events after every update
    // keeps that from hiding needless repaints.
    QCoreApplication::processEvents();
  }
  EXPECT_GT(ones.paints, 0);
  // 2000 updates make 20 for each percentage, so about 100 changes; the limit leaves a few to
  // spare.
  EXPECT_LE(ones.paints, 110);  // about one per shown percentage, not one per update
}

}  // namespace
