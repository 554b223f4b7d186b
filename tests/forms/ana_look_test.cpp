#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>

#include "ana_fixture.h"
#include "app/forms/form_units.h"

namespace {

// Colours as "#rrggbb", so that a failure reads plainly.
std::string Hex(const QColor& colour) { return colour.name().toStdString(); }

// The chooser's inside, clear of its controls (left of its buttons and list).
std::string ChooserInside(QGroupBox* chooser) {
  return Hex(chooser->grab().toImage().pixelColor(10, chooser->height() / 2));
}

TEST_F(AnaTest, TheChooserAndTheReportButtonsShowTheirColoursFlat) {
  Started();
  ana->show();
  EXPECT_EQ(ChooserInside(ana->Frame13), Hex(forms::FacultyColour()));

  ana->Command45->click();
  ana->dbs_Click();
  ASSERT_FALSE(ana->Frame13->isHidden());
  EXPECT_EQ(ChooserInside(ana->Frame13), Hex(forms::VocationalColour()));

  ana->Command45->click();
  ana->OSS_Click();
  Choose(0);
  ana->karneliste_Click();
  for (QPushButton* button : ana->reportButtons) {
    const QImage picture = button->grab().toImage();
    // Inside the raised edge, in the upper and lower part: one colour, no gradient.
    for (const QPoint at : {QPoint(4, 4), QPoint(button->width() - 5, button->height() - 5)})
      EXPECT_EQ(Hex(picture.pixelColor(at)), Hex(forms::ReportButtonColour())) << button->objectName().toStdString();
  }
}

}  // namespace
