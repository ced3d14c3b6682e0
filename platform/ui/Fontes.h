#pragma once

#include <thread>

namespace ui {

// The fonts the screens and report layouts name (Arial, Tahoma, Courier
// New...) served by the metric-compatible fonts installed here. Qt Gui
// only, so report layouts laid out without any screen get them too.
void SubstituiFontes();

// Reads the system's font list (fontconfig's configuration and caches, the
// first use of any text costs several milliseconds) on a thread of its own,
// so the start can open its databases meanwhile. The font database is safe
// across threads: a text laid out before the list is ready just waits for
// it. Keep the thread for as long as the application lives; it ends on its
// own within milliseconds and is joined when dropped.
std::jthread CarregaFontesAoLado();

} // namespace ui
