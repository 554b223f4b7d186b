#pragma once
// Sizes, places and colours of the forms as their designer gave them: twips (15 to a pixel at
// 96 dpi) and Windows RGB values.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

namespace forms {

constexpr int Px(int twips) { return (twips + 7) / 15; }

inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

inline void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsRect(left, top, width, height));
}

inline QColor FacultyColour() { return QColor(255, 192, 128); }
inline QColor VocationalColour() { return QColor(0, 192, 192); }
inline QColor ReportButtonColour() { return QColor(192, 192, 0); }

// Paints the widget's own background in the colour (children without their own colour show it).
void SetBackground(QWidget* w, const QColor& colour);
QColor BackgroundOf(const QWidget* w);

// The font of the designed forms (Arial 8.25 pt), which their twip places and sizes are made for.
QFont FormFont();
void SetFormFont(QWidget* form);

// Moves a window to the middle of the screen's available area (within it, top left first, when
// the window is larger).
void CentreOnScreen(QWidget* window);

}  // namespace forms
