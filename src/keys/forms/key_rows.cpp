#include "keys/forms/key_rows.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include "app/forms/ana.h"
#include "keys/answer_key_string.h"

namespace keysforms {
namespace {

QLabel* RulerLine(QWidget* parent, const QString& text, int left, int top) {
  auto* line = new QLabel(text, parent);
  line->setFont(KeyFont());
  line->setContentsMargins(0, 0, 0, 0);
  line->adjustSize();
  // The box's frame and margin put its first character a few pixels in; the ruler follows.
  line->move(left + 4, top);
  return line;
}

int LineHeight() { return QFontMetrics(KeyFont()).height(); }

}  // namespace

QFont KeyFont() {
  QFont font(QFontDatabase::hasFamily(QStringLiteral("Courier New")) ? QStringLiteral("Courier New")
                                                                      : QStringLiteral("Liberation Mono"));
  font.setPointSizeF(9.75);
  font.setStyleHint(QFont::Monospace);
  return font;
}

QString UnitsLine() { return QStringLiteral("1234567890").repeated(5); }

int KeyRowHeight() { return 2 * LineHeight() + QFontMetrics(KeyFont()).height() + 12; }

QLineEdit* AddKeyRow(Ana& ana, QWidget* parent, const QString& objectName, const QString& tensLine, int left,
                     int top) {
  RulerLine(parent, tensLine, left, top);
  RulerLine(parent, UnitsLine(), left, top + LineHeight());
  auto* box = new QLineEdit(parent);
  box->setObjectName(objectName);
  box->setFont(KeyFont());
  box->setMaxLength(static_cast<int>(keys::kKeyRowLength));
  box->setTextMargins(0, 0, 0, 0);
  const QFontMetrics metrics(KeyFont());
  box->setGeometry(left, top + 2 * LineHeight(), metrics.horizontalAdvance(QString(51, QChar('W'))) + 8,
                   metrics.height() + 8);
  ana.InstallKeyFilter(box);
  return box;
}

}  // namespace keysforms
