#pragma once

namespace ui {

// The program's look: one style and palette for every screen, and the
// fonts the screens name (Arial, Tahoma, Courier New...) served by the
// metric-compatible fonts installed here.
void AplicaEstilo();
void SubstituiFontes();

} // namespace ui
