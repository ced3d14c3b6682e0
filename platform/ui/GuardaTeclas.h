#pragma once

class QWidget;

namespace ui {

// How long a question keeps its keys to itself after it shows, and after
// each key it set aside.
inline constexpr int kGuardaTeclasMs = 300;
// The hold of the windows guarded from now on (kGuardaTeclasMs unless set).
// The tests' own start shortens it: their scripted answers wait it out
// (ui::showModal), and a person's reading time on every box of the suite
// would add minutes; the tests of the guard itself set it back.
void DefineGuardaTeclasMs(int ms);
int GuardaTeclasMs();

// A question that opens while the operator is typing (leaving a field asks
// whether to register the code) would take the next typed space or Enter as
// its answer. Once the window shows, the key presses that reach it within
// `ms` are keys typed for the screen under it, already queued or on their
// way: they are set aside, and each one set aside holds the window for
// another `ms`, so a burst of typing never answers it; the first key after a
// pause is the operator's. Installed by the window on itself (from its
// constructor); held again each time it shows.
// (ms < 0: GuardaTeclasMs())
void GuardaTeclasAoMostrar(QWidget *janela, int ms = -1);

// True while the window still sets keys aside. A test that answers the
// window by keys, as a person would after reading it, first waits for this
// to end (ui::showModal does, before a scripted answer).
bool TeclasRetidas(const QWidget *janela);

} // namespace ui
