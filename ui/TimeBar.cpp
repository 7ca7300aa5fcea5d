#include "TimeBar.h"

#include <QPainter>

#include "Form.h"

namespace ui {

namespace {
constexpr int kRemainingHeight = 31;
}  // namespace

TimeBar::TimeBar(QWidget* parent) : QWidget(parent) {}

void TimeBar::SetRemainingWidth(double pixels) {
  remaining_ = pixels;
  update();
}

void TimeBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0xFF, 0x00, 0x00));
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 0, remaining_, kRemainingHeight), kScreenColour);
}

}  // namespace ui
