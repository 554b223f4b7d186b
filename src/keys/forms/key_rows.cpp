/*
 * Builds one typed key row, a box with its ruler above. Box size, row height and ruler all come
 * from the same font, which keeps each digit over its character; a change of font must go through
 * KeyFont.
 */
#include "keys/forms/key_rows.h"

#include <QFontMetrics>

#include "app/forms/ana.h"
#include "app/forms/answer_rulers.h"
#include "keys/answer_key_string.h"

namespace keysforms {
namespace {

QFont KeyFont() { return forms::AnswerFont(9.75); }

int LineHeight() { return QFontMetrics(KeyFont()).height(); }

}  // namespace

QString KeyTensLine(bool faculty, int row) {
  return faculty ? forms::FacultyTensRuler(row) : QString::fromLatin1(kVocationalTensLines[row == 0 ? 0 : 1]);
}

// Two ruler lines, the box (a line plus 8) and a gap of 4: a line height of 15 gives 30 + 23 + 4 =
// 57.
int KeyRowHeight() { return 3 * LineHeight() + 12; }

QLineEdit* AddKeyRow(Ana& ana, QWidget* parent, const QString& objectName, const QString& tensLine, int left,
                     int top) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(objectName);
  box->setMaxLength(static_cast<int>(keys::kKeyRowLength));
  const QFontMetrics metrics(KeyFont());
  // Room for 51 wide characters, one more than a row holds, plus 8 pixels.
  box->setGeometry(left, top + 2 * LineHeight(), metrics.horizontalAdvance(QString(51, QChar('W'))) + 8,
                   metrics.height() + 8);
  forms::PlaceAnswerRuler(box, tensLine, KeyFont());
  ana.InstallKeyFilter(box);
  return box;
}

}  // namespace keysforms
