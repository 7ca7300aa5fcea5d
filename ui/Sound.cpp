#include "Sound.h"

#include <QApplication>

namespace ui {
namespace {
std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void Beep() {
  if (Handler()) Handler()();
  else QApplication::beep();
}

void SetBeepHandler(std::function<void()> handler) { Handler() = std::move(handler); }

}  // namespace ui
