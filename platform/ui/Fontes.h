#pragma once

namespace ui {

// The fonts the screens and report layouts name (Arial, Tahoma, Courier
// New...) served by the metric-compatible fonts installed here. Qt Gui
// only, so report layouts laid out without any screen get them too.
void SubstituiFontes();

} // namespace ui
