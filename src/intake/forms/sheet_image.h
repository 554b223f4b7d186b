#pragma once
// The image buttons of the sheet editors: a picture drawn by the program, clicked like a button,
// with its caption label beside it; the two are shown and hidden together.
#include <QLabel>

namespace intake::forms {

enum class SheetPicture { First, Previous, Next, Last, Table, Clear, New, Save, Delete, Exit, Search };

class SheetImage : public QLabel {
  Q_OBJECT
 public:
  SheetImage(const QString& objectName, SheetPicture picture, const QString& captionText, QWidget* parent);
  QLabel* caption() const { return caption_; }
  void setVisible(bool visible) override;
  // Places the picture at (x, y) and its caption to the right of it.
  void PlaceAt(int x, int y);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* caption_;
};

QPixmap DrawSheetPicture(SheetPicture picture);

}  // namespace intake::forms
