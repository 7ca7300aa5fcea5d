#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Screen {

bool ScreenOk(int widthPixels, double logicalDpiX) {
  return widthPixels == kRequiredWidth && std::lround(logicalDpiX) == kRequiredDpi;
}

bool ScreenOk() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  const double ratio = screen->devicePixelRatio();
  const int width = static_cast<int>(std::lround(screen->geometry().width() * ratio));
  return ScreenOk(width, screen->logicalDotsPerInchX());
}

}  // namespace Screen
