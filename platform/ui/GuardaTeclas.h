#pragma once

class QWidget;

namespace ui {

// How long a question keeps its keys to itself after it is ready, and after
// each key it set aside.
inline constexpr int kGuardaTeclasMs = 300;
// The hold of the windows guarded from now on (kGuardaTeclasMs unless set).
// The tests' own start shortens it: their scripted answers wait it out
// (ui::showModal), and a person's reading time on every box of the suite
// would add minutes; the tests of the guard itself set it back.
void DefineGuardaTeclasMs(int ms);
int GuardaTeclasMs();

// A box (a message, a question, a text asked for) that opens while the
// operator is typing: the keys typed before it shows were meant for the
// screen under it, and may still be waiting in the event queue, or reach
// it later than the box's showing when the box is slow to come up. Marked
// boxes never get them: ui::showModal shows the box, then delivers the
// input already waiting with every key dropped, before the box's own loop
// takes any key. The keys are dropped, not given back to the field under
// the box: the question may change where they belong. Installed by the
// window on itself (from its constructor).
void DescartaTeclasAnteriores(QWidget *janela);

// A question besides sets aside a burst of typing going on as it opens:
// once it is ready (shown, the earlier keys dropped, and again when the
// window manager makes it the active window), the key presses that reach it
// within `ms` are set aside, and each one holds it for another `ms`, so
// typing never answers it; the first key after a pause is the operator's.
// Held again each time it shows. (ms < 0: GuardaTeclasMs())
void GuardaTeclasAoMostrar(QWidget *janela, int ms = -1);

// Whether showModal drops the keys waiting as it shows the window.
bool DescartaAoMostrar(const QWidget *janela);
// Called by showModal once the earlier keys are dropped: a question's hold
// starts from there.
void JanelaPronta(QWidget *janela);

// True while the window still sets keys aside. A test that answers the
// window by keys, as a person would after reading it, first waits for this
// to end (ui::showModal does, before a scripted answer).
bool TeclasRetidas(const QWidget *janela);

} // namespace ui
