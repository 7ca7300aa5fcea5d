#pragma once
// The screens' pictures, rendered from their SVG sources by the build and
// built into the program, and the hand-shaped cursor that all screens share.
#include <QCursor>
#include <QPixmap>
#include <QString>

namespace ui {

// A picture of the program by name ("exam-background", "btn-car", ...).
[[nodiscard]] QPixmap Picture(const QString& name);

// The 32 x 32 pointing hand, hot spot at the fingertip (12, 1).
[[nodiscard]] const QCursor& HandCursor();

inline constexpr int kHandHotX = 12;
inline constexpr int kHandHotY = 1;

}  // namespace ui
