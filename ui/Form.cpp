#include "Form.h"

#include <QPainter>
#include <QPalette>

namespace ui {

QRect TwipsRect(int left, int top, int width, int height) {
  auto px = [](int twips) { return static_cast<int>(twips / kTwipsPerPixel); };
  return {px(left), px(top), px(width), px(height)};
}

void MakeFullScreenForm(QWidget* form, const QColor& background) {
  form->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  form->setGeometry(0, 0, kFormWidth, kFormHeight);
  form->setFixedSize(kFormWidth, kFormHeight);
  QPalette palette = form->palette();
  palette.setColor(QPalette::Window, background);
  form->setPalette(palette);
  form->setAutoFillBackground(true);
}

ModalForm::ModalForm(QWidget* parent, const QColor& background) : QDialog(parent) {
  MakeFullScreenForm(this, background);
  setModal(true);
}

void ModalForm::SetBackgroundPicture(const QPixmap& picture) {
  background_ = picture;
  update();
}

void ModalForm::paintEvent(QPaintEvent*) {
  if (background_.isNull()) return;
  QPainter(this).drawPixmap(0, 0, background_);
}

}  // namespace ui
