#include "Form.h"

#include <QPalette>

namespace ui {

void MakeFullScreenForm(QWidget* form, const QColor& background) {
  form->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  form->setGeometry(0, 0, kFormWidth, kFormHeight);
  form->setFixedSize(kFormWidth, kFormHeight);
  QPalette palette = form->palette();
  palette.setColor(QPalette::Window, background);
  form->setPalette(palette);
  form->setAutoFillBackground(true);
}

}  // namespace ui
