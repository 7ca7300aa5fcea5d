#pragma once
// The system beep, behind a seam so that tests can hear it.
#include <functional>

namespace ui {

void Beep();
// Replaces what Beep does (nullptr: the system beep again).
void SetBeepHandler(std::function<void()> handler);

}  // namespace ui
