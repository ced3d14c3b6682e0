#pragma once

#include <QRect>

class QWidget;

namespace ui {

// Brings a window drawn for a larger display within `area` (the screen's
// free area) and centres it there. A maximised window takes the area itself
// (no window manager may be there to do it). A window laid out by hand
// (children at fixed places, no layout) is narrowed and shortened as far as
// needed: what spans its width or height shrinks with it, what stands on the
// right or at the bottom moves with the edge, so nothing falls outside.
void CabeNaTela(QWidget *janela, const QRect &area);

// The same on the screen the window is on.
void CabeNaTela(QWidget *janela);

// A window placed before the window manager maps it lands where it was put,
// but Qt may go on reckoning from where its native window was made (the
// screen's corner): the lists it opens would then drop away from their
// controls. Called before the window shows (or from its show event), this
// asks for the same place again once the window is up; the window manager's
// answer puts Qt's record right. Nothing moves on the screen.
void ReafirmaLugar(QWidget *janela);

} // namespace ui
