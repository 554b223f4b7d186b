/*
 * Builds the fixed-pitch font and the two label lines that number the columns of an answer row.
 * The alignment rests on box and labels sharing one font and on each character standing for one
 * question.
 */
#include "app/forms/answer_rulers.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace forms {

QFont AnswerFont(double pointSize) {
  QFont font;
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
  // Style hint and fixed pitch steer Qt to another monospaced face when neither family is
  // installed.
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(pointSize);
  return font;
}

QString UnitsRuler() { return QStringLiteral("1234567890").repeated(5); }

// Row 1 starts with 5 above question 51 and has 6 in column 10, above question 60. A row outside
// 0..4 gives an empty string.
QString FacultyTensRuler(int row) {
  static const char* const kLines[] = {
      "         1         2         3         4         5",
      "5        6         7         8         9        10",
      "10      11        12        13        14        15",
      "15      16        17        18        19        20",
      "20      21        22        23        24        25",
  };
  return row >= 0 && row < 5 ? QString::fromLatin1(kLines[row]) : QString();
}

AnswerRuler PlaceAnswerRuler(QLineEdit* box, const QString& tensLine, const QFont& font) {
  box->setFont(font);
  QWidget* parent = box->parentWidget();
  const int lineHeight = QFontMetrics(font).height();
  // The line edit draws its text after its frame and a margin of its own.
  const int textLeft = box->x() + 3 + box->textMargins().left();
  AnswerRuler ruler;
  ruler.units = new QLabel(UnitsRuler(), parent);
  ruler.tens = new QLabel(tensLine, parent);
  // Built upwards from the box: with the box at y 100 and a line height of 16, units go to 84 and
  // tens to 68.
  int top = box->y() - lineHeight;
  for (QLabel* label : {ruler.units, ruler.tens}) {
    label->setFont(font);
    label->setContentsMargins(0, 0, 0, 0);
    label->setGeometry(textLeft, top, box->width(), lineHeight);
    top -= lineHeight;
  }
  return ruler;
}

}  // namespace forms
