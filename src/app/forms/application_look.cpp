#include "app/forms/application_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>
#include <qdrawutil.h>

#include "app/forms/form_units.h"

namespace forms {

namespace {

constexpr const char* kFlatFillProperty = "flatColourFill";

bool turkishLoaded = false;

// The base style shades group boxes and command buttons (a darkening pixmap, a gradient), so the
// forms' colours would never show as given. This style draws those two flat, in the palette's
// own colours, and leaves everything else to the base style.
class FlatColourStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameGroupBox) {
      DrawGroupBoxFrame(option, painter, widget);
      return;
    }
    if (element == PE_PanelButtonCommand && widget && widget->property(kFlatFillProperty).toBool()) {
      const bool down = option->state & (State_Sunken | State_On);
      qDrawWinButton(painter, option->rect, option->palette, down, &option->palette.brush(QPalette::Button));
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

 private:
  // An etched line round the box, below the title line: nothing is filled.
  void DrawGroupBoxFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
    QRect frame = option->rect;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool titled = !box || box->isCheckable() || !box->title().isEmpty();
    // Below the title, where the base style puts the frame too.
    if (titled) frame.setTop(frame.top() + option->fontMetrics.height() + 3);
    qDrawShadeRect(painter, frame, option->palette, /*sunken=*/true, 1, 0);
  }
};

void LoadQtTurkish(QApplication& application) {
  auto* translator = new QTranslator(&application);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (translator->load(QStringLiteral("qtbase_tr"), folder)) {
    QCoreApplication::installTranslator(translator);
    turkishLoaded = true;
  } else {
    delete translator;
  }
}

}  // namespace

void PrepareApplication(QApplication& application) {
  LoadQtTurkish(application);
  QApplication::setFont(FormFont());
  QApplication::setStyle(new FlatColourStyle);
}

bool QtTurkishLoaded() { return turkishLoaded; }

void MakeFlatColoured(QAbstractButton* button) { button->setProperty(kFlatFillProperty, true); }

}  // namespace forms
