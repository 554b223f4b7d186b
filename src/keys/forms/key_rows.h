#pragma once
// The typed rows of an answer key: boxes of 50 characters in the fixed-pitch key font, each under
// its ruler (a tens line and a units line, one digit above each question).
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QString>

class Ana;

namespace keysforms {

// "Courier New" 9.75, or "Liberation Mono" where it is not installed.
QFont KeyFont();

// The digits 1 to 9 and 0 written five times over.
QString UnitsLine();

// The tens lines above the faculty rows 1 to 5, and above the vocational rows 1 and 2 (the second
// with one blank more before "10").
inline constexpr const char* kFacultyTensLines[5] = {
    "         1         2         3         4         5",
    "5        6         7         8         9        10",
    "10      11        12        13        14        15",
    "15      16        17        18        19        20",
    "20      21        22        23        24        25",
};
inline constexpr const char* kVocationalTensLines[2] = {
    "         1         2         3         4         5",
    "5        6         7         8         9         10",
};

// A box of 50 characters in the key font, named `objectName`, with its two ruler lines above it
// at (left, top) in pixels of `parent`; its typed characters pass the main window's key filter.
// Returns the box; box and rulers take KeyRowHeight() pixels.
QLineEdit* AddKeyRow(Ana& ana, QWidget* parent, const QString& objectName, const QString& tensLine, int left, int top);
int KeyRowHeight();

}  // namespace keysforms
