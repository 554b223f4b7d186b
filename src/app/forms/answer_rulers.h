#pragma once
// The two-line rulers above answer rows: a tens line and a units line in the rows' fixed-pitch
// font, so that each answer stands under its question number. Shared by the sheet editors and the
// key editors.
#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace forms {

// Courier New, else Liberation Mono (the same widths), at the given size.
QFont AnswerFont(double pointSize);

// "1234567890" five times: one digit above each of the 50 answers of a row.
QString UnitsRuler();

// The tens line of faculty row 0..4 (questions 1-50 ... 201-250), 50 characters.
QString FacultyTensRuler(int row);

struct AnswerRuler {
  QLabel* tens = nullptr;
  QLabel* units = nullptr;
};

// Puts the two lines right above `box` (same parent), aligned with its text; the box takes the
// same font. Call after the box has its place.
AnswerRuler PlaceAnswerRuler(QLineEdit* box, const QString& tensLine, const QFont& font);

}  // namespace forms
