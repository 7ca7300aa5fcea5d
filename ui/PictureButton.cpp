#include "PictureButton.h"

#include <QPainter>

#include "Form.h"
#include "Pictures.h"

namespace ui {

PictureButton* ScreenButton(QWidget* parent, const QString& name, const QRect& at, const QString& picture,
                            const QString& disabled) {
  auto* b = new PictureButton(parent);
  b->setObjectName(name);
  b->setGeometry(at);
  b->SetBackColor(kScreenColour);
  b->SetPicture(Picture(picture));
  if (!disabled.isEmpty()) b->SetDisabledPicture(Picture(disabled));
  return b;
}

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent), back_(palette().button().color()) {
  setCursor(HandCursor());
  setFocusPolicy(Qt::NoFocus);
}

void PictureButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void PictureButton::SetDownPicture(const QPixmap& picture) {
  down_ = picture;
  update();
}

void PictureButton::SetDisabledPicture(const QPixmap& picture) {
  disabled_ = picture;
  update();
}

void PictureButton::SetBackColor(const QColor& colour) {
  back_ = colour;
  update();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, back_);
  const bool down = isDown();
  const QPixmap& face = !isEnabled() && !disabled_.isNull() ? disabled_ : down && !down_.isNull() ? down_ : picture_;
  if (!face.isNull()) {
    const QPoint at((r.width() - face.width()) / 2 + (down ? 1 : 0), (r.height() - face.height()) / 2 + (down ? 1 : 0));
    p.drawPixmap(at, face);
  }
  // The raised edge: light above and left, dark below and right; sunk while pressed.
  const QColor light = down ? back_.darker(160) : back_.lighter(140);
  const QColor dark = down ? back_.lighter(140) : back_.darker(160);
  p.setPen(light);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(dark);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace ui
