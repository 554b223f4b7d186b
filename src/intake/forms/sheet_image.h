#pragma once
// The image buttons of the sheet editors: a picture drawn by the program, clicked like a button,
// with its caption label beside it; the two are shown and hidden together.
#include <QLabel>
#include <functional>
#include <span>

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

// Where an editor shows one of its images: `index` is N of its "ImageN" and ImageN_Click.
struct ImagePlace {
  int index;
  SheetPicture picture;
  const char* caption;
  int x, y;  // pixels
};

// Builds the images of `places` on `form`, each kept in `into[index]`; a click on one runs `clicked(index)`.
void AddSheetImages(QWidget* form, std::span<const ImagePlace> places, const std::function<void(int)>& clicked,
                    std::span<SheetImage*> into);

}  // namespace intake::forms
