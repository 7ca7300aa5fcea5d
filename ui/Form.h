#pragma once
// What every full-screen form of the station shares: no border or title bar,
// a client area of 1024 x 768 pixels at the screen's top-left corner, and the
// common pale blue-green.
#include <QColor>
#include <QWidget>

namespace ui {

inline constexpr int kFormWidth = 1024;
inline constexpr int kFormHeight = 768;
inline constexpr int kTwipsPerPixel = 12;
inline const QColor kScreenColour(0xC1, 0xDE, 0xDD);

// Pixels from twips of the design.
[[nodiscard]] constexpr double Twips(int twips) { return twips / double(kTwipsPerPixel); }

// Makes `form` a frameless full-screen form with the given background colour.
void MakeFullScreenForm(QWidget* form, const QColor& background = kScreenColour);

}  // namespace ui
