#pragma once
#include <QString>
#include <Qt>

namespace ui {

// A key of the PC keyboard named by its Windows virtual-key code, as a Qt key
// press: the key, the keypad modifier for keypad keys, and the character it
// types with no shift key held (empty for keys that type none).
struct TeclaVirtual {
    int key = 0; // 0: a code not known here
    Qt::KeyboardModifiers modificadores;
    QString texto;
};

// Known codes: 8 backspace, 13 enter, 32 space, 48-57 digits, 65-90 letters,
// 106 keypad "*", 111 keypad "/", 188 comma, 190 full stop, 226 the "\" key
// of the Brazilian keyboard.
TeclaVirtual TeclaDoCodigoVirtual(int codigo);

// Presses a key (down only, no release) in the widget that has the keyboard
// focus, as the system's key-press synthesis does: the event is queued and
// reaches the widget, its event filters and, when unused, its parents like a
// key typed there. False when no widget has the focus or the code is unknown.
bool PressionaTecla(int codigoVirtual);

} // namespace ui
