#pragma once
// The typed rows of an answer key: boxes of 50 characters in the fixed-pitch answer font, each
// under the shared answer ruler (a tens line and a units line, one digit above each question).
#include <QLineEdit>
#include <QString>

class Ana;

namespace keysforms {

// The tens lines above the vocational rows 1 and 2 (the second has one blank more before "10"
// than the faculty ruler).
inline constexpr const char* kVocationalTensLines[2] = {
    "         1         2         3         4         5",
    "5        6         7         8         9         10",
};

// The tens line of row k (0-based) of the mode's key.
QString KeyTensLine(bool faculty, int row);

// A box of 50 characters named `objectName` whose ruler starts at (left, top) in pixels of
// `parent`; its typed characters pass the main window's key filter. Box and ruler take
// KeyRowHeight() pixels.
QLineEdit* AddKeyRow(Ana& ana, QWidget* parent, const QString& objectName, const QString& tensLine, int left, int top);
int KeyRowHeight();

}  // namespace keysforms
