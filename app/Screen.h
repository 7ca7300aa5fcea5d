#pragma once
// The display query: the screen must be 1024 pixels wide at 120 logical
// pixels per inch. Only the width is tested, not the height.

namespace Screen {

inline constexpr int kRequiredWidth = 1024;
inline constexpr int kRequiredDpi = 120;

// The rule itself, for a given width in device pixels and density.
[[nodiscard]] bool ScreenOk(int widthPixels, double logicalDpiX);

// The rule for the real primary screen (needs the application object, and
// high-DPI scaling off so that the width is in device pixels).
[[nodiscard]] bool ScreenOk();

}  // namespace Screen
