#include "Pictures.h"

namespace ui {

QPixmap Picture(const QString& name) {
  QPixmap pixmap(":/pictures/" + name + ".png");
  Q_ASSERT_X(!pixmap.isNull(), "ui::Picture", qPrintable(name));
  return pixmap;
}

const QCursor& HandCursor() {
  static const QCursor cursor(Picture("hand-cursor"), kHandHotX, kHandHotY);
  return cursor;
}

}  // namespace ui
